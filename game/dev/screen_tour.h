// A scripted tour of the game's screens for testers: it plays by taps and writes a screenshot of
// each screen (level start, a pop, the win panel, the pause popup, the revival panel, the restart
// popup, the settings panel, the diagnostics panel) into a folder, then quits.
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

protected:
    void Start() override;
};
