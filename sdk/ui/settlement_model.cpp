/*
 * Holds the current settlement in static state, opens its view and doubles its prize through the
 * server. Show stores the payment, opens the view, passes the balance to ScoreInfoSys and reports
 * the reward; ReqDouble later changes the same stored data when the answer arrives. The report
 * helpers read that data at the moment of the call, so it has to be updated before a report is
 * sent.
 */
#include "sdk/ui/settlement_model.h"

#include <nlohmann/json.hpp>

#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/json_record.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/view_model.h"

namespace sdk {

std::optional<HVDataCommon> SettlementModel::data;
SceneType SettlementModel::sceneType = SceneType::None;
GameCode SettlementModel::gameCode = GameCode::None;
SettlementCloseEvent SettlementModel::closeCallback;
bool SettlementModel::isGetDoubleAward = false;

// Tokens count up from 1 and are not reused after a removal: add, add, remove 2, add gives 1, 2,
// 3.
SettlementCloseEvent::Token SettlementCloseEvent::Add(std::function<void()> fn) {
    entries_.emplace_back(++next_, std::move(fn));
    return next_;
}

void SettlementCloseEvent::Remove(Token token) {
    std::erase_if(entries_, [token](const auto& e) { return e.first == token; });
}

void SettlementCloseEvent::Invoke() {
    // Because the copy is what runs, a callback removed by an earlier one still runs this time,
    // and one added during the run waits for the next Invoke.
    const auto snapshot = entries_;  // a callback may remove itself
    for (const auto& [token, fn] : snapshot)
        if (fn) fn();
}

namespace {

std::string CoinCount() {
    const auto& d = SettlementModel::data;
    return d && d->userCoin ? foundation::DoubleExtensions::ToCurrencyString(d->userCoin->coin, true) : "0";
}

std::string CoinType() {
    const auto& d = SettlementModel::data;
    return d && d->userCoin ? d->userCoin->sysCode : std::string();
}

// The "msg" of a failure text when it is a JSON object, else empty.
std::string FailureMessage(const std::string& text) {
    // The envelope is tried first; the plain JSON lookup serves objects that do not parse as one
    // but still carry a string message.
    ServerEnvelope envelope;
    if (ParseEnvelope(text, envelope)) return envelope.msg;
    nlohmann::json j;
    if (!ParseJsonText(text, j) || !j.is_object()) return {};
    auto it = j.find("msg");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void SettlementModel::ReportRewardReceive(bool doubled) {
    ReportFeatureEvent(
        SDKReportEvent::RewardReceive,
        {{"coin_count", CoinCount()}, {"coin_type", CoinType()}, {"is_double", doubled ? "1" : "0"}});
}

void SettlementModel::Show(std::optional<HVDataCommon> postData, SceneType scene, ListenerPtr listener) {
    if (!postData) {
        SdkLog::Info("postData is null");
        return;
    }
    isGetDoubleAward = false;
    // The state must be in place before ShowView, which runs listener and view code before it
    // returns. That code can also change data, so it is tested again before the balance is read.
    data = std::move(postData);
    sceneType = scene;
    if (GameCode code = GameCodeOf(scene); code != GameCode::None) gameCode = code;
    SDKUIManager::Instance().ShowView(SceneType::Settlement, std::move(listener));
    if (data && data->userCoin) ScoreInfoSys::UpdateScore(data->userCoin->sysCode, data->userCoin->coin);
    ReportRewardReceive(false);
}

void SettlementModel::ReqDouble(VoidCallback success, TextCallback fail) {
    if (!data) return;
    // The callbacks are captured by value because the answer can arrive after ReqDouble has
    // returned. An empty text passed to fail means there was no readable message; a refusal passes
    // the server's own.
    auto answered = [success, fail](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) {
            if (fail) fail("");
            return;
        }
        if (!envelope.ok()) {
            if (fail) fail(envelope.msg);
            return;
        }
        HVDataDouble reply;
        if (envelope.data && !JsonToRecord(*envelope.data, reply, &error)) {
            SdkLog::Error("doubles data unreadable: " + error);
            if (fail) fail("");
            return;
        }
        if (data) {  // a settlement that has been replaced since keeps the reply's balance anyway
            if (data->award) {
                // The reply carries the extra amount, not the new total: an award of 50 with a
                // reply of 50 becomes 100.
                if (reply.award) data->award->amount += reply.award->amount;
                // From here on ReportEvent_rewardButtomClick reports is_double as 0.
                data->award->doubles = 0;
            }
            data->userCoin = reply.userCoin;
        }
        if (reply.userCoin) ScoreInfoSys::UpdateScore(reply.userCoin->sysCode, reply.userCoin->coin);
        // Set before success runs, so the callback already sees the prize as doubled.
        isGetDoubleAward = true;
        ReportRewardReceive(true);
        if (success) success();
    };
    auto failed = [fail](const std::string& text) {
        if (fail) fail(FailureMessage(text));
    };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/game/doubles",
                                            ViewModelBase::ReqParamFor(gameCode), answered, failed));
}

void SettlementModel::ReportEvent_rewardButtomClick(bool isNoThank) {
    if (isNoThank) {
        ReportFeatureEvent(SDKReportEvent::ButtomClickCancel, {{"page_name", PageName(sceneType)}});
        return;
    }
    // Only the value 1 counts as doublable; a missing award or another value reports 0.
    const bool doublable = data && data->award && data->award->doubles == 1;
    ReportFeatureEvent(
        SDKReportEvent::RewardButtomClick,
        {{"coin_count", CoinCount()}, {"coin_type", CoinType()}, {"is_double", doublable ? "1" : "0"}});
}

void SettlementModel::ResetForTests() {
    data.reset();
    sceneType = SceneType::None;
    gameCode = GameCode::None;
    // A fresh event drops the registered callbacks and starts the tokens at 1 again.
    closeCallback = SettlementCloseEvent();
    isGetDoubleAward = false;
}

}  // namespace sdk
