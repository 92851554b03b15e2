// The daily task's records (the start answer, its tasks and withdraw tiers) and the rules the view
// draws them by: each task's state, the bar's fill over the tiers and which tiers can be withdrawn.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "sdk/cashout/withdraw/withdraw_types.h"
#include "sdk/social/framework/task_info.h"

namespace sdk::social {

/// The "data" of the daily task's start answer.
struct HVData_DailyTask {
    /// Sent by the server; not shown.
    int32_t days = 0;
    int32_t remainDays = 0;
    /// The claimed amounts of the period so far.
    double totalScore = 0;
    std::string withdrawType;
    std::string withdrawTypeIcon;
    std::vector<TaskInfo> tasks;
    /// The withdraw tiers, ascending by amount once read.
    std::vector<WithdrawAmount> withdrawAmounts;
};

void to_json(nlohmann::json& j, const HVData_DailyTask& v);
void from_json(const nlohmann::json& j, HVData_DailyTask& v);

/// Reads the start answer's data: a totalScore sent as text becomes a number, missing lists read as
/// empty, negative counts as 0, tiers are sorted by amount. False (with the reason) when the data is
/// not an object or a member has the wrong type; `out` is then untouched.
bool ReadDailyTask(const nlohmann::json* data, HVData_DailyTask& out, std::string* error = nullptr);

/// How a task row is drawn.
enum class TaskState { InProgress, Claimable, Finished };

/// Finished once claimed; claimable when the server's progress has reached a target of at least 1.
TaskState StateOf(const TaskInfo& task);

/// The bar's fill (0 to 1) for `total` over tiers ascending by amount: 1/n for each tier reached, and
/// the share of the way to the first tier not reached.
double BarFill(const std::vector<WithdrawAmount>& tiers, double total);

/// Tiers the total reaches become withdrawable (status 1) unless already withdrawn (status 2).
void MarkReachedTiers(std::vector<WithdrawAmount>& tiers, double total);

/// The atlas sprite of a task's feature icon, or empty for a code without one.
std::string TaskIconSprite(const std::string& gameCode);

}  // namespace sdk::social
