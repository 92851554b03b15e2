/*
 * Draws a textured sprite as one quad and fills the component's fields from prefab JSON. Draw
 * builds a local rectangle from the world size and the pivot, carries its corners through the
 * object's matrix and hands them on with the matching texture rectangle.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
    if (!sprite) return {};
    return {sprite->rect.width / pixelsPerUnit, sprite->rect.height / pixelsPerUnit};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Vec2 s = size();
    // The pivot is a fraction of the size: at 0.5 a sprite 2 units wide starts at x = -1.
    Vec2 o{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y};
    Affine2 m = transform()->localToWorldMatrix();
    Vec2 c[4] = {m.Apply(o), m.Apply({o.x, o.y + s.y}), m.Apply({o.x + s.x, o.y + s.y}),
                 m.Apply({o.x + s.x, o.y})};
    const Texture& t = *sprite->texture;
    Rect uv{sprite->rect.x / t.width(), sprite->rect.y / t.height(), sprite->rect.width / t.width(),
            sprite->rect.height / t.height()};
    // A flip starts at the far edge and runs backwards: x 0.25, width 0.5 becomes x 0.75, width
    // -0.5.
    if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    ctx.Quad(&t, c, uv, color);
}

void RegisterRenderComponents() {
    RegisterComponent<SpriteRenderer>(
        "SpriteRenderer", [](SpriteRenderer& r, const nlohmann::json& j, PrefabContext&) {
            if (auto p = json_read::String(j, "sprite"); !p.empty()) r.sprite = Resources::LoadSprite(p);
            // Without a JSON value, color and pixelsPerUnit keep what the component already holds.
            r.color = json_read::Colour(j, "color", r.color);
            r.pixelsPerUnit = json_read::Float(j, "pixelsPerUnit", r.pixelsPerUnit);
            r.flipX = json_read::Bool(j, "flipX", false);
            r.flipY = json_read::Bool(j, "flipY", false);
            r.sortingOrder = json_read::Int(j, "sortingOrder", 0);
            if (auto l = json_read::String(j, "sortingLayer"); !l.empty()) r.SetSortingLayerName(l);
        });
}

}  // namespace engine
