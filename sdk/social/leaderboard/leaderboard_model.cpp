/*
 * Fetches the first rank page and opens the leaderboard on it. Show stops if BeginShow refuses;
 * otherwise ReqStar stores the callbacks and requests page 1. On success the entries must be in
 * commonData before ShowView, because the view copies them through Entries() as it wakes.
 * ReqRankPage is static and touches no model state, so the view also uses it for later pages.
 */
#include "sdk/social/leaderboard/leaderboard_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/framework/extends_record.h"

namespace sdk::social {

namespace {
const char* kRankFailLog = "<color=#FF0000>邀请用户看广告排行</color> 返回结果=";
}  // namespace

void LeaderboardModel::Show(ListenerPtr newListener) {
    if (!BeginShow(ExtendsSceneType::LeaderboardView, std::move(newListener))) return;
    ReqStar(nullptr, nullptr);
}

void LeaderboardModel::ShowWithLoading(ListenerPtr newListener) {
    // The flag stays set after this call, so a later plain Show follows the last choice made here
    // or in ShowWithoutLoading.
    isLoading = true;
    Show(std::move(newListener));
}

void LeaderboardModel::ShowWithoutLoading(ListenerPtr newListener) {
    isLoading = false;
    Show(std::move(newListener));
}

void LeaderboardModel::ReqStar(VoidCallback success, VoidCallback fail) {
    SetReqCallBack(std::move(success), std::move(fail));
    // Copied so that the answer hides the overlay exactly when this request showed it, even if
    // isLoading changes meanwhile.
    const bool loading = isLoading;
    if (loading) ShowLoading();
    ReqRankPage(
        1, pageSize,
        [this, loading](std::vector<InvitedTotalAds> entries) {
            commonData = std::move(entries);
            if (loading) HideLoading();
            ShowView();
            ReqSuccessCallback();
        },
        [this, loading](const std::string& error) {
            if (loading) HideLoading();
            SdkLog::Info(kRankFailLog + error);
            Fail(error);
            ReqFailCallback();
        });
}

void LeaderboardModel::ReqRankPage(int pageNum, int pageSize,
                                   std::function<void(std::vector<InvitedTotalAds>)> answer,
                                   TextCallback fail) {
    RequestRead<std::vector<InvitedTotalAds>>(
        {.method = ExtendsRequest::Method::Get,
         .url = FrameConst::ServerHost() + "/api/invitation_ad/rank",
         .body = {},
         .query = QueryData{{"pageNum", std::to_string(pageNum)}, {"pageSize", std::to_string(pageSize)}}},
        "LeaderboardView", ReadRankPage, std::move(answer), std::move(fail));
}

const std::vector<InvitedTotalAds>& LeaderboardModel::Entries() const {
    // A static empty list gives the returned reference something lasting to bind to when there is
    // no data.
    static const std::vector<InvitedTotalAds> none;
    const auto* entries = Data<std::vector<InvitedTotalAds>>();
    return entries ? *entries : none;
}

}  // namespace sdk::social
