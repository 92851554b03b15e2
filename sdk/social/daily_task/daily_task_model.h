// The daily task's model: the start request that opens the task view with the server's tasks and
// tiers, the claim request of one finished task, and the guide that invites the player in.
//
//   DailyTaskModel::Instance().Show(listener);
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/scene_types.h"
#include "sdk/social/daily_task/daily_task_data.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// How one claim request ended.
enum class ClaimEnd { Claimed, Refused, Transport };

/// The daily task's single model (lives to the end of the process).
class DailyTaskModel {
public:
    static DailyTaskModel& Instance();

    /// Scene of the view shown next.
    ExtendsSceneType sceneType = ExtendsSceneType::DailyTask;
    /// Listener of the last Show; may be null.
    ListenerPtr listener;
    /// The last start answer read (absent before the first).
    std::optional<HVData_DailyTask> commonData;
    std::function<void()> reqSuccess, reqFail;

    /// Opens the task view once the start request succeeded; ignored while it is shown.
    void Show(ListenerPtr listener);
    /// The start request: commonData is replaced on success.
    void ReqStar(std::function<void()> success, std::function<void()> fail, bool showLoading = true);
    /// The start request again for an open view: no loading, no listener calls; `done` hears whether
    /// commonData was replaced.
    void Refresh(std::function<void(bool)> done);
    /// The guide view, without a request, when the feature is open and the guide not shown.
    void ShowGuideView(ListenerPtr listener);
    void SetReqCallBack(std::function<void()> success, std::function<void()> fail);
    void ReqSuccessCallback();
    void ReqFailCallback();
    /// listener.OnFail(error) when a listener is set.
    void Fail(const std::string& error);
    bool ViewIsShow(ExtendsSceneType scene) const;
    void DestroyView();

    /// The claim of a finished task: "/api/game/daily_task/finished" with its game code. `end` hears
    /// how it ended and the server's message or the transport error.
    static void ClaimTask(const std::string& gameCode, std::function<void(ClaimEnd, const std::string&)> end);
    /// The claim's body: {"data": {"gameCode": "<code>"}} with one blank after each colon.
    static std::string ClaimBody(const std::string& gameCode);

private:
    void ShowView();
    /// One start request; ok after commonData was replaced, failed with the reason otherwise.
    void RequestStart(std::function<void()> ok, std::function<void(const std::string&)> failed);
};

}  // namespace sdk
