/*
 * Converts the reward records to and from JSON. Records whose parts may be missing go through
 * WriteOptional and ReadOptional, and WriteCommon and ReadCommon handle the award, userCoin and
 * ads that several records share. Records that also have an optional config get their conversions
 * from one macro, so their JSON has the same outer form.
 */
#include "sdk/ui/hv_data.h"

#include "sdk/core/json_record.h"

namespace sdk {

namespace {

// Optional parts: written as null when absent, read when present and not null.
template <class T>
void WriteOptional(nlohmann::json& j, const char* key, const std::optional<T>& v) {
    if (v)
        j[key] = *v;
    else
        j[key] = nullptr;
}

template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, std::optional<T>& v) {
    // On an array or a string, find would report the key as absent and the bad record would pass
    // as empty; throwing makes it an error.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "record is not an object", &j);
    auto it = j.find(key);
    // The target keeps its earlier value here, so reading into a used record does not clear parts
    // that the new JSON lacks.
    if (it == j.end() || it->is_null()) return;
    v = it->get<T>();
}

void WriteCommon(nlohmann::json& j, const HVDataCommon& v) {
    // An existing object keeps its other keys and anything else is replaced by an empty object, so
    // callers can add their own keys next to the common ones.
    if (!j.is_object()) j = nlohmann::json::object();
    WriteOptional(j, "award", v.award);
    WriteOptional(j, "userCoin", v.userCoin);
    WriteOptional(j, "ads", v.ads);
}

void ReadCommon(const nlohmann::json& j, HVDataCommon& v) {
    ReadOptional(j, "award", v.award);
    ReadOptional(j, "userCoin", v.userCoin);
    ReadOptional(j, "ads", v.ads);
}

}  // namespace

// These records list their members by name; the conversions written out below are for records with
// optional parts.
SDK_JSON_RECORD(HVAward, id, sysCode, sysName, sysIcon, coinCode, coinRuleName, amount, doubles)
SDK_JSON_RECORD(HVUserCoin, sysCode, prdId, deviceId, coin, totalAdd)
SDK_JSON_RECORD(HVAds, levelMax, levelMaxPerRound, currentLevel, video, interstitial, countdown, lockInterval)
SDK_JSON_RECORD(HVConfig, firstTimes)
SDK_JSON_RECORD(HVSignConfig, currentDay, checkedToday, awards)
SDK_JSON_RECORD(HVTurntableConfig, awards)
SDK_JSON_RECORD(HVSlotConfig, awards)

void to_json(nlohmann::json& j, const HVDataCommon& v) {
    WriteCommon(j, v);
}
void from_json(const nlohmann::json& j, HVDataCommon& v) {
    ReadCommon(j, v);
}

// Holds two of the three common parts: ads is neither written nor read, so WriteCommon does not
// fit here.
void to_json(nlohmann::json& j, const HVDataDouble& v) {
    j = nlohmann::json::object();
    WriteOptional(j, "award", v.award);
    WriteOptional(j, "userCoin", v.userCoin);
}
void from_json(const nlohmann::json& j, HVDataDouble& v) {
    ReadOptional(j, "award", v.award);
    ReadOptional(j, "userCoin", v.userCoin);
}

// The common parts sit in the same JSON object as firstTimes, not under a key of their own.
void to_json(nlohmann::json& j, const HVBoxConfig& v) {
    WriteCommon(j, v);
    j["firstTimes"] = v.firstTimes;
}
void from_json(const nlohmann::json& j, HVBoxConfig& v) {
    ReadCommon(j, v);
    json_detail::ReadMember(j, "firstTimes", v.firstTimes);
}

// Defines both conversions for a record made of the common parts and an optional config. Reading
// an object with "award" null, a filled "config" and no other keys sets config alone; writing that
// record from fresh gives null for award, userCoin and ads.
#define SDK_HV_DATA_RECORD(Type)                       \
    void to_json(nlohmann::json& j, const Type& v) {   \
        WriteCommon(j, v);                             \
        WriteOptional(j, "config", v.config);          \
    }                                                  \
    void from_json(const nlohmann::json& j, Type& v) { \
        ReadCommon(j, v);                              \
        ReadOptional(j, "config", v.config);           \
    }

// Each type named here needs a config whose own type can be converted from and to JSON.
SDK_HV_DATA_RECORD(HVData_Box)
SDK_HV_DATA_RECORD(HVData_Sign)
SDK_HV_DATA_RECORD(HVData_Turntable)
SDK_HV_DATA_RECORD(HVData_Slot)
SDK_HV_DATA_RECORD(HVData_ScratchCard)

#undef SDK_HV_DATA_RECORD

}  // namespace sdk
