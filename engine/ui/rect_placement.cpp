#include "engine/ui/rect_placement.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

Placement PlaceChild(const Transform& t, const Placement&) {
    // Transforms cache their rect and world matrix; the walk only reads them.
    auto* rt = FastCast<RectTransform>(const_cast<Transform*>(&t));
    return {rt ? rt->rect() : Rect{}, t.localToWorldMatrix()};
}

Placement PlaceFromRoot(const Transform& t) {
    return PlaceChild(t, {});
}

}  // namespace engine::ui
