/*
 * Supplies the JSON conversions of TaskInfo from one field list.
 */
#include "sdk/social/framework/task_info.h"

#include "sdk/core/json_record.h"

namespace sdk::social {

SDK_JSON_RECORD(TaskInfo, gameCode, title, levels, currentLevel, amount, taked)

}  // namespace sdk::social
