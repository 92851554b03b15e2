// The records of a withdrawal: the order a social feature hands over, the withdraw list's
// businesses and tiers, and the bound payout accounts, with their JSON forms.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// What an order pays out; the member name is sent as businessCode and reported as page_name.
enum class LumoWithdrawType : int32_t {
    invitation = 0,
    daily_task = 1,
    new_user_envelope = 2,
    invitation_ad = 3
};

/// The member name of a withdraw type ("invitation", ...).
std::string LumoWithdrawTypeName(LumoWithdrawType type);

/// One withdrawal order, built by the caller.
struct LumoWithdrawInfo {
    double amount = 0;
    LumoWithdrawType type = LumoWithdrawType::invitation;
    /// Tier id (-1 before an invite-task order is filled in).
    int32_t id = -1;
    /// "OVO", "DANA", "CreditCard" or a channel named by the server.
    std::string withdrawType;
    /// Icon of the channel; may be empty.
    std::string payIcon;
};

/// One amount tier: status 0 locked, 1 can be withdrawn now, 2 already withdrawn.
struct WithdrawAmount {
    double amount = 0;
    int32_t id = 0;
    int32_t status = 0;
};

/// One business of the withdraw list.
struct HVData_WithdrawInfo {
    std::string businessCode;
    std::vector<WithdrawAmount> amounts;
};

/// Payee of a bound account.
struct LumoWithdrawUserInfo {
    std::string payeeName;
    std::string payeeAccount;
};

/// A bound payout account ("OVO" or "DANA").
struct LumoAccountInfo {
    std::string withdrawType;
    LumoWithdrawUserInfo exts;
};

void to_json(nlohmann::json& j, const WithdrawAmount& v);
void from_json(const nlohmann::json& j, WithdrawAmount& v);
void to_json(nlohmann::json& j, const HVData_WithdrawInfo& v);
void from_json(const nlohmann::json& j, HVData_WithdrawInfo& v);
void to_json(nlohmann::json& j, const LumoWithdrawUserInfo& v);
void from_json(const nlohmann::json& j, LumoWithdrawUserInfo& v);
void to_json(nlohmann::json& j, const LumoAccountInfo& v);
void from_json(const nlohmann::json& j, LumoAccountInfo& v);

/// The entries of a data array that read as records; entries that do not are logged and left
/// out. Null when data is not an array.
std::optional<std::vector<HVData_WithdrawInfo>> ReadWithdrawList(const nlohmann::json* data);
std::optional<std::vector<LumoAccountInfo>> ReadAccountList(const nlohmann::json* data);

}  // namespace sdk
