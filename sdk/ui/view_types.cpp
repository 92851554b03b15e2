/*
 * Translates the three kinds of view key to text and back. Each kind has a name table indexed by
 * the enumerator's value, and two shared templates do the lookup in either direction, so names and
 * numbers follow the same rules for all three. Page names come from a separate map.
 */
#include "sdk/ui/view_types.h"

#include <array>
#include <charconv>

#include "sdk/core/server/frame_const.h"

namespace sdk {

namespace {

// A name's position is its enumerator's value, so the order must match the enumeration and the
// size must grow with it. Too many names fail to compile, but too few leave empty entries at the
// end.
constexpr std::array<std::string_view, 16> kSceneNames = {
    "None",        "FloatBox", "BubbleBox", "PopupBox",   "OfflineBox", "SignIn", "Slot",   "Turntable",
    "ScratchCard", "Loading",  "Toast",     "Settlement", "Balance",    "Log",    "AdLoad", "Achievement"};
constexpr std::array<std::string_view, 4> kCommonNames = {"Withdraw", "CreditCard", "GuideView", "RateView"};
constexpr std::array<std::string_view, 10> kExtendsNames = {"None",
                                                            "InviteTask",
                                                            "DailyTask",
                                                            "DailyTaskGuide",
                                                            "NoviceTask",
                                                            "NoviceTaskReward",
                                                            "FriendPrize",
                                                            "FriendWithrawRecord",
                                                            "LeaderboardView",
                                                            "FriendActivityRule"};

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t value) {
    // The sign is tested before the cast, since a negative value would turn into a huge index. A
    // value outside the table, such as 99, comes back as "99".
    if (value >= 0 && size_t(value) < N) return std::string(names[size_t(value)]);
    return std::to_string(value);
}

// Names are tried first, by exact and case-sensitive match, then the whole text as a decimal
// number.
template <size_t N>
bool Parse(const std::array<std::string_view, N>& names, std::string_view text, int32_t& out) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text) {
            out = int32_t(i);
            return true;
        }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the digits is refused, as is a number beyond the table: with 16 names
    // "15" passes, while "16" and "3x" do not.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || size_t(value) >= N)
        return false;
    out = value;
    return true;
}

}  // namespace

std::string SceneTypeName(SceneType type) {
    return NameOf(kSceneNames, int32_t(type));
}
std::string SceneCommonTypeName(SceneCommonType type) {
    return NameOf(kCommonNames, int32_t(type));
}
std::string ExtendsSceneTypeName(ExtendsSceneType type) {
    return NameOf(kExtendsNames, int32_t(type));
}

bool ParseSceneType(std::string_view text, SceneType& out) {
    // Parsing into a local leaves the caller's value untouched on failure, which lets a prefab
    // reader keep its default.
    int32_t v = 0;
    if (!Parse(kSceneNames, text, v)) return false;
    out = SceneType(v);
    return true;
}

bool ParseSceneCommonType(std::string_view text, SceneCommonType& out) {
    int32_t v = 0;
    if (!Parse(kCommonNames, text, v)) return false;
    out = SceneCommonType(v);
    return true;
}

bool ParseExtendsSceneType(std::string_view text, ExtendsSceneType& out) {
    int32_t v = 0;
    if (!Parse(kExtendsNames, text, v)) return false;
    out = ExtendsSceneType(v);
    return true;
}

std::string PageName(SceneType type) {
    // Uses find because indexing with a missing key would insert an empty entry into the shared
    // map.
    auto it = FrameConst::gameStaticMap.find(type);
    return it == FrameConst::gameStaticMap.end() ? std::string() : it->second;
}

}  // namespace sdk
