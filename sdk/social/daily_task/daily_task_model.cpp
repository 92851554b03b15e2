#include "sdk/social/daily_task/daily_task_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/json_text.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

constexpr const char* kStartFail = "<color=#FF0000>查询日常任务失败</color> 返回结果=";

bool SceneOpen(ExtendsSceneType type) {
    const auto& login = FrameConst::loginInfo;
    if (!login) return false;
    const int* value = SceneSwitch(login->configDto.gameScenesMap, type);
    return value && *value == 1;
}

}  // namespace

DailyTaskModel& DailyTaskModel::Instance() {
    static DailyTaskModel* instance = new DailyTaskModel();
    return *instance;
}

void DailyTaskModel::Show(ListenerPtr l) {
    if (ViewIsShow(ExtendsSceneType::DailyTask)) return;
    sceneType = ExtendsSceneType::DailyTask;
    listener = std::move(l);
    ReqStar([this] { ShowView(); }, {});
}

void DailyTaskModel::ReqStar(std::function<void()> success, std::function<void()> fail, bool showLoading) {
    if (showLoading) LumoSDKCommon::ShowLoading();
    RequestStart(
        [this, success] {
            LumoSDKCommon::HideLoading();
            if (success) success();
            ReqSuccessCallback();
        },
        [this, fail](const std::string& reason) {
            LumoSDKCommon::HideLoading();
            Fail(reason);
            if (fail) fail();
            ReqFailCallback();
        });
}

void DailyTaskModel::Refresh(std::function<void(bool)> done) {
    RequestStart(
        [done] {
            if (done) done(true);
        },
        [done](const std::string&) {
            if (done) done(false);
        });
}

void DailyTaskModel::RequestStart(std::function<void()> ok, std::function<void(const std::string&)> failed) {
    auto fail = [failed](const std::string& reason) {
        SdkLog::Info(kStartFail + reason);
        failed(reason);
    };
    auto answered = [this, ok, fail](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) return fail(error);
        if (!envelope.ok())
            return fail(envelope.msg.empty() ? "code " + std::to_string(envelope.code) : envelope.msg);
        HVData_DailyTask record;
        if (!ReadDailyTask(envelope.data.get(), record, &error)) return fail(error);
        commonData = std::move(record);
        ok();
    };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/game/daily_task/start", "",
                                            std::move(answered), std::move(fail)));
}

void DailyTaskModel::ShowGuideView(ListenerPtr l) {
    if (!SceneOpen(ExtendsSceneType::DailyTaskGuide)) return;
    if (ViewIsShow(ExtendsSceneType::DailyTaskGuide)) return;
    sceneType = ExtendsSceneType::DailyTaskGuide;
    listener = std::move(l);
    ShowView();
}

void DailyTaskModel::SetReqCallBack(std::function<void()> success, std::function<void()> fail) {
    reqSuccess = std::move(success);
    reqFail = std::move(fail);
}

void DailyTaskModel::ReqSuccessCallback() {
    if (reqSuccess) reqSuccess();
}

void DailyTaskModel::ReqFailCallback() {
    if (reqFail) reqFail();
}

void DailyTaskModel::Fail(const std::string& error) {
    if (listener) listener->OnFail(error);
}

bool DailyTaskModel::ViewIsShow(ExtendsSceneType scene) const {
    return SDKUIManager::Instance().IsShow(scene);
}

void DailyTaskModel::DestroyView() {
    SDKUIManager::Instance().DestroyView(sceneType);
}

void DailyTaskModel::ShowView() {
    ReportFeatureEvent("page_show", {{"page_name", PageName(sceneType)}});
    SDKUIManager::Instance().ShowView(sceneType, listener);
}

std::string DailyTaskModel::ClaimBody(const std::string& gameCode) {
    return "{\"data\": {\"gameCode\": " + DumpJson(nlohmann::json(gameCode)) + "}}";
}

void DailyTaskModel::ClaimTask(const std::string& gameCode,
                               std::function<void(ClaimEnd, const std::string&)> end) {
    auto answered = [end](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) return end(ClaimEnd::Refused, error);
        end(envelope.ok() ? ClaimEnd::Claimed : ClaimEnd::Refused, envelope.msg);
    };
    auto failed = [end](const std::string& text) { end(ClaimEnd::Transport, text); };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/game/daily_task/finished",
                                            ClaimBody(gameCode), std::move(answered), std::move(failed)));
}

}  // namespace sdk
