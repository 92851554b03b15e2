// A sprite drawn in world space (backgrounds, characters outside the UI).
#pragma once
#include <memory>

#include "engine/render/renderer.h"

namespace engine {

/// Draws a sprite centred on its pivot at the object's transform; pixelsPerUnit sets its world size.
class SpriteRenderer : public Renderer {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    float pixelsPerUnit = 100;
    bool flipX = false, flipY = false;
    /// World size of the drawn sprite.
    Vec2 size() const;
    void Draw(DrawContext& ctx) override;
};

/// Registers the render components with the prefab loader.
void RegisterRenderComponents();

}  // namespace engine
