// Puts an object tree on one drawing layer.
#pragma once

namespace engine {
class GameObject;
}

namespace foundation {

/// Layer helpers.
class LayerTool {
public:
    /// Sets layer on go and every active descendant; a missing object is ignored.
    static void SetAllLayer(engine::GameObject* go, int layer);
};

}  // namespace foundation
