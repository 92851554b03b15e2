#include "foundation/util/layer_tool.h"

#include "engine/core/game_object.h"

namespace foundation {
namespace {
void SetActiveTree(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (engine::Transform* c : go->transform()->children())
        if (c->gameObject()->activeSelf()) SetActiveTree(c->gameObject(), layer);
}
}  // namespace

void LayerTool::SetAllLayer(engine::GameObject* go, int layer) {
    if (!go || go->IsDestroyed()) return;
    // Only a tree that is itself active has active descendants.
    if (go->activeInHierarchy()) SetActiveTree(go, layer);
    go->SetLayer(layer);
}

}  // namespace foundation
