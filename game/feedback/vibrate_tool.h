// Vibration for the game: a pulse of a given length (callers check the vibration switch first).
#pragma once

/// Static vibration helper.
class VibrateTool {
public:
    /// Vibrates for duration milliseconds (Apple platforms give their standard short pulse).
    static void Vibrate(int duration);
    // Durations the game uses.
    static constexpr int kTapPop = 25;
    static constexpr int kBombOrSame = 200;
    static constexpr int kAllClear = 800;
};
