#include "engine/ui/raw_image.h"

#include "engine/core/transform.h"

namespace engine::ui {

void RawImage::OnPopulateMesh(UiMesh& mesh) {
    auto* rt = rectTransform();
    if (!rt) return;
    // uvRect counts y up from the bottom; device uv counts down from the top.
    Rect uv{uvRect.x, 1 - uvRect.yMax(), uvRect.width, uvRect.height};
    mesh.AddRect(LocalRect(), uv, color);
}

void RawImage::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !texture) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

}  // namespace engine::ui
