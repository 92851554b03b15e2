// What the screen tour needs of the games of chance (the prize wheel, the scratch card): the wheel's
// spin button and state, the screens of a day whose plays are used up, and the limit toast, so the
// tour stays outside the SDK.
#pragma once

namespace engine {
class Component;
}

namespace games_tour_steps {

/// The shown wheel's spin button, or null.
engine::Component* WheelSpinButton();
/// Whether the shown wheel is turning.
bool WheelSpinning();
/// Whether the wheel is shown, at rest and not waiting for anything.
bool WheelIdle();
/// Shows the shown wheel as on a day whose spins are all used; false when no wheel is shown.
bool ShowWheelAtDailyLimit();
/// Shows the shown scratch card as on a day whose cards are all used; false when none is shown.
bool ShowScratchCardAtDailyLimit();
/// Whether a toast is showing (from its first frame until it has faded out).
bool ToastRunning();
/// Whether a toast is in full view: faded in and not yet fading out.
bool ToastInFullView();

}  // namespace games_tour_steps
