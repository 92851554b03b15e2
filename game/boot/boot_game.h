// Brings the game up in an empty scene: camera, canvas, event system, the game root and the
// sound player, then the loading screen or the play screen of the current level.
#pragma once

namespace game {

/// Tester switches of the desktop build.
struct BootOptions {
    /// 1-based level to start at; 0 keeps the stored progress.
    int startLevel = 0;
    /// Runs in audit mode (coin counters hidden).
    bool audit = false;
    /// Logs in to the reward SDK first (as the loading screen does) and shows the play screen when
    /// the login has answered, or after loginTimeout seconds; the answer sets audit mode unless `audit`
    /// forces it.
    bool login = false;
    float loginTimeout = 4;
    /// Starts at the loading screen, which logs in and hands over to the main menu (login and
    /// loginTimeout are then unused).
    bool loadingScreen = false;
};

/// Registers every component type the game's prefabs use (engine, foundation, texts, game); once.
void RegisterGameComponents();
/// Builds the scene and starts the play screen; false (logged) when a part could not be built.
bool BootGame(const BootOptions& options = {});

}  // namespace game
