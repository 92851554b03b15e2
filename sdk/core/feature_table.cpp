/*
 * Holds the fixed facts of the features in three tables, one per enumeration, and answers lookups
 * from them. A row's position is its enumerator's value, so rows must stand in enumerator order
 * with none skipped. Lookups go through RowOf, which gives null for a value outside the table; the
 * public functions pass that null on or turn it into a number, an empty text or GameCode::None.
 * Parsing runs the other way, from a name or number to a value.
 */
#include "sdk/core/feature_table.h"

#include <array>
#include <charconv>

namespace sdk {

namespace {

using G = GameCode;
using M = GameScenesMap;
constexpr std::string_view kReward = "SDKResConfig";
constexpr std::string_view kCommon = "SDKCommonResConfig";
constexpr std::string_view kExtends = "SDKExtendsResConfig";

// Indexed by value: name, game code, page name, login switch, resource asset, limit rule.
const std::array<FeatureRow, 16> kScenes = {{
    {"None", G::None, "", nullptr, "", LimitRule::OwnState},
    {"FloatBox", G::Openbox__float, "floatbox", &M::Openbox__float, kReward, LimitRule::Silent},
    {"BubbleBox", G::Openbox__bubble, "bubblebox", &M::Openbox__bubble, kReward, LimitRule::Silent},
    {"PopupBox", G::Openbox__popup, "popbox", &M::Openbox__popup, kReward, LimitRule::LimitToast},
    {"OfflineBox", G::Openbox__offline, "offlinebox", &M::Openbox__offline, kReward, LimitRule::Silent},
    {"SignIn", G::Checkin, "check-in", &M::Checkin, kReward, LimitRule::OwnState},
    {"Slot", G::Slot, "slot", &M::Slot, kReward, LimitRule::OwnState},
    {"Turntable", G::LuckyWheel, "spin", &M::LuckyWheel, kReward, LimitRule::OwnState},
    {"ScratchCard", G::LuckyScratch, "scratchcard", &M::LuckyScratch, kReward, LimitRule::OwnState},
    {"Loading", G::None, "", nullptr, kReward, LimitRule::OwnState},
    {"Toast", G::None, "", nullptr, kReward, LimitRule::OwnState},
    {"Settlement", G::None, "", nullptr, kReward, LimitRule::OwnState},
    {"Balance", G::Balance, "balance", &M::Balance, "", LimitRule::OwnState},
    {"Log", G::None, "", nullptr, kReward, LimitRule::OwnState},
    {"AdLoad", G::None, "", nullptr, kReward, LimitRule::OwnState},
    {"Achievement", G::Achievement, "achievement", &M::Achievement, "", LimitRule::OwnState},
}};

// Unlike the other two tables, this one has no None row: value 0 is Withdraw, so a zeroed value
// names a real view. None of these rows has a login switch.
const std::array<FeatureRow, 4> kCommons = {{
    {"Withdraw", G::None, "", nullptr, kCommon, LimitRule::OwnState},
    {"CreditCard", G::None, "", nullptr, kCommon, LimitRule::OwnState},
    {"GuideView", G::None, "", nullptr, kCommon, LimitRule::OwnState},
    {"RateView", G::None, "", nullptr, kCommon, LimitRule::OwnState},
}};

// Some rows share a switch: daily_task gates DailyTask and DailyTaskGuide, and invitation_ad gates
// the three Friend rows, so one login value covers them together. The names are also what
// ParseExtendsSceneType matches, so changing a spelling makes texts that use the old one
// unreadable.
const std::array<FeatureRow, 10> kExtendsRows = {{
    {"None", G::None, "", nullptr, "", LimitRule::OwnState},
    {"InviteTask", G::None, "InviteTask", &M::invitation, kExtends, LimitRule::OwnState},
    {"DailyTask", G::None, "DailyTask", &M::daily_task, kExtends, LimitRule::OwnState},
    {"DailyTaskGuide", G::None, "DailyTaskGuide", &M::daily_task, kExtends, LimitRule::OwnState},
    {"NoviceTask", G::None, "NoviceTask", &M::new_user_envelope, kExtends, LimitRule::OwnState},
    {"NoviceTaskReward", G::None, "NoviceTaskReward", nullptr, kExtends, LimitRule::OwnState},
    {"FriendPrize", G::None, "FriendPrize", &M::invitation_ad, kExtends, LimitRule::OwnState},
    {"FriendWithrawRecord", G::None, "FriendWithrawRecord", &M::invitation_ad, kExtends, LimitRule::OwnState},
    {"LeaderboardView", G::None, "LeaderboardView", nullptr, kExtends, LimitRule::OwnState},
    {"FriendActivityRule", G::None, "FriendActivityRule", &M::invitation_ad, kExtends, LimitRule::OwnState},
}};

template <size_t N>
const FeatureRow* RowOf(const std::array<FeatureRow, N>& rows, int32_t value) {
    // With 16 rows, 15 gives the last row while 16 and -1 give null. The pointer leads into a
    // table that lives as long as the process, so callers may keep it.
    return value >= 0 && size_t(value) < N ? &rows[size_t(value)] : nullptr;
}

template <size_t N>
std::string NameOf(const std::array<FeatureRow, N>& rows, int32_t value) {
    // A value without a row comes out as its number, which Parse refuses when it is read back.
    const FeatureRow* row = RowOf(rows, value);
    return row ? std::string(row->name) : std::to_string(value);
}

template <size_t N>
bool Parse(const std::array<FeatureRow, N>& rows, std::string_view text, int32_t& out) {
    // Names are tried first and must match exactly, case included; otherwise the whole text must
    // be a decimal index. In the 10-row table "DailyTask" and "2" both give 2, while "10", "-1",
    // "2x" and an empty text fail.
    for (size_t i = 0; i < N; ++i)
        if (rows[i].name == text) {
            out = int32_t(i);
            return true;
        }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || size_t(value) >= N)
        return false;
    out = value;
    return true;
}

// Applies the row's member pointer to map, so the result points into map and is valid only while
// map lives. Null means that nothing gates the row or that there is no row, which differs from a
// switch holding 0.
const int* SwitchOf(const FeatureRow* row, const GameScenesMap& map) {
    return row && row->loginSwitch ? &(map.*(row->loginSwitch)) : nullptr;
}

}  // namespace

