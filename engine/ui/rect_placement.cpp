#include "engine/ui/rect_placement.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

Placement PlaceChild(const Transform& t, const Placement& parent) {
    Placement p;
    auto* rt = FastCast<RectTransform>(const_cast<Transform*>(&t));
    Vec2 local;
    if (!rt) {
        local = t.localPosition();
    } else {
        // Same rules as RectTransform::size() and localPosition(), from the known parent rect.
        // A parent without a rect has an empty placement rect, as RectTransform::ParentRect() says.
        const Rect& pr2 = parent.rect;
        Vec2 size{pr2.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                  pr2.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        p.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        Vec2 a{Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x),
               Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y)};
        local = Vec2{pr2.x + pr2.width * a.x, pr2.y + pr2.height * a.y} + rt->anchoredPosition;
    }
    Affine2 m = Affine2::TRS(local, t.localRotation(), t.localScale());
    p.localToWorld = t.parent() ? parent.localToWorld * m : m;
    return p;
}

Placement PlaceFromRoot(const Transform& t) {
    if (!t.parent()) return PlaceChild(t, {});
    return PlaceChild(t, PlaceFromRoot(*t.parent()));
}

}  // namespace engine::ui
