/*
 * Checks the wheel the server sends, keeps it for the view and settles the outcome of each spin.
 * ReqStar stores a wheel only once every slice has passed the checks, and ReqFinished later
 * replaces just the outcome. The view then asks WonSlice where to stop and calls Settle when the
 * spin is over, which either shows the prize or only passes the balance on.
 */
#include "sdk/features/turntable/turntable_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

// A wheel the view can draw and land on: at least one slice, distinct ids, usable prizes.
std::string WheelProblem(const std::optional<HVTurntableConfig>& config) {
    if (!config || config->awards.empty()) return "no prizes on the wheel";
    const auto& awards = config->awards;
    for (size_t i = 0; i < awards.size(); ++i) {
        if (std::string p = WheelPrizeProblem(awards[i]); !p.empty())
            return "slice " + std::to_string(i) + ": " + p;
        // Compares each slice with those before it. WonSlice returns the first match, so a
        // repeated id would leave the later slice unreachable.
        for (size_t j = 0; j < i; ++j)
            if (awards[j].id == awards[i].id) return "prize id \"" + awards[i].id + "\" is on two slices";
    }
    return {};
}

}  // namespace

std::string WheelPrizeProblem(const HVAward& award) {
    // Written as a negation so that NaN is refused too; an amount of 0 is allowed, as a slice
    // without a win.
    if (!(award.amount >= 0)) return "prize amount " + std::to_string(award.amount) + " is below 0";
    for (const CoinCodes& coin : SDKConfig::Instance().currencyConfig)
        if (coin.sysCode == award.sysCode) return {};
    return "unknown currency \"" + award.sysCode + "\"";
}

void TurntableModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::Turntable) || !LumoSDK::SceneEntrance(SceneType::Turntable)) return;
    listener = std::move(l);
    sceneType = SceneType::Turntable;
    ReqStar(nullptr, nullptr);
}

void TurntableModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartSteps steps;
    steps.showLoading = true;
    steps.failHidesLoading = true;
    steps.hideOnSuccess = LoadingHide::BeforeDecision;
    steps.read = [this](const nlohmann::json& data, std::string& error) {
        HVData_Turntable reply;
        if (!JsonObjectToRecord(data, reply, &error)) return false;
        // An empty text means the wheel is usable. The test precedes every store, so a refused
        // reply changes neither config nor commonData.
        error = WheelProblem(reply.config);
        if (!error.empty()) {
            error = "wheel unusable: " + error;
            return false;
        }
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        config = *reply.config;
        return true;
    };
    steps.decide = [this] { ShowView(); };
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void TurntableModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        HVData_Turntable reply;
        if (!JsonObjectToRecord(data, reply, &error)) return false;
        // The wheel keeps the prizes it shows; only the outcome is taken.
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

// Gives -1 both when the reply named no prize and when its id is on no slice; the view treats the
// two alike and does not turn the wheel.
int TurntableModel::WonSlice() const {
    if (!commonData.award) return -1;
    for (size_t i = 0; i < config.awards.size(); ++i)
        if (config.awards[i].id == commonData.award->id) return int(i);
    return -1;
}

bool TurntableModel::PaysPrize() const {
    // IsAward is tested first because the prize is dereferenced right after it. The prize of a
    // finished reply was not checked on arrival, so its amount and currency are checked here.
    return IsAward() && WheelPrizeProblem(*commonData.award).empty();
}

// Ends a spin in one of two ways: a payable prize goes to the settlement and returns true,
// anything else syncs the balance and returns false.
bool TurntableModel::Settle() {
    if (PaysPrize()) {
        ShowSettlement();
        return true;
    }
    // An amount of 0 is an ordinary spin without a win and is not logged; a negative amount or a
    // prize in an unknown currency is.
    if (commonData.award && commonData.award->amount != 0)
        SdkLog::Error("Turntable: prize not shown, " + WheelPrizeProblem(*commonData.award));
    SyncCoin();
    return false;
}

}  // namespace sdk
