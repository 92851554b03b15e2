/*
 * Answers what the canvas groups at and above an object add up to. The three queries share one
 * upward walk and differ in what they gather: alpha multiplies along the whole way, while the two
 * flags stop at the first false.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {
// Calls f on every enabled group from go upwards until one ignores its parents; f returns false to stop.
template <class F>
void WalkGroups(const GameObject* go, F f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            // Ends the walk only after this object's remaining groups, so component order doesn't
            // matter.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaInHierarchy(const GameObject* go) {
    float a = 1;
    WalkGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject* go) {
    bool on = true;
    // The assignment is intended: its value is also the answer to whether to go on.
    WalkGroups(go, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine::ui
