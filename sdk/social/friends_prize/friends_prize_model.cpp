/*
 * Opens three friends prize pages and fetches the data for two of them. Each Show passes the login
 * gate, then BeginShow, and ends in ShowView: at once for the rules, after a successful request
 * for the others. ReqStar leaves its record in commonData, where the views find it, while ReqPage
 * hands its record to the caller alone. Prize pages are cleaned of negative numbers on the way.
 */
#include "sdk/social/friends_prize/friends_prize_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/framework/extends_record.h"
#include "sdk/social/framework/lumo_sdk_extends.h"

namespace sdk::social {

namespace {

ExtendsRequest PrizePage(int page, int size) {
    return {.method = ExtendsRequest::Method::Get,
            .url = FrameConst::ServerHost() + "/api/invitation_ad",
            .body = {},
            .query = QueryData{{"pageNum", std::to_string(page)}, {"pageSize", std::to_string(size)}}};
}

const char* kPrizeFailLog = "<color=#FF0000>查询邀请用户看广告主界面配置失败</color> 返回结果=";

// The gate of the gated models: a closed feature tells the listener with an empty text.
bool Closed(ExtendsSceneType scene, const ListenerPtr& listener) {
    if (LumoSDKExtends::SceneEntrance(scene)) return false;
    if (listener) listener->OnFail("");
    return true;
}

// Shared by ReqStar and ReqPage, which differ only in what they do with the record, so both get
// the overlay, the cleaning and the log line.
void FetchPrizePage(int page, int size, std::function<void(LumoInvitationAd)> success, VoidCallback fail) {
    LumoSDKExtends::ShowLoading();
    RequestRecord<LumoInvitationAd>(
        PrizePage(page, size), "FriendPrize",
        [success = std::move(success)](LumoInvitationAd&& ad) {
            // The overlay goes down in both outcomes before the caller's callback runs, so it does
            // not cover a page opened there.
            LumoSDKExtends::HideLoading();
            const std::string problems = SanitizeInvitationAd(ad);
            // Negative values are only logged; the cleaned page still counts as a success.
            if (!problems.empty()) SdkLog::Warning("friends prize page " + problems);
            if (success) success(std::move(ad));
        },
        [fail = std::move(fail)](const std::string& error) {
            LumoSDKExtends::HideLoading();
            SdkLog::Info(kPrizeFailLog + error);
            if (fail) fail();
        });
}

}  // namespace

// Changes the record in place and joins the problems with "; ": amount -5 and timeLeft -1 both
// become 0 and give "amount was negative; timeLeft was negative".
std::string SanitizeInvitationAd(LumoInvitationAd& ad) {
    std::string problems;
    auto clamp = [&problems](auto& value, const char* name) {
        if (value >= 0) return;
        problems += std::string(problems.empty() ? "" : "; ") + name + " was negative";
        value = 0;
    };
    clamp(ad.amount, "amount");
    clamp(ad.minWithdrawAmount, "minWithdrawAmount");
    clamp(ad.invitedUserNum, "invitedUserNum");
    clamp(ad.timeLeft, "timeLeft");
    for (LumoInvitationAd_Games& g : ad.games) {
        clamp(g.level, "games.level");
        clamp(g.maxLevel, "games.maxLevel");
    }
    for (LumoInvitationAd_Ads& a : ad.invitedAds) {
        clamp(a.num, "invitedAds.num");
        clamp(a.amount, "invitedAds.amount");
    }
    return problems;
}

void FriendsPrizeModel::Show(ListenerPtr newListener) {
    // Tested before BeginShow stores anything, so a closed feature answers the new listener and
    // leaves the model's scene and listener as they were.
    if (Closed(ExtendsSceneType::FriendPrize, newListener)) return;
    if (!BeginShow(ExtendsSceneType::FriendPrize, std::move(newListener))) return;
    pageNum = 1;
    // The callback keeps a bare this, which relies on the model being the one from Instance, as
    // that is never deleted.
    ReqStar([this] { ShowView(); }, nullptr);
}

void FriendsPrizeModel::ReqStar(VoidCallback success, VoidCallback fail) {
    FetchPrizePage(
        pageNum, pageSize,
        [this, success = std::move(success)](LumoInvitationAd ad) {
            // The stored type must be exactly LumoInvitationAd, because Record() gives null for
            // any other.
            commonData = std::move(ad);
            if (success) success();
        },
        std::move(fail));
}

void FriendsPrizeModel::ReqPage(int page, std::function<void(LumoInvitationAd)> success, VoidCallback fail) {
    // A later ReqStar asks for this page too, until Show sets pageNum back to 1.
    pageNum = page;
    FetchPrizePage(page, pageSize, std::move(success), std::move(fail));
}

void FriendsPrizeWithrawRecordModel::Show(ListenerPtr newListener) {
    if (Closed(ExtendsSceneType::FriendWithrawRecord, newListener)) return;
    if (!BeginShow(ExtendsSceneType::FriendWithrawRecord, std::move(newListener))) return;
    ReqStar([this] { ShowView(); }, nullptr);
}

void FriendsPrizeWithrawRecordModel::ReqStar(VoidCallback success, VoidCallback fail) {
    // As a POST, its reply keeps empty texts as they are, unlike the prize page's GET.
    RequestRecord<LumoInvitationAdWithdrawRecord>(
        {.method = ExtendsRequest::Method::Post,
         .url = FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord",
         .body = R"({"data":{"sysCode":"invitation_ad"}})",
         .query = std::nullopt},
        "FriendWithrawRecord",
        [this, success = std::move(success)](LumoInvitationAdWithdrawRecord&& record) {
            // Stored before success runs, because Show's callback opens the page and the page's
            // Awake reads Record().
            commonData = std::move(record);
            if (success) success();
        },
        [this, fail = std::move(fail)](const std::string& error) {
            HideLoading();
            SdkLog::Info("<color=#FF0000>获取提现记录失败</color> 返回结果=" + error);
            if (fail) fail();
        });
}

void FriendsActivityRuleModel::Show(ListenerPtr newListener) {
    if (Closed(ExtendsSceneType::FriendActivityRule, newListener)) return;
    if (!BeginShow(ExtendsSceneType::FriendActivityRule, std::move(newListener))) return;
    ShowView();
}

// Neither callback is run here, so a caller must not wait for one.
void FriendsActivityRuleModel::ReqStar(VoidCallback, VoidCallback) {}

}  // namespace sdk::social
