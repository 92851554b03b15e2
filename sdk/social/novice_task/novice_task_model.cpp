#include "sdk/social/novice_task/novice_task_model.h"

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

constexpr const char* kFail = "<color=#FF0000>查询新人任务配置失败</color> 返回结果=";
constexpr int kTransportCode = -2;

bool SceneOpen(ExtendsSceneType type) {
    const auto& login = FrameConst::loginInfo;
    if (!login) return false;
    const int* value = SceneSwitch(login->configDto.gameScenesMap, type);
    return value && *value == 1;
}

}  // namespace

NoviceTaskModel& NoviceTaskModel::Instance() {
    static NoviceTaskModel* instance = new NoviceTaskModel();
    return *instance;
}

void NoviceTaskModel::Show(ListenerPtr l) {
    if (!SceneOpen(ExtendsSceneType::NoviceTask)) {
        if (l) l->OnFail("");
        return;
    }
    if (ViewIsShow(ExtendsSceneType::NoviceTaskReward)) return;
    sceneType = ExtendsSceneType::NoviceTaskReward;
    listener = std::move(l);
    ReqStar();
}

void NoviceTaskModel::ShowWithLoading(ListenerPtr l) {
    isLoading = true;
    Show(std::move(l));
}

void NoviceTaskModel::ShowWithoutLoading(ListenerPtr l) {
    isLoading = false;
    Show(std::move(l));
}

void NoviceTaskModel::ReqStar() {
    if (isLoading) LumoSDKCommon::ShowLoading();
    auto answered = [this](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) return Failed(-1, error);
        if (!envelope.ok()) return Failed(envelope.code, envelope.msg);
        LumoNewUserAmount amount;
        if (!ReadNewUserAmount(envelope.data.get(), amount, &error)) return Failed(-1, error);
        LumoSDKCommon::HideLoading();
        commonData = std::move(amount);
        ReportFeatureEvent("page_show", {{"page_name", PageName(sceneType)}});
        SDKUIManager::Instance().ShowView(sceneType, listener);
    };
    auto failed = [this](const std::string& text) { Failed(kTransportCode, text); };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/new_user_envelope", "",
                                            std::move(answered), std::move(failed)));
}

void NoviceTaskModel::Failed(int code, const std::string& msg) {
    LumoSDKCommon::HideLoading();
    SdkLog::Info(kFail + msg);
    Fail(msg);
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskPageShowFail,
                             EventValues{{"error_code", std::to_string(code)}, {"error_msg", msg}});
}

void NoviceTaskModel::Fail(const std::string& error) {
    if (listener) listener->OnFail(error);
}

bool NoviceTaskModel::ViewIsShow(ExtendsSceneType scene) const {
    return SDKUIManager::Instance().IsShow(scene);
}

}  // namespace sdk
