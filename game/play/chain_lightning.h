// One lightning line of the same-colour item: stretched between two end points, its moving end
// travelling to the next bubble a little each frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
}
}  // namespace engine

/// The line of "Prefabs/Particle/lighting".
class ChainLightning : public engine::Component {
public:
    const char* TypeName() const override { return "ChainLightning"; }
    engine::RectTransform* point1 = nullptr;  // fixed end
    engine::RectTransform* point2 = nullptr;  // moving end
    engine::ui::Image* image = nullptr;       // stretched between the ends
    engine::Vec2 nextPoint{};                 // where point2 travels to (world)
    bool isDone = false;                      // point2 has arrived
    float maxDistanceDelta = 0.05f;           // world units point2 moves per frame

protected:
    void Update() override;
    void OnDestroy() override;
};

/// Registers ChainLightning with the prefab loader.
void RegisterItemComponents();