const FeatureRow* FeatureRowOf(SceneType type) {
    return RowOf(kScenes, int32_t(type));
}
const FeatureRow* FeatureRowOf(SceneCommonType type) {
    return RowOf(kCommons, int32_t(type));
}
const FeatureRow* FeatureRowOf(ExtendsSceneType type) {
    return RowOf(kExtendsRows, int32_t(type));
}

std::string SceneTypeName(SceneType type) {
    return NameOf(kScenes, int32_t(type));
}
std::string SceneCommonTypeName(SceneCommonType type) {
    return NameOf(kCommons, int32_t(type));
}
std::string ExtendsSceneTypeName(ExtendsSceneType type) {
    return NameOf(kExtendsRows, int32_t(type));
}

bool ParseSceneType(std::string_view text, SceneType& out) {
    int32_t v = 0;
    // Parse works on plain integers so that three enumerations can share it; the cast below is
    // reached only with an index inside the table. On failure out keeps its former value.
    if (!Parse(kScenes, text, v)) return false;
    out = SceneType(v);
    return true;
}

bool ParseSceneCommonType(std::string_view text, SceneCommonType& out) {
    int32_t v = 0;
    if (!Parse(kCommons, text, v)) return false;
    out = SceneCommonType(v);
    return true;
}

bool ParseExtendsSceneType(std::string_view text, ExtendsSceneType& out) {
    int32_t v = 0;
    if (!Parse(kExtendsRows, text, v)) return false;
    out = ExtendsSceneType(v);
    return true;
}

std::string PageName(SceneType type) {
    const FeatureRow* row = FeatureRowOf(type);
    return row ? std::string(row->pageName) : std::string();
}

std::string PageName(ExtendsSceneType type) {
    const FeatureRow* row = FeatureRowOf(type);
    return row ? std::string(row->pageName) : std::string();
}

// GameCode::None also comes from real rows, such as Toast, so it does not show that type is out of
// range.
GameCode GameCodeOf(SceneType type) {
    const FeatureRow* row = FeatureRowOf(type);
    return row ? row->gameCode : GameCode::None;
}

// BubbleBox gives the address of map.Openbox__bubble and Toast gives null; whether the switch is
// on is left to the caller.
const int* SceneSwitch(const GameScenesMap& map, SceneType type) {
    return SwitchOf(FeatureRowOf(type), map);
}

// NoviceTaskReward and LeaderboardView have no switch, so they give null just as an out-of-range
// value does.
const int* SceneSwitch(const GameScenesMap& map, ExtendsSceneType type) {
    return SwitchOf(FeatureRowOf(type), map);
}

}  // namespace sdk
