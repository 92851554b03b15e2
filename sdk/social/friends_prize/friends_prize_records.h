// The friends prize's server records: the prize page (pool, play task, one page of friends) and the
// withdrawal record list. Keys are the field names, misspellings included.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sdk {

/// The play task that unlocks the withdrawal.
struct LumoInvitationAd_Games {
    std::string gameCode;
    int32_t level = 0;     // progress
    int32_t maxLevel = 0;  // target
    std::string title;
};

/// One invited friend and the worth of the advertisements the friend watched.
struct LumoInvitationAd_Ads {
    double amount = 0;
    int32_t num = 0;
    std::string userId;
};

/// The "data" of the prize page.
struct LumoInvitationAd {
    double amount = 0;  // the prize pool
    std::vector<LumoInvitationAd_Games> games;
    std::vector<LumoInvitationAd_Ads> invitedAds;
    int32_t invitedUserNum = 0;
    double minWithdrawAmount = 0;
    int32_t timeLeft = 0;   // seconds until the next refresh
    bool withdraw = false;  // the pool was already withdrawn in this period
    std::string withdrawType;
    std::string withdrawTypeIcon;
};

/// One withdrawal of the record list.
struct LumoInvitationAdWithdrawRecord_beanList {
    std::string amount;
    int32_t autoCheckStatus = 0;
    std::string ctime;
    int32_t manualCheckStatus = 0;
    std::string remark;
    int32_t rewardType = 0;
    std::string transferRemark;
    int32_t transferStatus = 0;
    std::string transferTime;
    std::string withdrawType;
};

/// The "data" of the withdrawal record list.
struct LumoInvitationAdWithdrawRecord {
    std::string amountTotal;
    std::vector<LumoInvitationAdWithdrawRecord_beanList> beanList;
    std::string currency;
    std::string symbol;
};

void to_json(nlohmann::json& j, const LumoInvitationAd_Games& t);
void from_json(const nlohmann::json& j, LumoInvitationAd_Games& t);
void to_json(nlohmann::json& j, const LumoInvitationAd_Ads& t);
void from_json(const nlohmann::json& j, LumoInvitationAd_Ads& t);
void to_json(nlohmann::json& j, const LumoInvitationAd& t);
void from_json(const nlohmann::json& j, LumoInvitationAd& t);
void to_json(nlohmann::json& j, const LumoInvitationAdWithdrawRecord_beanList& t);
void from_json(const nlohmann::json& j, LumoInvitationAdWithdrawRecord_beanList& t);
void to_json(nlohmann::json& j, const LumoInvitationAdWithdrawRecord& t);
void from_json(const nlohmann::json& j, LumoInvitationAdWithdrawRecord& t);

/// The withdraw button may be pressed: play task reached (and not 0), not yet withdrawn, pool large enough.
bool CanWithdraw(const LumoInvitationAd& ad);

/// The play task's progress text: min(level, maxLevel) + "/" + maxLevel (negative values count as 0).
std::string PlayProgressText(const LumoInvitationAd_Games& game);

/// The countdown text: with `flag` "mm:ss", else "hh:mm:ss" with the hours modulo 60.
std::string TimeText(int time, bool flag);

/// The language-table key of a transfer status ("" for an unknown status).
const char* TransferStatusKey(int32_t transferStatus);

}  // namespace sdk
