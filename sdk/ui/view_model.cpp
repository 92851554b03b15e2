/*
 * Runs a feature's start and finished requests and applies the rules that depend on their answers.
 * A request goes through PostGame, which parses the envelope; the step functions supplied by the
 * feature then read its data and decide what to show. The limit, advertisement, award and timing
 * checks work from commonData, so they reflect whatever was stored there last. Request callbacks
 * capture the model itself, which must therefore outlive its requests; models obtained through
 * ViewModel's Instance are never deleted.
 */
#include "sdk/ui/view_model.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/json_text.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"

namespace sdk {

namespace {

// One exchange with the game service; `answer` gets the parsed envelope, `fail` a reason.
void PostGame(const std::string& path, std::string body, std::function<void(const ServerEnvelope&)> answer,
              TextCallback fail) {
    // The failure callback is copied here because the original is moved into the request below: an
    // unreadable answer and a failed request both end in it. It may be empty, but the answer
    // callback is called unchecked and must be set.
    auto onText = [answer = std::move(answer), fail](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) {
            if (fail) fail(error);
            return;
        }
        answer(envelope);
    };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + path, std::move(body),
                                            std::move(onText), std::move(fail)));
}

// Returns a reference into the envelope, or to a shared null when there is no data, so use it only
// while the envelope lives.
const nlohmann::json& DataOf(const ServerEnvelope& envelope) {
    static const nlohmann::json kNull;
    return envelope.data ? *envelope.data : kNull;
}

}  // namespace

double ViewModelBase::Now() {
    return engine::Time::realtimeSinceStartup();
}

std::string ViewModelBase::GetReqParam() const {
    return ReqParamFor(GameCodeOf(sceneType));
}

std::string ViewModelBase::ReqParamFor(GameCode code) {
    return DumpJson(nlohmann::json{{"data", {{"gameCode", std::string(GameCodeName(code))}}}});
}

void ViewModelBase::SetCommonData(std::optional<HVAds> ads, std::optional<HVAward> award,
                                  std::optional<HVUserCoin> userCoin) {
    // The aggregate takes award, account, advertisements, a different order from the parameters.
    // An empty part overwrites the old one too; nothing is merged.
    commonData = HVDataCommon{std::move(award), std::move(userCoin), std::move(ads)};
}

void ViewModelBase::Fail(const std::string& error) {
    if (listener) listener->OnFail(error);
}

void ViewModelBase::ShowView() {
    if (IsUpLimit()) {
        const FeatureRow* row = FeatureRowOf(sceneType);
        // A scene without a feature row is treated as OwnState, so its view still opens at the
        // limit. The other two rules return before the report, so no page show is counted for a
        // view that did not open.
        switch (row ? row->limit : LimitRule::OwnState) {
            case LimitRule::Silent:
                return;
            case LimitRule::LimitToast:
                if (ShowsLimitToast()) LumoToastView::ShowLimitTips();
                return;
            case LimitRule::OwnState:
                break;  // the view shows its own state for a reached limit
        }
    }
    ReportFeatureEvent(SDKReportEvent::PageShow, {{"page_name", PageName(sceneType)}});
    SDKUIManager::Instance().ShowView(sceneType, listener);
}

void ViewModelBase::DestroyView() {
    SDKUIManager::Instance().DestroyView(sceneType);
}
void ViewModelBase::ShowLoading() {
    LumoSDKCommon::ShowLoading();
}
void ViewModelBase::HideLoading() {
    LumoSDKCommon::HideLoading();
}

void ViewModelBase::ShowSettlement() {
    AudioManager::Play(SoundName::GameAward, 1.0f);
    SettlementModel::Show(commonData, sceneType, nullptr);
}

void ViewModelBase::SyncCoin() {
    if (commonData.userCoin)
        ScoreInfoSys::UpdateScore(commonData.userCoin->sysCode, commonData.userCoin->coin);
}

bool ViewModelBase::IsAdPlay() const {
    return commonData.ads && commonData.ads->video == 1;
}

bool ViewModelBase::IsUpLimit() const {
    // Without advertisement settings there is no limit. Reaching the maximum already counts: level
    // 5 of 5 is at the limit, 4 of 5 is not.
    return commonData.ads && commonData.ads->currentLevel >= commonData.ads->levelMax;
}

