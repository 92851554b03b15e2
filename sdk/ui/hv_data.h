// The reward server's data records, read from the "data" member of its answers (keys are the
// field names). Parts that may be missing from an answer are optional.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// One prize. Every field has an initialiser, so a prize written with only some fields named
/// (HVAward{.sysCode = ..., .amount = ...}) leaves the rest empty without a compiler warning.
struct HVAward {
    std::string id{};       // matched against the prize lists of the wheel and the reels
    std::string sysCode{};  // coin account the prize goes to
    std::string sysName{};
    std::string sysIcon{};
    std::string coinCode{};
    std::string coinRuleName{};
    double amount = 0;
    int32_t doubles = 0;  // 1: may be doubled by a rewarded advertisement
};

/// The account after an operation.
struct HVUserCoin {
    std::string sysCode;
    std::string prdId;
    std::string deviceId;
    double coin = 0;  // the new balance
    double totalAdd = 0;
};

/// Play limits and advertisement settings of a feature.
struct HVAds {
    int32_t levelMax = 0;          // plays allowed today
    int32_t levelMaxPerRound = 0;  // plays offered per opening
    int32_t currentLevel = 0;      // plays used today
    int32_t video = 0;             // 1: each play needs a rewarded advertisement first
    int32_t interstitial = 0;      // 1: an interstitial plays when the settlement closes
    int32_t countdown = 0;         // server countdown; the offline box runs only at 0
    int32_t lockInterval = 0;      // seconds between two showings of a box
};

/// Award, account and advertisement settings; any of them may be absent.
struct HVDataCommon {
    std::optional<HVAward> award;
    std::optional<HVUserCoin> userCoin;
    std::optional<HVAds> ads;
};

/// The answer to a doubling.
struct HVDataDouble {
    std::optional<HVAward> award;
    std::optional<HVUserCoin> userCoin;
};

/// Box settings: show occasions to let pass before the first showing.
struct HVBoxConfig : HVDataCommon {
    int32_t firstTimes = 0;
};

/// Kept for the record; nothing reads it.
struct HVConfig {
    int32_t firstTimes = 0;
};

/// Sign-in state and the prize of each day.
struct HVSignConfig {
    int32_t currentDay = 0;
    int32_t checkedToday = 0;  // 1: already signed today
    std::vector<HVAward> awards;
};

/// The prizes on the wheel.
struct HVTurntableConfig {
    std::vector<HVAward> awards;
};

/// The prizes on the reels.
struct HVSlotConfig {
    std::vector<HVAward> awards;
};

/// Per-feature start and finished answers: the common data plus the feature's config.
struct HVData_Box : HVDataCommon {
    std::optional<HVBoxConfig> config;
};
struct HVData_Sign : HVDataCommon {
    std::optional<HVSignConfig> config;
};
struct HVData_Turntable : HVDataCommon {
    std::optional<HVTurntableConfig> config;
};
struct HVData_Slot : HVDataCommon {
    std::optional<HVSlotConfig> config;
};
struct HVData_ScratchCard : HVDataCommon {
    std::optional<HVAward> config;  // the card's prize
};

void to_json(nlohmann::json& j, const HVAward& v);
void from_json(const nlohmann::json& j, HVAward& v);
void to_json(nlohmann::json& j, const HVUserCoin& v);
void from_json(const nlohmann::json& j, HVUserCoin& v);
void to_json(nlohmann::json& j, const HVAds& v);
void from_json(const nlohmann::json& j, HVAds& v);
void to_json(nlohmann::json& j, const HVDataCommon& v);
void from_json(const nlohmann::json& j, HVDataCommon& v);
void to_json(nlohmann::json& j, const HVDataDouble& v);
void from_json(const nlohmann::json& j, HVDataDouble& v);
void to_json(nlohmann::json& j, const HVBoxConfig& v);
void from_json(const nlohmann::json& j, HVBoxConfig& v);
void to_json(nlohmann::json& j, const HVConfig& v);
void from_json(const nlohmann::json& j, HVConfig& v);
void to_json(nlohmann::json& j, const HVSignConfig& v);
void from_json(const nlohmann::json& j, HVSignConfig& v);
void to_json(nlohmann::json& j, const HVTurntableConfig& v);
void from_json(const nlohmann::json& j, HVTurntableConfig& v);
void to_json(nlohmann::json& j, const HVSlotConfig& v);
void from_json(const nlohmann::json& j, HVSlotConfig& v);
void to_json(nlohmann::json& j, const HVData_Box& v);
void from_json(const nlohmann::json& j, HVData_Box& v);
void to_json(nlohmann::json& j, const HVData_Sign& v);
void from_json(const nlohmann::json& j, HVData_Sign& v);
void to_json(nlohmann::json& j, const HVData_Turntable& v);
void from_json(const nlohmann::json& j, HVData_Turntable& v);
void to_json(nlohmann::json& j, const HVData_Slot& v);
void from_json(const nlohmann::json& j, HVData_Slot& v);
void to_json(nlohmann::json& j, const HVData_ScratchCard& v);
void from_json(const nlohmann::json& j, HVData_ScratchCard& v);

}  // namespace sdk
