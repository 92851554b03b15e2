/*
 * Requests the scratch card's data and turns the replies into the state its view reads. Show
 * passes the opening checks and sends the start request, whose reply is parsed, checked and stored
 * before the view opens. The finished reply stores the next card's prize and opens the settlement
 * for the one just paid. Both paths share ReadScratch for parsing and PrizeProblem for judging a
 * prize.
 */
#include "sdk/features/scratch_card/scratch_card_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

// Turns a wrong shape or a JSON conversion exception into an error text and false, so no exception
// of the JSON library leaves the reply handlers.
bool ReadScratch(const nlohmann::json& data, HVData_ScratchCard& out, std::string& error) {
    if (!data.is_object()) {
        error = "data is not an object";
        return false;
    }
    try {
        out = data.get<HVData_ScratchCard>();
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

std::string PrizeProblem(const std::optional<HVAward>& award) {
    if (!award) return "no prize";
    if (!(award->amount > 0)) return "prize amount " + std::to_string(award->amount) + " is not above 0";
    // A currency counts as known only when its code is listed in the configuration; with an empty
    // list every prize is refused.
    for (const CoinCodes& coin : SDKConfig::Instance().currencyConfig)
        if (coin.sysCode == award->sysCode) return {};
    return "unknown currency \"" + award->sysCode + "\"";
}

void ScratchCardModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::ScratchCard) || !LumoSDK::SceneEntrance(SceneType::ScratchCard)) return;
    listener = std::move(l);
    sceneType = SceneType::ScratchCard;
    ReqStar(nullptr, nullptr);
}

void ScratchCardModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartSteps steps;
    steps.showLoading = true;
    steps.failHidesLoading = true;
    steps.hideOnSuccess = LoadingHide::BeforeDecision;
    steps.read = [this](const nlohmann::json& data, std::string& error) {
        HVData_ScratchCard reply;
        if (!ReadScratch(data, reply, error)) return false;
        // At the daily limit the server has no next card; the view shows the limit instead.
        const bool atLimit = reply.ads && reply.ads->currentLevel >= reply.ads->levelMax;
        // At level 10 of 10 a missing prize is accepted, at 9 of 10 it fails the start. A reply
        // without ads counts as below the limit and so needs a prize.
        if (!atLimit) {
            error = PrizeProblem(reply.config);
            if (!error.empty()) {
                error = "card prize unusable: " + error;
                return false;
            }
        }
        // Stored only after the checks, so a refused reply leaves the earlier data untouched.
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        config = reply.config;
        return true;
    };
    steps.decide = [this] { ShowView(); };
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void ScratchCardModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        HVData_ScratchCard reply;
        if (!ReadScratch(data, reply, error)) return false;
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        config = reply.config;
        // The reply holds two prizes: award is the one being paid and is checked here, config
        // belongs to the next card.
        const std::string problem = PrizeProblem(reply.award);
        lastPaid = problem.empty();
        if (lastPaid)
            ShowSettlement();
        else
            SdkLog::Error("ScratchCard: paid prize not shown, " + problem);
        // Runs even when the prize could not be shown, and the reply still counts as handled; the
        // view then reads lastPaid and goes straight to the next card.
        SyncCoin();
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

}  // namespace sdk
