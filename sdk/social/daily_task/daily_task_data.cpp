/*
 * Turns the daily task's start answer into a checked record and derives from it what the view
 * draws. ReadDailyTask repairs a copy of the JSON, maps it to a record, then corrects ranges and
 * tier order before handing the record out. The later functions are plain calculations over that
 * record: BarFill relies on the ascending tiers that ReadDailyTask leaves behind, and
 * MarkReachedTiers changes tier statuses in place.
 */
#include "sdk/social/daily_task/daily_task_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"

namespace sdk::social {

SDK_JSON_RECORD(HVData_DailyTask, days, remainDays, totalScore, withdrawType, withdrawTypeIcon, tasks,
                withdrawAmounts)

namespace {

// A number the server may send as text ("3.50"); text that is no number stays and fails the mapping.
void NumberFromText(nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return;
    const std::string& text = it->get_ref<const std::string&>();
    // Empty text becomes null, not 0, so the mapping decides what a missing number means.
    if (text.empty()) {
        *it = nullptr;
        return;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be consumed: "3.50" becomes 3.5, while "3.50x" stops at the x and
    // stays text. Words that strtod accepts, such as "inf" or "nan", are turned away by isfinite.
    if (end && *end == '\0' && std::isfinite(value)) *it = value;
}

int32_t NotNegative(int32_t v, const char* what) {
    if (v >= 0) return v;
    SdkLog::Warning(std::string("daily task: a negative ") + what + " reads as 0");
    return 0;
}

}  // namespace

bool ReadDailyTask(const nlohmann::json* data, HVData_DailyTask& out, std::string* error) {
    if (!data || !data->is_object()) {
        if (error) *error = "data is not an object";
        return false;
    }
    // The input is const, and NumberFromText rewrites a member, so the work is done on a copy.
    nlohmann::json copy = *data;
    NumberFromText(copy, "totalScore");
    HVData_DailyTask record;
    if (!JsonToRecord(copy, record, error)) return false;
    if (!std::isfinite(record.totalScore) || record.totalScore < 0) record.totalScore = 0;
    record.remainDays = NotNegative(record.remainDays, "remainDays");
    for (TaskInfo& t : record.tasks) {
        t.levels = NotNegative(t.levels, "levels");
        t.currentLevel = NotNegative(t.currentLevel, "currentLevel");
    }
    // The check exists so that the warning is logged just for unsorted data. The stable sort keeps
    // tiers of equal amount in the server's order.
    if (!std::is_sorted(
            record.withdrawAmounts.begin(), record.withdrawAmounts.end(),
            [](const WithdrawAmount& a, const WithdrawAmount& b) { return a.amount < b.amount; })) {
        SdkLog::Warning("daily task: withdraw tiers out of order, sorted by amount");
        std::stable_sort(
            record.withdrawAmounts.begin(), record.withdrawAmounts.end(),
            [](const WithdrawAmount& a, const WithdrawAmount& b) { return a.amount < b.amount; });
    }
    // This is the sole write to out, after the last step that can fail.
    out = std::move(record);
    return true;
}

TaskState StateOf(const TaskInfo& task) {
    // The claimed flag is tested before progress, so a claimed task stays Finished whatever its
    // levels say. With levels 0 a task stays InProgress, although 0 >= 0 would otherwise make it
    // claimable.
    if (task.taked == 1) return TaskState::Finished;
    if (task.levels >= 1 && task.currentLevel >= task.levels) return TaskState::Claimable;
    return TaskState::InProgress;
}

// Tiers take equal parts of the bar whatever their amounts. With tiers 10 and 30 and a total of
// 20, the first adds 0.5 and the second adds (20 - 10) / 20 * 0.5 = 0.25, giving 0.75. The loop
// stops at the first tier not reached.
double BarFill(const std::vector<WithdrawAmount>& tiers, double total) {
    if (tiers.empty()) return 0;
    const double share = 1.0 / double(tiers.size());
    double fill = 0, previous = 0;
    for (const WithdrawAmount& tier : tiers) {
        if (total >= tier.amount) {
            fill += share;
            previous = tier.amount;
            continue;
        }
        const double span = tier.amount - previous;
        if (span > 0) fill += (total - previous) / span * share;
        break;
    }
    // Summed shares can round slightly above 1, and a negative total would give a negative fill;
    // the clamp covers both.
    return std::clamp(fill, 0.0, 1.0);
}

// Statuses are raised and not lowered: a tier that arrives with status 1 keeps it even when the
// total is below its amount.
void MarkReachedTiers(std::vector<WithdrawAmount>& tiers, double total) {
    for (WithdrawAmount& tier : tiers)
        if (total >= tier.amount && tier.status != 2) tier.status = 1;
}

std::string TaskIconSprite(const std::string& gameCode) {
    static const std::map<std::string, std::string> icons = {
        {"Openbox__offline", "box_blue"},
        {"Openbox__popup", "box1"},
        {"Checkin", "daily_task_entrance"},
        {"login", "daily_task_entrance"},
        {"Openbox__float", "giftBox"},
        {"Openbox__bubble", "box"},
        {"invitation", "invate_icon"},
        {"LuckyWheel", "turntable_entrance"},
        {"LuckyScratch", "scratch_card_entrance"},
        {"Slot", "slot_entrance"},
    };
    // The match is exact, including upper and lower case.
    auto it = icons.find(gameCode);
    return it == icons.end() ? std::string() : it->second;
}

}  // namespace sdk::social
