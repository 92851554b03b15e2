// The friends prize module: its three views' components, registry entries and model resets.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/social/friends_prize/friend_withraw_record.h"
#include "sdk/social/friends_prize/friends_prize_model.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

// Fills the view's references from the prefab's json. The key strings are part of the prefab data,
// so a field may be renamed in C++ alone, but its key must keep the exact spelling and letter
// case. The view tests these references for null before it uses them, so code added there should
// do the same.
void ReadPrizeView(LumoFriendsPrizeView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "btn_record", v.btn_record);
    ctx.RefIf(j, "btn_withdraw", v.btn_withdraw);
    ctx.RefIf(j, "btn_invite", v.btn_invite);
    ctx.RefIf(j, "btn_board", v.btn_board);
    ctx.RefIf(j, "btn_rule", v.btn_rule);
    ctx.RefIf(j, "close", v.close);
    ctx.RefIf(j, "progress", v.progress);
    ctx.RefIf(j, "time", v.time);
    ctx.RefIf(j, "amount", v.amount);
    ctx.RefIf(j, "play_slot_title", v.play_slot_title);
    ctx.RefIf(j, "friendCount", v.friendCount);
    ctx.RefIf(j, "id", v.id);
    ctx.RefIf(j, "play_slot_icon", v.play_slot_icon);
    ctx.RefIf(j, "FriendItemContent", v.FriendItemContent);
    ctx.RefIf(j, "ScrollRectControl", v.ScrollRectControl);
    ctx.RefIf(j, "userId_btn_ok", v.userId_btn_ok);
    ctx.RefIf(j, "userIdText", v.userIdText);
    ctx.RefIf(j, "userIdDesText", v.userIdDesText);
    ctx.RefIf(j, "userIdContent", v.userIdContent);
    ctx.RefIf(j, "emptyTips", v.emptyTips);
    ctx.RefIf(j, "guideButton", v.guideButton);
    ctx.RefIf(j, "guideInviteButton", v.guideInviteButton);
    ctx.RefIf(j, "guideText", v.guideText);
    ctx.RefIf(j, "guideDesText", v.guideDesText);
    ctx.RefIf(j, "guideItemDesText1", v.guideItemDesText1);
    ctx.RefIf(j, "guideItemDesText2", v.guideItemDesText2);
    ctx.RefIf(j, "guideItemDesText3", v.guideItemDesText3);
    ctx.RefIf(j, "guideCanvas0", v.guideCanvas0);
    ctx.RefIf(j, "guideCanvas1", v.guideCanvas1);
    ctx.RefIf(j, "guideCanvas2", v.guideCanvas2);
    ctx.RefIf(j, "guideCanvas3", v.guideCanvas3);
    ctx.RefIf(j, "guideCanvas4", v.guideCanvas4);
    ctx.RefIf(j, "guideCanvas5", v.guideCanvas5);
    ctx.RefIf(j, "guideMask", v.guideMask);
    ctx.RefIf(j, "guideTextBg", v.guideTextBg);
    ctx.RefIf(j, "guideSlot", v.guideSlot);
    ctx.RefIf(j, "guideItems", v.guideItems);
    ctx.RefIf(j, "guideHand", v.guideHand);
    ctx.RefIf(j, "horizontalLayoutGroup", v.horizontalLayoutGroup);
    ctx.RefIf(j, "Root", v.Root);
}

}  // namespace

// Must run before a prefab that names these components is loaded and before one of the three scene
// types is opened. The prize page itself relies on the last two entries, because its record and
// rule buttons open them through FeatureRegistry and not by a direct call.
void InstallFriendsPrizeModule() {
    engine::RegisterComponent<LumoFriendsPrizeView>("LumoFriendsPrizeView", ReadPrizeView);
    engine::RegisterComponent<FriendWithrawRecord>(
        "FriendWithrawRecord", [](FriendWithrawRecord& v, const json& j, PrefabContext& ctx) {
            ctx.RefIf(j, "close", v.close);
            ctx.RefIf(j, "RecordItemContent", v.RecordItemContent);
            ctx.RefIf(j, "emptyTips", v.emptyTips);
        });
    engine::RegisterComponent<FriendActivityRuleView>(
        "FriendActivityRuleView",
        [](FriendActivityRuleView& v, const json& j, PrefabContext& ctx) { ctx.RefIf(j, "close", v.close); });
    // The reset assigns a fresh model over the existing instance instead of replacing the object,
    // so a reference got earlier from Instance() still points at a live model, now with its
    // starting values. All three are reset together, so no page keeps data from the state before.
    // A new model of this module needs its own line here.
    engine::RegisterStateReset("sdk.social.friends_prize", [] {
        social::FriendsPrizeModel::Instance() = social::FriendsPrizeModel();
        social::FriendsPrizeWithrawRecordModel::Instance() = social::FriendsPrizeWithrawRecordModel();
        social::FriendsActivityRuleModel::Instance() = social::FriendsActivityRuleModel();
    });
    // The lambda captures nothing and looks the model up at each call, so it also works after a
    // state reset. The listener is moved on to Show, and remove stays empty because this module
    // supplies no removal step.
    FeatureRegistry::Register(
        ExtendsSceneType::FriendPrize,
        {.open = [](ListenerPtr l) { social::FriendsPrizeModel::Instance().Show(std::move(l)); },
         .remove = {}});
    // The prize page opens this entry with a null listener, so Show gets a null pointer on that
    // path.
    FeatureRegistry::Register(
        ExtendsSceneType::FriendWithrawRecord,
        {.open = [](ListenerPtr l) { social::FriendsPrizeWithrawRecordModel::Instance().Show(std::move(l)); },
         .remove = {}});
    // Opened with a null listener too, from the page's rule button.
    FeatureRegistry::Register(
        ExtendsSceneType::FriendActivityRule,
        {.open = [](ListenerPtr l) { social::FriendsActivityRuleModel::Instance().Show(std::move(l)); },
         .remove = {}});
}

}  // namespace sdk
