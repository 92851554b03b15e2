// What the core asks of the layers above by feature type: show a feature's view without a listener
// (the log console, the rate prompt, the automatic popups after login). The module that owns the
// view registers the action; a type without one does nothing.
#pragma once
#include <functional>

#include "sdk/core/scene_types.h"

namespace sdk {

/// Show actions by feature type, registered by the feature modules.
class FeatureActions {
public:
    /// Registers (or, with an empty action, removes) the show action of a type.
    static void SetShow(SceneType type, std::function<void()> show);
    static void SetShow(SceneCommonType type, std::function<void()> show);
    /// Runs the show action of a type; false when none is registered.
    static bool Show(SceneType type);
    static bool Show(SceneCommonType type);
    /// Whether a type has a show action.
    static bool Has(SceneType type);
    /// Forgets every action (the process state reset; modules register theirs again).
    static void Clear();
};

}  // namespace sdk
