// The feature registry: how each feature is opened and taken off the screen. Every feature module
// registers its operations once when installed; a feature without a registration is not built
// and answers as closed.
#pragma once
#include <functional>

#include "sdk/core/scene_types.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// A feature's operations; an empty one is skipped.
struct FeatureOps {
    std::function<void(ListenerPtr)> open;  // shows the feature (its model checks its own rules)
    std::function<void()> remove;           // takes what is on screen away (game over)
};

/// Feature operations by type.
class FeatureRegistry {
public:
    /// Registers a feature's operations (again: replaces them). A reward feature's open also becomes
    /// the core's show action of its type (opened without a listener).
    static void Register(SceneType type, FeatureOps ops);
    static void Register(SceneCommonType type, FeatureOps ops);
    static void Register(ExtendsSceneType type, FeatureOps ops);
    /// Whether a feature is registered.
    static bool Has(SceneType type);
    static bool Has(SceneCommonType type);
    static bool Has(ExtendsSceneType type);
    /// Opens a registered feature; false when it has no open operation.
    static bool Open(SceneType type, ListenerPtr listener);
    static bool Open(SceneCommonType type, ListenerPtr listener);
    static bool Open(ExtendsSceneType type, ListenerPtr listener);
    /// Removes a registered feature's view; false when it has no remove operation.
    static bool Remove(SceneType type);
    /// Forgets every registration (the process state reset; modules register again).
    static void Clear();
};

}  // namespace sdk
