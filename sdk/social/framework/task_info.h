// One game task of a social feature (a friend's game in the invite task, a daily task).
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk::social {

/// A game to reach `levels` plays in, with its progress; JSON members equal the field names.
struct TaskInfo {
    std::string gameCode;
    std::string title;
    int32_t levels = 0;        // the target
    int32_t currentLevel = 0;  // progress
    double amount = 0;
    int32_t taked = 0;  // 1 when claimed
};

void to_json(nlohmann::json& j, const TaskInfo& v);
void from_json(const nlohmann::json& j, TaskInfo& v);

}  // namespace sdk::social
