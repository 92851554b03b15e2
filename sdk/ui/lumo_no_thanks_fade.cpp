/*
 * Fades a graphic from transparent to opaque white with a delayed half-second tween.
 */
#include "sdk/ui/lumo_no_thanks_fade.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/graphic.h"

namespace sdk {

void LumoNoThanksFade::Start() {
    if (!image) image = gameObject()->GetComponent<engine::ui::Graphic>();
    if (!image) return;
    engine::ui::Graphic* g = image;
    g->color = engine::Color{1, 1, 1, 0};
    engine::Tweens::To([g] { return g->color; }, [g](engine::Color c) { g->color = c; },
                       engine::Color{1, 1, 1, 1}, 0.5f)
        .SetTarget(g)
        .SetDelay(float(noThankDelayTime));
}

void LumoNoThanksFade::OnDisable() {
    // The tween's callbacks hold a bare pointer to the graphic, so it is killed here, found by the
    // target set in Start.
    if (image) engine::DOKill(image);
}

}  // namespace sdk