bool ViewModelBase::IsTimeToShow(const HVBoxConfig* config) {
    // Read before any return because asking is what counts the occasion. With firstTimes 2, a
    // count of 1 or 2 is refused and 3 goes on to the interval check.
    const int n = SDKUIManager::Instance().GetViewShowTimes(sceneType);
    const std::string scene = SceneTypeName(sceneType);
    if (config && n <= config->firstTimes) {
        SdkLog::Info("<color=#FF0000>" + scene + "</color> 配置首次出现时机：<color=#FF0000>" +
                     std::to_string(config->firstTimes) + "</color> 打开次数：<color=#FF0000>" +
                     std::to_string(n) + "</color>");
        return false;
    }
    // Before the first close lastShowTime is the lowest double, so the elapsed time is huge and
    // passes any ordinary interval. The comparison is strict: with an interval of 30, exactly 30
    // seconds is still refused.
    const double elapsed = Now() - lastShowTime;
    if (!commonData.ads) return true;
    if (elapsed > commonData.ads->lockInterval) return true;
    SdkLog::Info("<color=#FF0000>" + scene + "</color> 距离上次出现时间：<color=#FF0000>" +
                 foundation::DoubleExtensions::Format(elapsed, 0, true, true) +
                 "</color> 要求间隔：<color=#FF0000>" + std::to_string(commonData.ads->lockInterval) +
                 "</color>");
    return false;
}

bool ViewModelBase::IsAward() const {
    return commonData.award && commonData.award->amount > 0;
}

bool ViewModelBase::ViewIsShow(SceneType scene) const {
    return SDKUIManager::Instance().IsShow(scene);
}

// The limit is tested first, so a feature at its limit reports 3 even when its advertisement flag
// would give 2.
int ViewModelBase::GetSpinStatus() const {
    if (IsUpLimit()) return 3;
    if (IsAdPlay()) return 2;
    return 1;
}

void ViewModelBase::ReportEvent_spinClick() {
    EventValues values{{"page_name", PageName(sceneType)},
                       {"buttom_stutas", std::to_string(GetSpinStatus())}};
    // The key is sent for every feature; those without a sign-in day send the null value.
    values["check-day"] = GetSignCheckDay().value_or(EventNullValue());
    ReportFeatureEvent(SDKReportEvent::ButtomClick, values);
}

void ViewModelBase::RequestStart(VoidCallback success, VoidCallback fail, StartSteps steps) {
    if (steps.showLoading) ShowLoading();
    // Raised before sending, which shuts CanOpen at once and lets even an immediate answer find
    // its own count to lower. A counter, not a flag, because requests may overlap: with two out,
    // the first answer leaves 1 and the model still pending.
    ++startsInFlight_;
    // Released before anything else runs, so a listener or callback may open the feature again.
    auto settle = [this] {
        if (startsInFlight_ > 0) --startsInFlight_;
    };
    auto failed = [this, hide = steps.failHidesLoading, fail = std::move(fail)](const std::string& reason) {
        if (hide) HideLoading();
        Fail(reason);
        if (fail) fail();
    };
    // A request that got no usable envelope has not been settled yet, whereas the answered path
    // settles first and then calls failed directly. Passing failed itself to PostGame would leave
    // the count raised and CanOpen shut.
    auto lost = [settle, failed](const std::string& reason) {
        settle();
        failed(reason);
    };
    auto answered = [this, steps, settle, failed,
                     success = std::move(success)](const ServerEnvelope& envelope) {
        settle();
        if (!envelope.ok()) {
            failed(envelope.msg);
            return;
        }
        std::string error;
        // Data is read before the decision, so decide sees the new values. When reading fails,
        // neither decide nor success runs, and the loading view is hidden only if failHidesLoading
        // is set.
        if (steps.read && !steps.read(DataOf(envelope), error)) {
            SdkLog::Error(SceneTypeName(sceneType) + " start data unreadable: " + error);
            failed(error);
            return;
        }
        if (steps.hideOnSuccess == LoadingHide::BeforeDecision) HideLoading();
        if (steps.decide) steps.decide();
        if (steps.hideOnSuccess == LoadingHide::AfterDecision) HideLoading();
        if (success) success();
    };
    PostGame("/api/game/start", GetReqParam(), answered, lost);
}

// Unlike a start request, this one does not touch the in-flight count, so it never blocks CanOpen,
// and a failure reaches only the fail callback, not the listener. The loading view is hidden here
// on failure alone; on success that is up to the handler or the success callback.
void ViewModelBase::RequestFinished(VoidCallback success, VoidCallback fail, FinishedSteps steps) {
    if (steps.showLoading) ShowLoading();
    auto failed = [this, hide = steps.showLoading, fail = std::move(fail)](const std::string&) {
        if (hide) HideLoading();
        if (fail) fail();
    };
    auto answered = [this, steps, failed, success = std::move(success)](const ServerEnvelope& envelope) {
        if (!envelope.ok()) {
            failed(envelope.msg);
            return;
        }
        std::string error;
        if (steps.handle && !steps.handle(DataOf(envelope), error)) {
            SdkLog::Error(SceneTypeName(sceneType) + " finished data unreadable: " + error);
            failed(error);
            return;
        }
        if (success) success();
    };
    const std::string body = steps.gameCode ? ReqParamFor(*steps.gameCode) : GetReqParam();
    PostGame("/api/game/finished", body, answered, failed);
}

}  // namespace sdk
