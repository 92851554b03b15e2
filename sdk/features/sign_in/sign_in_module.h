// The sign-in feature's registration: its view component for prefabs and its automatic opening
// after login.
#pragma once
#include "sdk/features/framework/sdk_view_life_listener.h"

namespace sdk {

/// Registers LumoSignInView with the prefab loader and the login's automatic opening.
void RegisterSignInFeature();
/// The game's way in: opens the calendar when the server has it switched on.
void OpenSignIn(ListenerPtr listener);

}  // namespace sdk
