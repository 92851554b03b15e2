/*
 * Turns the login result text into a LoginInfo and back into JSON that can be logged.
 */
#include "sdk/core/server/login_info.h"

#include "sdk/core/json_record.h"
#include "sdk/core/secret_mask.h"

namespace sdk {

SDK_JSON_RECORD(GameScenesMap, LuckyScratch, Slot, Checkin, LuckyWheel, Openbox__bubble, Openbox__popup,
                Openbox__offline, Openbox__float, Balance, invitation, Achievement, daily_task,
                new_user_envelope, invitation_ad)
SDK_JSON_RECORD(AccountDto, accessToken, activityChannel, countryCode, ctime, newUser, userId, inviteCode,
                deviceId, email, symbol, currency)
SDK_JSON_RECORD(ConfigDto, mstatus, withdrawStatus, gameScenesMap)
SDK_JSON_RECORD(LoginInfo, accountDto, configDto)

bool ParseLoginInfo(std::string_view text, LoginInfo& out, std::string* error) {
    nlohmann::json j;
    // Returning here or at the object check leaves out untouched. Valid JSON is not enough: "[1]"
    // parses but is refused as an array.
    if (!ParseJsonText(text, j, error)) return false;
    if (!j.is_object()) {
        if (error) *error = "login result is not a JSON object";
        return false;
    }
    return JsonToRecord(j, out, error);
}

std::string MaskedLoginInfoJson(const LoginInfo& info) {
    // Masking a copy keeps the real token in the caller's record. An empty token stays empty, so
    // the output still shows that none was supplied.
    LoginInfo copy = info;
    if (!copy.accountDto.accessToken.empty()) copy.accountDto.accessToken = std::string(kSecretMask);
    return RecordToJson(copy);
}

}  // namespace sdk
