// The new-user envelope's record (the "data" of its request) and how it is read.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk::social {

/// The envelope on offer.
struct LumoNewUserAmount {
    double cash = 0;
    std::string currency;
    std::string withdrawType;
    std::string withdrawTypeIcon;
    /// Non-zero: a rewarded advertisement comes before the withdrawal.
    int32_t video = 0;
};

void to_json(nlohmann::json& j, const LumoNewUserAmount& v);
void from_json(const nlohmann::json& j, LumoNewUserAmount& v);

/// Reads the answer's data (a cash sent as text becomes a number). False with the reason when the
/// data is not an object, a member has the wrong type, or the cash is not a positive amount: an
/// envelope of nothing is not offered.
bool ReadNewUserAmount(const nlohmann::json* data, LumoNewUserAmount& out, std::string* error = nullptr);

}  // namespace sdk::social
