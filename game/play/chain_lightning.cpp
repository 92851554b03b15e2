/*
 * Stretches a line between two end points and carries the second to nextPoint by a fixed step per
 * frame, not per second. Each update lays the line out from the ends as they stand and then moves
 * point2, so the picture follows one step behind. Nothing here clears isDone, so code that sets a
 * new nextPoint must reset it to wait for the next arrival.
 */
#include "game/play/chain_lightning.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/ui/image.h"

void ChainLightning::Update() {
    if (!point1 || !point2) return;
    engine::Vec2 a = point1->position(), b = point2->position();
    float dx = a.x - b.x, dy = a.y - b.y;
    transform()->SetLocalRotation(std::atan2(dy, dx) * 57.29578f);
    if (image) {
        // sizeDelta is in canvas units, so the length comes from the anchored positions, while
        // angle and midpoint use world ones.
        engine::Vec2 pa = point1->anchoredPosition, pb = point2->anchoredPosition;
        float length = std::hypot(pa.x - pb.x, pa.y - pb.y);
        image->rectTransform()->sizeDelta = {length, 64};
    }
    transform()->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    float mx = nextPoint.x - b.x, my = nextPoint.y - b.y;
    float distance = std::hypot(mx, my);
    // The last step lands exactly on the target: at 0.05 per frame a distance of 0.12 shrinks to
    // 0.07, 0.02, then 0.
    if (distance <= maxDistanceDelta || distance == 0) {
        point2->SetPosition(nextPoint);
    } else {
        float k = maxDistanceDelta / distance;
        point2->SetPosition({b.x + mx * k, b.y + my * k});
    }
    engine::Vec2 p = point2->position();
    if (std::hypot(nextPoint.x - p.x, nextPoint.y - p.y) < 0.01f) isDone = true;
}

void ChainLightning::OnDestroy() {
    // The ends were moved out from under the line; they go with it.
    if (point1) engine::Destroy(point1->gameObject());
    if (point2) engine::Destroy(point2->gameObject());
}

void RegisterItemComponents() {
    using nlohmann::json;
    engine::RegisterComponent<ChainLightning>(
        "ChainLightning", [](ChainLightning& c, const json& j, engine::PrefabContext& ctx) {
            if (auto it = j.find("point1"); it != j.end()) ctx.Ref(*it, c.point1);
            if (auto it = j.find("point2"); it != j.end()) ctx.Ref(*it, c.point2);
            if (auto it = j.find("image"); it != j.end()) ctx.Ref(*it, c.image);
            if (auto it = j.find("maxDistanceDelta"); it != j.end()) c.maxDistanceDelta = it->get<float>();
        });
}
