/*
 * Gives the tour a view of the invite task and a way to change player. The invite functions look
 * the view up afresh on each call, so no pointer outlives a closed screen. The login borrows two
 * switches of the shared scene configuration and gives them back when it ends.
 */
#include "game/sdk_facade/social_tour_steps.h"

#include "engine/core/game_object.h"
#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace social_tour_steps {

namespace {

sdk::social::LumoInviteTaskView* InviteView() {
    auto& ui = sdk::SDKUIManager::Instance();
    if (!ui.IsShow(sdk::ExtendsSceneType::InviteTask)) return nullptr;
    auto it = ui.extendsViewDic.find(sdk::ExtendsSceneType::InviteTask);
    engine::GameObject* go = it == ui.extendsViewDic.end() ? nullptr : it->second.get();
    return go ? go->GetComponent<sdk::social::LumoInviteTaskView>() : nullptr;
}

}  // namespace

bool InviteTaskShown() {
    return InviteView() != nullptr;
}

int InviteTaskFriends() {
    auto* view = InviteView();
    return view ? int(view->Inviteds().size()) : 0;
}

void CloseInviteTask() {
    if (auto* view = InviteView()) view->CloseView();
}

void LoginAsDevice(const std::string& deviceId, std::function<void(bool)> done) {
    // Set before SDKInit so that the new login can use it; it stays set afterwards, whether the
    // login succeeds or fails.
    sdk::PlatformUtilDesktop::sessionDeviceId = deviceId;
    // The switch of players is the tour's, not a start: no sign-in or offline box pops up after it.
    auto& scenes = sdk::SDKConfig::Instance().sceneCfg;
    // Kept by value because the callbacks can run after this function has returned. With sign-in
    // true and offline false, both are false during the login and return to true and false. Let
    // one login end before starting another, or the lowered values would be saved.
    const bool signIn = scenes.isAutoPopSignIn, offline = scenes.isAutoPopOfflineBox;
    scenes.isAutoPopSignIn = scenes.isAutoPopOfflineBox = false;
    sdk::LumoSDK::SDKInit(
        [done, signIn, offline](const sdk::LoginInfo&) {
            // The switches are restored before done runs, so the caller's next step already sees
            // the original values.
            auto& s = sdk::SDKConfig::Instance().sceneCfg;
            s.isAutoPopSignIn = signIn;
            s.isAutoPopOfflineBox = offline;
            done(true);
        },
        [done, signIn, offline] {
            auto& s = sdk::SDKConfig::Instance().sceneCfg;
            s.isAutoPopSignIn = signIn;
            s.isAutoPopOfflineBox = offline;
            done(false);
        },
        false);
}

}  // namespace social_tour_steps
