// The sign-in feature's module: its view component for prefabs, its open operation and its automatic
// opening after login.
#pragma once
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Registers LumoSignInView with the prefab loader, the registry's open operation, the login's
/// automatic opening and the model's reset.
void InstallSignInModule();
/// The game's way in: opens the calendar when the server has it switched on.
void OpenSignIn(ListenerPtr listener);

}  // namespace sdk
