/*
 * Ties the friends prize records to JSON and derives from them what the page shows: whether
 * withdrawing is open, the progress and countdown texts and the language key of a transfer. The
 * functions keep no state, so a result depends on the arguments alone.
 */
#include "sdk/social/friends_prize/friends_prize_records.h"

#include <algorithm>
#include <cstdio>

#include "sdk/core/json_record.h"

namespace sdk {

SDK_JSON_RECORD(LumoInvitationAd_Games, gameCode, level, maxLevel, title)
SDK_JSON_RECORD(LumoInvitationAd_Ads, amount, num, userId)
SDK_JSON_RECORD(LumoInvitationAd, amount, games, invitedAds, invitedUserNum, minWithdrawAmount, timeLeft,
                withdraw, withdrawType, withdrawTypeIcon)
SDK_JSON_RECORD(LumoInvitationAdWithdrawRecord_beanList, amount, autoCheckStatus, ctime, manualCheckStatus,
                remark, rewardType, transferRemark, transferStatus, transferTime, withdrawType)
SDK_JSON_RECORD(LumoInvitationAdWithdrawRecord, amountTotal, beanList, currency, symbol)

bool CanWithdraw(const LumoInvitationAd& ad) {
    if (ad.games.empty()) return false;
    // Only the first task counts. A target of 0 never unlocks, and a pool equal to the minimum is
    // enough.
    const LumoInvitationAd_Games& game = ad.games.front();
    return game.maxLevel > 0 && game.level >= game.maxLevel && !ad.withdraw && ad.amount > 0 &&
           ad.minWithdrawAmount <= ad.amount;
}

std::string PlayProgressText(const LumoInvitationAd_Games& game) {
    // Raising the target to 0 first keeps the clamp bounds in order. Level 7 of 5 gives "5/5".
    const int32_t target = std::max(game.maxLevel, 0);
    const int32_t done = std::clamp(game.level, 0, target);
    return std::to_string(done) + "/" + std::to_string(target);
}

std::string TimeText(int time, bool flag) {
    // 3725 seconds give "01:02:05", or "02:05" with the flag, which drops the hours.
    const int t = std::max(time, 0);
    char text[16];
    if (flag)
        std::snprintf(text, sizeof text, "%02d:%02d", t % 3600 / 60, t % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600 % 60, t % 3600 / 60, t % 60);
    return text;
}

const char* TransferStatusKey(int32_t transferStatus) {
    switch (transferStatus) {
        case 2:
            return "Success";
        case 3:
        case 4:
            return "failed";
        case 0:
        case 1:
        case 5:
            return "under review";
        default:
            return "";
    }
}

}  // namespace sdk
