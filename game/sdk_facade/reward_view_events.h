// Who hears that a reward view the facade opened has closed (the achievement bar fills from some).
// The listener sets itself and clears itself when it goes.
#pragma once
#include <functional>

#include "game/sdk_facade/reward_types.h"

/// Closing of the facade's reward views.
struct RewardViewEvents {
    /// Called with the scene type once its view is destroyed; empty: nobody listens.
    static inline std::function<void(SceneType)> closed;
};
