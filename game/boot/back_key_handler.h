// The game's back key: an open SDK view closes first, then play pauses, else the game ends.
#pragma once

namespace game {

/// One back key press: closes the top SDK view if one is open, else opens the pause popup during
/// play, else asks the engine to quit (on Android SDL then finishes the activity).
void HandleBackKey();
/// Makes HandleBackKey the engine's back key handler.
void InstallBackKeyHandler();

}  // namespace game
