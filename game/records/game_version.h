// The game's version string.
#pragma once

namespace game {

/// The game's version, shown by the diagnostics panel.
inline constexpr const char* kGameVersion = "1.0.0";

}  // namespace game
