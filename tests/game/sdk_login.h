// Puts the SDK core in a logged-in state with given switches, and a currency list, the way a login
// answer and the configuration asset would; undone by the destructor.
#pragma once
#include <string>
#include <vector>

#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/login_info.h"

struct SdkLoginState {
    SdkLoginState() : savedCurrencies(sdk::SDKConfig::Instance().currencyConfig) {}
    ~SdkLoginState() {
        sdk::FrameConst::ResetLogin();
        sdk::SDKConfig::Instance().currencyConfig = savedCurrencies;
    }
    /// Logged in with a Balance switch and an audit switch.
    void LogIn(int balance, bool audit = false) {
        sdk::LoginInfo info;
        info.configDto.mstatus = audit;
        info.configDto.gameScenesMap.Balance = balance;
        sdk::FrameConst::loginInfo = info;
    }
    /// Currency 0 (silver) and 1 (gold) with these sysCodes.
    void Currencies(const std::string& silver, const std::string& gold) {
        sdk::SDKConfig::Instance().currencyConfig = {{silver, "coin", ""}, {gold, "cash", ""}};
    }
    std::vector<sdk::CoinCodes> savedCurrencies;
};
