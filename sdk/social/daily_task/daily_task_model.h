// The daily task's model: the start request that opens the task view with the server's tasks and
// tiers, the claim request of one finished task, and the guide that invites the player in.
//
//   DailyTaskModel::Instance().Show(listener);
#pragma once
#include <functional>
#include <string>

#include "sdk/social/daily_task/daily_task_data.h"
#include "sdk/social/framework/extends_view_model.h"

namespace sdk::social {

/// How one claim request ended (a lost answer counts as refused).
enum class ClaimEnd { Claimed, Refused };

/// The daily task's model; commonData holds an HVData_DailyTask.
class DailyTaskModel : public ViewModel<DailyTaskModel> {
public:
    /// Opens the task view once the start request succeeded; ignored while it is shown.
    void Show(ListenerPtr listener) override;
    /// The start request with the loading overlay: commonData is replaced on success.
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// The start request again for an open view: no loading, no listener calls; `done` hears whether
    /// commonData was replaced.
    void Refresh(std::function<void(bool)> done);
    /// The guide view, without a request, when the feature is open and the guide not shown.
    void ShowGuideView(ListenerPtr listener);
    /// The record on show (an empty one before the first answer).
    HVData_DailyTask& Record();

    /// The claim of a finished task: "/api/game/daily_task/finished" with its game code. `end` hears
    /// how it ended and the server's message or the transport error.
    static void ClaimTask(const std::string& gameCode, std::function<void(ClaimEnd, const std::string&)> end);
    /// The claim's body: {"data": {"gameCode": "<code>"}} with one blank after each colon.
    static std::string ClaimBody(const std::string& gameCode);

private:
    /// One start request; ok after commonData was replaced, failed with the reason otherwise.
    void RequestStart(std::function<void()> ok, std::function<void(const std::string&)> failed);
};

}  // namespace sdk::social
