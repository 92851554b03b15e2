/*
 * Fetches the daily task from the server, keeps the answer in commonData and opens the view once
 * it is there. Show and Refresh share RequestStart, which parses the answer and stores it before
 * reporting success; they differ in what surrounds it, since ReqStar adds the loading overlay, the
 * view and the stored callbacks. ShowGuideView opens its view without a request. ClaimTask is
 * static and leaves the record alone, so its caller has to update what is on show.
 */
#include "sdk/social/daily_task/daily_task_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/json_text.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/framework/extends_request.h"
#include "sdk/social/framework/lumo_sdk_extends.h"

namespace sdk::social {

namespace {

constexpr const char* kStartFail = "<color=#FF0000>查询日常任务失败</color> 返回结果=";

}  // namespace

void DailyTaskModel::Show(ListenerPtr l) {
    // BeginShow can refuse, and then no request is sent.
    if (!BeginShow(ExtendsSceneType::DailyTask, std::move(l))) return;
    ReqStar({}, {});
}

void DailyTaskModel::ReqStar(VoidCallback success, VoidCallback fail) {
    // The callbacks are stored before the request goes out, so they are in place when the answer
    // handlers call them.
    SetReqCallBack(std::move(success), std::move(fail));
    ShowLoading();
    RequestStart(
        [this] {
            HideLoading();
            ShowView();
            ReqSuccessCallback();
        },
        [this](const std::string& reason) {
            HideLoading();
            Fail(reason);
            ReqFailCallback();
        });
}

// An empty done is allowed. On failure commonData keeps its earlier record, so an open view can go
// on showing it.
void DailyTaskModel::Refresh(std::function<void(bool)> done) {
    RequestStart(
        [done] {
            if (done) done(true);
        },
        [done](const std::string&) {
            if (done) done(false);
        });
}

// Creates an empty record when commonData holds none, so callers need no null check. RequestStart
// assigns commonData anew on success, so fetch the record again after a request instead of keeping
// the reference.
HVData_DailyTask& DailyTaskModel::Record() {
    if (HVData_DailyTask* record = Data<HVData_DailyTask>()) return *record;
    commonData = HVData_DailyTask{};
    return *Data<HVData_DailyTask>();
}

void DailyTaskModel::RequestStart(std::function<void()> ok, std::function<void(const std::string&)> failed) {
    // Both a failed request and an unreadable answer pass through this wrapper, so either is
    // logged before the caller hears of it.
    auto fail = [failed](const std::string& reason) {
        SdkLog::Info(kStartFail + reason);
        failed(reason);
    };
    SendExtendsRequest(
        {.url = FrameConst::ServerHost() + "/api/game/daily_task/start", .body = "", .query = std::nullopt},
        [this, ok, fail](const nlohmann::json& data) {
            // Parsing goes into a local record, so an answer that cannot be read leaves commonData
            // as it was. The assignment comes before ok because ok opens or redraws the view from
            // it.
            HVData_DailyTask record;
            std::string error;
            if (!ReadDailyTask(&data, record, &error)) return fail(error);
            commonData = std::move(record);
            ok();
        },
        fail);
}

void DailyTaskModel::ShowGuideView(ListenerPtr l) {
    // The entrance is checked before BeginShow, so a closed feature does not start a show that
    // would have no view.
    if (!LumoSDKExtends::SceneEntrance(ExtendsSceneType::DailyTaskGuide)) return;
    if (!BeginShow(ExtendsSceneType::DailyTaskGuide, std::move(l))) return;
    ShowView();
}

// The frame is written by hand to keep the blanks after the colons, while DumpJson quotes and
// escapes the code. LuckyWheel gives {"data": {"gameCode": "LuckyWheel"}}.
std::string DailyTaskModel::ClaimBody(const std::string& gameCode) {
    return "{\"data\": {\"gameCode\": " + DumpJson(nlohmann::json(gameCode)) + "}}";
}

void DailyTaskModel::ClaimTask(const std::string& gameCode,
                               std::function<void(ClaimEnd, const std::string&)> end) {
    // A refusal and a lost answer both reach fail; the text tells them apart only in the log.
    SendExtendsRequest(
        {.url = FrameConst::ServerHost() + "/api/game/daily_task/finished",
         .body = ClaimBody(gameCode),
         .query = std::nullopt},
        [end](const nlohmann::json&) { end(ClaimEnd::Claimed, ""); },
        [end](const std::string& text) { end(ClaimEnd::Refused, text); });
}

}  // namespace sdk::social
