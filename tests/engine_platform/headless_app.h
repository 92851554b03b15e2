// The application these tests drive: headless, no pixels, the stepped clock.
#pragma once
#include "engine/platform/application.h"

/// Options for an application that only pumps events and runs frames.
inline engine::AppOptions QuietHeadless() {
    engine::AppOptions options;
    options.headless = true;
    options.headlessPixels = false;
    options.steppedClock = true;
    return options;
}
