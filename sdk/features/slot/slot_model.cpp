/*
 * Takes the slot machine from the server's replies to the ids its reels stop on. Show leads to
 * ReqStar, whose reply must contain prizes before the view opens; ReqFinished then replaces the
 * outcome in commonData and leaves the reels' prizes alone. IsPayable judges that stored outcome,
 * while StopProblem and ChooseStops work from their arguments only.
 */
#include "sdk/features/slot/slot_model.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

bool KnownCurrency(const std::string& sysCode) {
    for (const CoinCodes& coin : SDKConfig::Instance().currencyConfig)
        if (coin.sysCode == sysCode) return true;
    return false;
}

// The integer of a plain decimal id, written back the same way ("07", "+7", "7a" are not).
bool PlainId(const std::string& id, int& value) {
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // Text left over or a number too large for int fails here. Writing the value back matters
    // because a reel receives its stop as an int and compares its decimal text with the prize ids.
    return ec == std::errc() && end == id.data() + id.size() && value >= 0 && std::to_string(value) == id;
}

}  // namespace

void SlotModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::Slot) || !LumoSDK::SceneEntrance(SceneType::Slot)) return;
    listener = std::move(l);
    sceneType = SceneType::Slot;
    ReqStar(nullptr, nullptr);
}

void SlotModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartSteps steps;
    steps.read = [this](const nlohmann::json& data, std::string& error) {
        HVData_Slot reply;
        if (!JsonObjectToRecord(data, reply, &error)) return false;
        // Checked before anything is stored, so a refused reply leaves the previous config and
        // commonData as they were.
        if (!reply.config || reply.config->awards.empty()) {
            error = "no prizes for the reels";
            return false;
        }
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        config = *reply.config;
        return true;
    };
    steps.decide = [this] { ShowView(); };
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void SlotModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        HVDataCommon reply;
        if (!JsonObjectToRecord(data, reply, &error)) return false;
        SetCommonData(reply.ads, reply.award, reply.userCoin);
        // Both cases are only logged: the play still succeeds and the balance is still passed on,
        // but IsPayable will not accept the prize.
        if (commonData.award && commonData.award->amount < 0)
            SdkLog::Error("Slot: prize amount " + std::to_string(commonData.award->amount) +
                          " is below 0; counted as no prize");
        else if (IsAward() && !KnownCurrency(commonData.award->sysCode))
            SdkLog::Error("Slot: prize in unknown currency \"" + commonData.award->sysCode +
                          "\" not shown; counted as no prize");
        SyncCoin();
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

bool SlotModel::IsPayable() const {
    return IsAward() && KnownCurrency(commonData.award->sysCode);
}

std::string StopProblem(const std::vector<HVAward>& awards, const std::string& id) {
    int value = 0;
    if (!PlainId(id, value)) return "prize id \"" + id + "\" is not a plain decimal integer";
    // Prizes past the ninth get no symbol on a reel, so their ids count as missing even though the
    // list has them.
    const size_t n = std::min(awards.size(), size_t(kMaxReelSymbols));
    for (size_t a = 0; a < n; ++a)
        if (awards[a].id == id) return {};
    return "prize id " + id + " is not on the reels";
}

SlotStops ChooseStops(const std::vector<HVAward>& awards, const std::optional<HVAward>& award, bool payable,
                      int draw) {
    // The id is used without a look at the reels; StopProblem is the check for that.
    if (payable && award) return {award->id, award->id};
    const int n = int(std::min(awards.size(), size_t(kMaxReelSymbols)));
    if (n == 0) return {};
    // The remainder of a negative draw is negative in C++, hence the second modulo. With n = 5 and
    // draw = -3 it gives (-3 + 4) % 4 = 1, so the stops are symbols 1, 1, 2. One prize is handled
    // apart because n - 1 would be a zero divisor, and both ids are then the same.
    const int a = n == 1 ? 0 : (draw % (n - 1) + (n - 1)) % (n - 1);
    return {awards[size_t(a)].id, awards[size_t((a + 1) % n)].id};
}

}  // namespace sdk
