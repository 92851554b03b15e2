/*
 * Holds the state of the sign-in calendar and runs its two server requests. Show records how the
 * calendar is being opened and starts ReqStar, which checks the reply, stores it in config and
 * then decides whether the view appears. ReqFinished claims the day, marks it in config and opens
 * the settlement. Both hand their steps as lambdas to the request methods of the base class.
 */
#include "sdk/features/sign_in/sign_in_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

// Reads a sign-in reply; a record whose day is outside the cycle is refused whole.
bool ReadSign(const nlohmann::json& data, HVData_Sign& out, std::string& error) {
    if (!data.is_object()) {
        error = "data is not an object";
        return false;
    }
    try {
        // The conversion throws when the JSON does not fit the record; the handler turns that into
        // an error text and a false result.
        out = data.get<HVData_Sign>();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    if (!out.config) {
        error = "sign-in config missing";
        return false;
    }
    return ValidSignConfig(*out.config, error);
}

}  // namespace

// Accepts currentDay from 0 to 7 and writes error only when it refuses. The length of the award
// list is not checked here, so readers must bound their own loops.
bool ValidSignConfig(const HVSignConfig& config, std::string& error) {
    // currentDay = 7 is the end of a cycle the server has not restarted yet: a limit, not an error.
    if (config.currentDay < 0 || config.currentDay > kSignInDays) {
        error = "sign-in currentDay " + std::to_string(config.currentDay) + " is outside the seven days";
        return false;
    }
    if (config.checkedToday != 0 && config.checkedToday != 1) {
        error = "sign-in checkedToday " + std::to_string(config.checkedToday) + " is neither 0 nor 1";
        return false;
    }
    return true;
}

void SignInModel::Show(bool isLimitShow, ListenerPtr l) {
    // Both gates come before any assignment, so a refused call leaves the mode, listener and scene
    // type of the present opening untouched.
    if (!CanOpen(SceneType::SignIn) || !LumoSDK::SceneEntrance(SceneType::SignIn)) return;
    isAutoShow = isLimitShow;
    listener = std::move(l);
    sceneType = SceneType::SignIn;
    ReqStar(nullptr, nullptr);
}

bool SignInModel::IsUpLimit() const {
    // Slots are numbered 0 to 6: currentDay 6 with checkedToday 0 can still be claimed, while 7
    // counts as the limit even though checkedToday is 0.
    return config.checkedToday == 1 || config.currentDay > kSignInDays - 1;
}

std::optional<std::string> SignInModel::GetSignCheckDay() const {
    return std::to_string(config.currentDay);
}

void SignInModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartSteps steps;
    steps.showLoading = !isAutoShow;
    steps.failHidesLoading = true;
    steps.hideOnSuccess = LoadingHide::BeforeDecision;
    steps.read = [this](const nlohmann::json& data, std::string& error) {
        // Read into a local first, so config receives only a record that passed the checks.
        HVData_Sign sign;
        if (!ReadSign(data, sign, error)) {
            // What was kept from an earlier answer must not open a calendar this one refused.
            config = HVSignConfig{};
            return false;
        }
        SetCommonData(sign.ads, sign.award, sign.userCoin);
        config = *sign.config;
        return true;
    };
    steps.decide = [this] {
        // An automatic opening ends here without a view when nothing can be claimed.
        if (isAutoShow && IsUpLimit()) {
            SdkLog::Info("今天已经签到或达到签到上限");
            return;
        }
        ShowView();
    };
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void SignInModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        HVData_Sign sign;
        // Unlike the start reply, this one needs no config: just its ads, award and coin data are
        // used.
        if (!data.is_object()) {
            error = "data is not an object";
            return false;
        }
        try {
            sign = data.get<HVData_Sign>();
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
            return false;
        }
        SetCommonData(sign.ads, sign.award, sign.userCoin);
        // Set here rather than read from the reply. currentDay stays as it is, so the slot just
        // claimed turns from open to done when ShowDays next runs.
        config.checkedToday = 1;
        ShowSettlement();
        SyncCoin();
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

}  // namespace sdk
