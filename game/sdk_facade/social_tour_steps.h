// What the screen tour needs of the social SDK screens (the invite task): whether they are up, how
// many friends they list, how to close them, and a second player for the empty list, so the tour
// stays outside the SDK.
#pragma once
#include <functional>
#include <string>

namespace social_tour_steps {

/// Whether the invite task is on show with its data.
bool InviteTaskShown();
/// Friends the shown invite task lists (0 when none is shown).
int InviteTaskFriends();
/// Closes the shown invite task.
void CloseInviteTask();
/// Logs in again as another desktop device for this run (an empty text: the stored device again);
/// done(true) once logged in, done(false) when the login failed.
void LoginAsDevice(const std::string& deviceId, std::function<void(bool)> done);

}  // namespace social_tour_steps
