/*
 * Turns withdrawal records to and from JSON and reads the server's arrays leniently. Both list
 * readers share ReadArray, so one bad entry costs only itself, while data of the wrong shape fails
 * as a whole.
 */
#include "sdk/cashout/withdraw/withdraw_types.h"

#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

std::string LumoWithdrawTypeName(LumoWithdrawType type) {
    switch (type) {
        case LumoWithdrawType::invitation:
            return "invitation";
        case LumoWithdrawType::daily_task:
            return "daily_task";
        case LumoWithdrawType::new_user_envelope:
            return "new_user_envelope";
        case LumoWithdrawType::invitation_ad:
            return "invitation_ad";
    }
    // Reached by a value outside the enum, for example one cast from an integer: 9 gives "9".
    return std::to_string(int32_t(type));
}

SDK_JSON_RECORD(WithdrawAmount, amount, id, status)
SDK_JSON_RECORD(HVData_WithdrawInfo, businessCode, amounts)
SDK_JSON_RECORD(LumoWithdrawUserInfo, payeeName, payeeAccount)
SDK_JSON_RECORD(LumoAccountInfo, withdrawType, exts)

namespace {

template <class T>
std::optional<std::vector<T>> ReadArray(const nlohmann::json* data, const char* what) {
    // Null means no list at all; an empty array gives an empty vector, which callers treat as a
    // valid answer.
    if (!data || !data->is_array()) return std::nullopt;
    std::vector<T> out;
    for (const nlohmann::json& e : *data) {
        // Made anew for each entry, so values from a half-read entry cannot leak into the next.
        T record;
        std::string error;
        if (JsonToRecord(e, record, &error))
            out.push_back(std::move(record));
        else
            SdkLog::Warning(std::string(what) + ": an entry that does not read is left out: " + DumpJson(e) +
                            " (" + error + ")");
    }
    return out;
}

}  // namespace

std::optional<std::vector<HVData_WithdrawInfo>> ReadWithdrawList(const nlohmann::json* data) {
    return ReadArray<HVData_WithdrawInfo>(data, "withdraw list");
}

std::optional<std::vector<LumoAccountInfo>> ReadAccountList(const nlohmann::json* data) {
    return ReadArray<LumoAccountInfo>(data, "bound accounts");
}

}  // namespace sdk
