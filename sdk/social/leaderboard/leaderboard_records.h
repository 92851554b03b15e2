// The leaderboard's server record: one ranked player per entry of the answer's "data" array.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sdk {

/// One ranked player and the advertisements counted for that player.
struct InvitedTotalAds {
    std::string userId;
    int32_t num = 0;

    bool operator==(const InvitedTotalAds&) const = default;
};

void to_json(nlohmann::json& j, const InvitedTotalAds& t);
void from_json(const nlohmann::json& j, InvitedTotalAds& t);

/// Reads a rank answer's "data": an array of entries (null counts as empty). False with the reason for
/// anything else; entries that are not objects fail the whole page.
bool ReadRankPage(const nlohmann::json& data, std::vector<InvitedTotalAds>& out, std::string* error);

/// Appends the entries of `page` not already in `list` (the same record); answers how many were added.
int AppendNewEntries(std::vector<InvitedTotalAds>& list, const std::vector<InvitedTotalAds>& page);

}  // namespace sdk
