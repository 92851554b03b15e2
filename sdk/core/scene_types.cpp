/*
 * Maps a game code to its name through a table whose order must match the GameCode values.
 */
#include "sdk/core/scene_types.h"

#include <array>

namespace sdk {

namespace {

// Indexed by value.
constexpr std::array<std::string_view, 11> kGameCodeNames = {
    "None",           "Checkin",          "LuckyWheel",      "LuckyScratch",
    "Slot",           "Openbox__offline", "Openbox__bubble", "Openbox__popup",
    "Openbox__float", "Balance",          "Achievement"};

}  // namespace

std::string_view GameCodeName(GameCode code) {
    const auto value = size_t(int32_t(code));
    // Codes outside the table, such as -1 or 11, give "None"; 7 gives "Openbox__popup".
    return int32_t(code) >= 0 && value < kGameCodeNames.size() ? kGameCodeNames[value] : "None";
}

}  // namespace sdk
