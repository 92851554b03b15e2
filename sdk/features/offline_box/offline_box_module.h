// The offline box's module: its view components, the login's automatic opening, and the
// pause watch that offers the box when the app comes back from a long enough pause (a minimised
// desktop window, an Android app sent to the background).
#pragma once
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Setting (tester flag): at each start, once logged in, the app acts as if it had just come back
/// from a pause of this many seconds.
constexpr const char* kSimulatedPauseKey = "sdk_desktop_pause_seconds";

/// Registers LumoOfflineBoxView and GiftItem, the registry's open operation, the login's automatic
/// opening, the model's reset and (when an engine runs) the pause watch.
void InstallOfflineBoxModule();
/// Creates the persistent pause watch object unless one exists.
void WatchPausesForOfflineBox();
/// The game's way in: opens the box when the server has it on and the player was away long enough.
void OpenOfflineBox(ListenerPtr listener);
/// The facade's way in: asks the server at once, without the switch and time-away checks.
void AutoShowOfflineBox(ListenerPtr listener);
/// Pauses and resumes the app as if it had been away for seconds (the tester flag, tests).
void SimulatePause(double seconds);

}  // namespace sdk
