/*
 * Drives the SDK's social views for the tour. Most steps find the shown view through ViewOf and
 * then read its buttons or change its data, answering null or false, or doing nothing, when it is
 * not up. The others go past the view: to a stored setting, or to the UI manager to close
 * something. FinishPlayTask takes the game code from the view but sends its result to the server.
 */
#include "game/sdk_facade/friends_tour_steps.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/json_text.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/social/leaderboard/leaderboard_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace friends_tour_steps {

namespace {

template <class T>
T* ViewOf(ExtendsSceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    if (!ui.IsShow(type)) return nullptr;
    // Uses find, since operator[] would add an empty entry to the SDK's own map for a type it does
    // not hold.
    auto it = ui.extendsViewDic.find(type);
    return it == ui.extendsViewDic.end() || !it->second ? nullptr : it->second->GetComponent<T>();
}

sdk::LumoFriendsPrizeView* Prize() {
    return ViewOf<sdk::LumoFriendsPrizeView>(ExtendsSceneType::FriendPrize);
}

}  // namespace

bool IsShown(ExtendsSceneType type) {
    return sdk::SDKUIManager::Instance().IsShow(type);
}

engine::Component* PrizeButton(const char* which) {
    sdk::LumoFriendsPrizeView* view = Prize();
    if (!view) return nullptr;
    // Names match exactly, case included, and an unknown one gives null; which itself must not be
    // null.
    if (!std::strcmp(which, "record")) return view->btn_record;
    if (!std::strcmp(which, "rule")) return view->btn_rule;
    if (!std::strcmp(which, "board")) return view->btn_board;
    if (!std::strcmp(which, "withdraw")) return view->btn_withdraw;
    if (!std::strcmp(which, "guide_next")) return view->guideButton;
    if (!std::strcmp(which, "guide_invite")) return view->guideInviteButton;
    return nullptr;
}

void ReplayPrizeGuide() {
    // Changes only the stored flag; a prize already on screen is not touched.
    engine::Settings::SetInt(sdk::LumoFriendsPrizeView::kShowFriendGuideKey, 0);
}

bool PrizeGuideRuns() {
    sdk::LumoFriendsPrizeView* view = Prize();
    return view && view->isGuideing;
}

void FinishPlayTask() {
    sdk::LumoFriendsPrizeView* view = Prize();
    if (!view || view->_invitationAd.games.empty()) return;
    // The request is started and not waited for, and nothing here redraws the prize; RefreshPrize
    // is the separate step for that.
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/finished",
        PlayTaskFinishedBody(view->_invitationAd.games.front().gameCode), nullptr, nullptr));
}

std::string PlayTaskFinishedBody(const std::string& gameCode) {
    // Through the writer: the code is the server's text and may hold quotes or backslashes.
    return sdk::DumpJson(nlohmann::json{{"data", {{"gameCode", gameCode}}}});
}

void RefreshPrize() {
    if (sdk::LumoFriendsPrizeView* view = Prize()) view->RefreshRecord();
}

void Close(ExtendsSceneType type) {
    sdk::SDKUIManager::Instance().DestroyView(type);
}

void CloseWithdraw() {
    auto& ui = sdk::SDKUIManager::Instance();
    if (ui.IsShow(sdk::SceneCommonType::Withdraw)) ui.DestroyView(sdk::SceneCommonType::Withdraw);
}

bool ShowPrizeWithoutFriends() {
    sdk::LumoFriendsPrizeView* view = Prize();
    if (!view) return false;
    // All three fields are cleared before the first redraw, so that the refreshes below work from
    // the same empty record.
    view->_invitationAd.invitedAds.clear();
    view->_invitationAd.invitedUserNum = 0;
    view->_invitationAd.amount = 0;
    view->RefreshSlot();
    view->RefreshFriends();
    view->RefreshLeftTime();
    return true;
}

bool ShowEmptyLeaderboard() {
    auto* view = ViewOf<sdk::LeaderboardView>(ExtendsSceneType::LeaderboardView);
    if (!view) return false;
    view->inviteInfo.clear();
    view->ShowRows();
    return true;
}

}  // namespace friends_tour_steps
