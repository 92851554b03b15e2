/*
 * Keeps the last account of each coin code and broadcasts balances to subscribers.
 * UpdateUserAllScoreInfo queries the configured currencies and stores whole accounts, while
 * UpdateScore changes just the amount of an account already cached. Both write the cache before
 * they end in NotifyScoreSync, so a subscriber that reads it finds a known code's new amount.
 */
#include "sdk/core/coins/score_info_sys.h"

#include "sdk/core/coins/score_sys_model.h"
#include "sdk/core/sdk_config.h"

namespace sdk {

std::optional<std::vector<QuorraCoinConfig>> ScoreInfoSys::coinConfigArr;
std::map<std::string, QuorraCoinModel> ScoreInfoSys::coinModelDic;
std::vector<ScoreInfoSys::Listener> ScoreInfoSys::listeners_;

void ScoreInfoSys::AddScoreSyncListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void ScoreInfoSys::NotifyScoreSync(const std::string& sysCode, double amount) {
    // By index: a subscriber may subscribe another one.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // Copied because a push_back from inside the call can reallocate listeners_ and destroy
        // the function being run. The size is read again each round, so a listener added during
        // the loop also hears this amount.
        Listener listener = listeners_[i];
        listener(sysCode, amount);
    }
}

void ScoreInfoSys::InitUserScoreInfo() {
    ScoreSysModel::GetCoinConfigList({}, {});
    UpdateUserAllScoreInfo();
}

void ScoreInfoSys::UpdateUserAllScoreInfo() {
    const auto& currencies = SDKConfig::Instance().currencyConfig;
    for (const CoinCodes& currency : currencies) {
        ScoreSysModel::GetUserCoinInfo(currency.sysCode,
                                       [](const QuorraCoinModel& account) {
                                           coinModelDic[account.sysCode] = account;
                                           NotifyScoreSync(account.sysCode, account.coin);
                                       },
                                       {});
    }
}

void ScoreInfoSys::UpdateScore(const std::string& sysCode, double coinAmount) {
    // An unknown code gets no entry here, so GetUserScoreInfoBySysCode stays empty for it until an
    // account query answers.
    if (auto it = coinModelDic.find(sysCode); it != coinModelDic.end()) it->second.coin = coinAmount;
    NotifyScoreSync(sysCode, coinAmount);
}

std::optional<QuorraCoinModel> ScoreInfoSys::GetUserScoreInfoBySysCode(const std::string& sysCode) {
    auto it = coinModelDic.find(sysCode);
    if (it == coinModelDic.end()) return std::nullopt;
    return it->second;
}

void ScoreInfoSys::Reset() {
    listeners_.clear();
    coinConfigArr.reset();
    coinModelDic.clear();
}

}  // namespace sdk
