// A scripted tour of the game's screens for testers: from the loading screen it plays by taps as a
// player would (saying no to SDK popups it did not ask for), opens the reward boxes, claims one, and
// writes `<screen>.png` of every screen into a folder. It quits with 0 when every screen was shot, and
// with 1 and a log line naming the screen it could not reach otherwise.
#pragma once
#include <string>

#include "engine/core/component.h"

/// The tour; runs as a coroutine on its own object.
class ScreenTour : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenTour"; }
    /// Starts the tour writing into folder (created when missing).
    static ScreenTour* Launch(const std::string& folder);

    std::string folder;
    /// What the process returns once the tour has quit: 0 when every screen was shot, 1 otherwise
    /// (also when the app quit before the tour ended).
    static inline int exitCode = 1;

protected:
    void Start() override;
};
