// Says no to the SDK's popups as a player would, for the testers' tools: the topmost screen that
// covers the game gets a tap on its no-thanks, close or skip button (an advertisement once it has
// ended), so a bot or the screen tour never stalls under a reward box.
#pragma once

/// Taps the way out of the topmost covering SDK screen (at most one tap every few frames).
/// Returns true while such a screen is up: the caller waits rather than tapping the game.
bool CloseSdkPopups();
