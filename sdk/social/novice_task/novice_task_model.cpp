/*
 * Fetches the new-user amount from the server and opens the reward view only once that amount has
 * been read. Show checks the feature switch and BeginShow, then ReqStar posts the request and
 * unpacks the answer step by step. Each failure of the request ends in Failed, which clears the
 * overlay, passes the message on and reports the event. isLoading lives on the model, so the last
 * choice between loading and no loading also governs a later plain Show.
 */
#include "sdk/social/novice_task/novice_task_model.h"

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/social/framework/lumo_sdk_extends.h"

namespace sdk::social {

namespace {

constexpr const char* kFail = "<color=#FF0000>查询新人任务配置失败</color> 返回结果=";
// The failure report's code when no answer came (or none could be read).
constexpr int kTransportCode = -2;

}  // namespace

void NoviceTaskModel::Show(ListenerPtr l) {
    // A closed feature is answered here directly, before BeginShow has received the listener.
    if (!LumoSDKExtends::SceneEntrance(ExtendsSceneType::NoviceTask)) {
        if (l) l->OnFail("");
        return;
    }
    // The switch above is NoviceTask, but the view being opened is NoviceTaskReward. The listener
    // is moved away here, so l must not be used below this line.
    if (!BeginShow(ExtendsSceneType::NoviceTaskReward, std::move(l))) return;
    ReqStar({}, {});
}

void NoviceTaskModel::ShowWithLoading(ListenerPtr l) {
    isLoading = true;
    Show(std::move(l));
}

void NoviceTaskModel::ShowWithoutLoading(ListenerPtr l) {
    isLoading = false;
    Show(std::move(l));
}

void NoviceTaskModel::ReqStar(VoidCallback, VoidCallback) {
    // Both outcomes call HideLoading without testing the flag, so isLoading may change while the
    // request is under way.
    if (isLoading) ShowLoading();
    // The failure report needs the envelope's code, so this request reads its own envelope.
    auto answered = [this](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) return Failed(kTransportCode, error);
        if (!envelope.ok()) return Failed(envelope.code, envelope.msg);
        LumoNewUserAmount amount;
        // The envelope was ok at this point, so the report carries its success code, and only
        // error_msg tells that the amount could not be read.
        if (!ReadNewUserAmount(envelope.data.get(), amount, &error)) return Failed(envelope.code, error);
        HideLoading();
        // Stored before ShowView, so the view opens with the new amount already in place.
        commonData = std::move(amount);
        ShowView();
    };
    auto failed = [this](const std::string& text) { Failed(kTransportCode, text); };
    SDKGaming::Run(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/new_user_envelope", "",
                                            std::move(answered), std::move(failed)));
}

void NoviceTaskModel::Failed(int code, const std::string& msg) {
    HideLoading();
    SdkLog::Info(kFail + msg);
    Fail(msg);
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskPageShowFail,
                             EventValues{{"error_code", std::to_string(code)}, {"error_msg", msg}});
}

}  // namespace sdk::social
