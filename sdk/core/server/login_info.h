// The login result the native part (or the desktop login) hands over, and the feature switches in it.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "sdk/core/game_scenes_map.h"

namespace sdk {

/// The logged-in account.
struct AccountDto {
    std::string accessToken;  // a credential: never shown or logged unmasked
    std::string activityChannel;
    std::string countryCode;
    std::string ctime;
    bool newUser = false;
    int64_t userId = 0;
    std::string inviteCode;
    std::string deviceId;
    std::string email;
    std::string symbol;
    std::string currency;
};

/// Server switches: audit mode and the feature map.
struct ConfigDto {
    bool mstatus = false;  // audit mode: money features hidden
    bool withdrawStatus = false;
    GameScenesMap gameScenesMap;
};

/// The whole login result.
struct LoginInfo {
    AccountDto accountDto;
    ConfigDto configDto;
};

void to_json(nlohmann::json& j, const GameScenesMap& v);
void from_json(const nlohmann::json& j, GameScenesMap& v);
void to_json(nlohmann::json& j, const AccountDto& v);
void from_json(const nlohmann::json& j, AccountDto& v);
void to_json(nlohmann::json& j, const ConfigDto& v);
void from_json(const nlohmann::json& j, ConfigDto& v);
void to_json(nlohmann::json& j, const LoginInfo& v);
void from_json(const nlohmann::json& j, LoginInfo& v);

/// Parses a login result text; false (with the reason) for anything that is not one.
bool ParseLoginInfo(std::string_view text, LoginInfo& out, std::string* error = nullptr);
/// The login result as JSON text with the access token masked, for logs and the log console.
std::string MaskedLoginInfoJson(const LoginInfo& info);

}  // namespace sdk
