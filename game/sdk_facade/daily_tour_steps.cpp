/*
 * Drives the SDK's daily views for the tour. Each step looks its view up afresh through the UI
 * manager, then hands out a button, changes model data or closes the view; no view pointer is kept
 * between calls.
 */
#include "game/sdk_facade/daily_tour_steps.h"

#include "engine/core/game_object.h"
#include "sdk/features/offline_box/lumo_offline_box_view.h"
#include "sdk/features/offline_box/offline_box_module.h"
#include "sdk/features/sign_in/lumo_sign_in_view.h"
#include "sdk/features/sign_in/sign_in_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace daily_tour_steps {

namespace {

template <class T>
T* ViewOf(SceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    engine::GameObject* go = ui.IsShow(type) ? ui.GetView(type) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

bool IsShown(SceneType type) {
    return sdk::SDKUIManager::Instance().IsShow(type);
}

void CloseSettlement() {
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
}

engine::Component* SignInClaimButton() {
    auto* view = ViewOf<sdk::LumoSignInView>(SceneType::SignIn);
    return view ? view->getBtn : nullptr;
}

bool ShowSignInDay7() {
    auto* view = ViewOf<sdk::LumoSignInView>(SceneType::SignIn);
    if (!view) return false;
    // Here 6 selects the seventh day and 0 leaves today unclaimed. Both go into the shared model
    // before ShowDays redraws, so they outlast this view.
    sdk::SignInModel::Instance().config.currentDay = 6;
    sdk::SignInModel::Instance().config.checkedToday = 0;
    view->ShowDays();
    return true;
}

void CloseSignIn() {
    if (auto* view = ViewOf<sdk::LumoSignInView>(SceneType::SignIn)) view->Close();
}

engine::Component* OfflineGiftButton(int index) {
    auto* view = ViewOf<sdk::LumoOfflineBoxView>(SceneType::OfflineBox);
    // Tested in this order so that items is read only inside its range; an empty slot also gives
    // null.
    if (!view || index < 0 || size_t(index) >= view->items.size() || !view->items[size_t(index)])
        return nullptr;
    return view->items[size_t(index)]->close;
}

void SimulatePause(double seconds) {
    sdk::SimulatePause(seconds);
}

}  // namespace daily_tour_steps
