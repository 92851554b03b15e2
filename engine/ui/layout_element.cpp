/*
 * Requests a rebuild for the element's own rect, if it has one.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/transform.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
