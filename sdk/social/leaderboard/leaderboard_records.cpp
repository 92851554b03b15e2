/*
 * Reads rank answers into entries and merges later pages into a list already on show.
 */
#include "sdk/social/leaderboard/leaderboard_records.h"

#include <algorithm>

#include "sdk/core/json_record.h"

namespace sdk {

SDK_JSON_RECORD(InvitedTotalAds, userId, num)

bool ReadRankPage(const nlohmann::json& data, std::vector<InvitedTotalAds>& out, std::string* error) {
    if (data.is_null()) {
        out.clear();
        return true;
    }
    if (!data.is_array()) {
        if (error) *error = "data is not a list";
        return false;
    }
    return JsonToRecord(data, out, error);
}

int AppendNewEntries(std::vector<InvitedTotalAds>& list, const std::vector<InvitedTotalAds>& page) {
    int added = 0;
    for (const InvitedTotalAds& entry : page) {
        // Equality covers both fields: with {a, 5} listed, another {a, 5} is skipped but {a, 6} is
        // added. Repeats inside the page are dropped too, since the list grows during the loop.
        if (std::find(list.begin(), list.end(), entry) != list.end()) continue;
        list.push_back(entry);
        ++added;
    }
    return added;
}

}  // namespace sdk
