/*
 * Reads the envelope's record from the answer, accepting cash as a number or as text.
 */
#include "sdk/social/novice_task/novice_task_data.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"

namespace sdk::social {

SDK_JSON_RECORD(LumoNewUserAmount, cash, currency, withdrawType, withdrawTypeIcon, video)

bool ReadNewUserAmount(const nlohmann::json* data, LumoNewUserAmount& out, std::string* error) {
    if (!data || !data->is_object()) {
        if (error) *error = "data is not an object";
        return false;
    }
    // The input is const, so the conversion of cash is made on a copy.
    nlohmann::json copy = *data;
    auto cash = copy.find("cash");
    if (cash != copy.end() && cash->is_string()) {
        const std::string text = cash->get<std::string>();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "12.5" passes, while "12.5 x" leaves a rest and fails.
        if (text.empty() || !end || *end != '\0') {
            if (error) *error = "cash is not a number: " + text;
            return false;
        }
        *cash = value;
    }
    // A separate record, so out is untouched on failure.
    LumoNewUserAmount record;
    if (!JsonToRecord(copy, record, error)) return false;
    // strtod also accepts "inf" and "nan", which are refused here.
    if (!std::isfinite(record.cash) || record.cash <= 0) {
        if (error) *error = "no cash in the envelope";
        return false;
    }
    out = std::move(record);
    return true;
}

}  // namespace sdk::social
