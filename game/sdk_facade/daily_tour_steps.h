// What the screen tour needs of the daily SDK screens (sign-in, offline box, settlement): their
// buttons to tap and the states it photographs, so the tour stays outside the SDK.
#pragma once
#include "game/sdk_facade/reward_types.h"

namespace engine {
class Component;
}

namespace daily_tour_steps {

/// Whether the SDK shows the view of a scene type.
bool IsShown(SceneType type);
/// Takes the settlement off the screen.
void CloseSettlement();
/// The shown calendar's claim button, or null.
engine::Component* SignInClaimButton();
/// Shows the shown calendar at its seventh day, today open; false when no calendar is shown.
bool ShowSignInDay7();
/// Closes the shown calendar.
void CloseSignIn();
/// The closed gift button of the shown offline box's gift index, or null.
engine::Component* OfflineGiftButton(int index);
/// Pauses and resumes the app as if it had been away for seconds.
void SimulatePause(double seconds);

}  // namespace daily_tour_steps
