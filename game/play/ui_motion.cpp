/*
 * Drives panel, banner and ring motion with tweens that start in OnEnable and are killed in
 * OnDisable, so switching an object off and on replays its motion. The start state is written
 * before the tweens, because the last run left its end values behind. Tweens are tagged with a
 * target, the transform or the canvas group, and OnDisable finds them by that target.
 * RegisterMotionComponents lets prefabs override the default timings and scales.
 */
#include "game/play/ui_motion.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

void FadeGroup(engine::ui::CanvasGroup* group, float to, float seconds) {
    if (!group) return;
    // The tween may run after the group is gone; the Ref turns its writes into no-ops.
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    engine::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                       [ref](float a) {
                           if (ref) ref->alpha = a;
                       },
                       to, seconds)
        .SetTarget(group);
}

void PanelPop::OnEnable() {
    transform()->SetLocalScale(startScale);
    engine::DOScale(transform(), 1.0f, duration).SetEase(engine::Ease::OutBack);
    if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = 0;
        // The fade takes 80% of the scale time, 0.176 s of the default 0.22, so the panel is
        // opaque before it settles.
        FadeGroup(group, 1, duration * 0.8f);
    }
}

void PanelPop::OnDisable() {
    engine::DOKill(transform(), true);
    if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) engine::DOKill(group, true);
}

void PraiseBanner::OnEnable() {
    transform()->SetLocalScale(0.3f);
    auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (group) group->alpha = 1;
    engine::Ref<PraiseBanner> self(this);
    // Runs 0.28 s in, 0.55 s hold by default and 0.3 s out, 1.13 s in all; the fade joins the last
    // growth step rather than following it.
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::DOScale(transform(), 1.0f, 0.28f).SetEase(engine::Ease::OutBack));
    seq.AppendInterval(hold);
    seq.Append(engine::DOScale(transform(), 1.25f, 0.3f).SetEase(engine::Ease::InQuad));
    if (group) {
        engine::Ref<engine::ui::CanvasGroup> g(group);
        seq.Join(engine::Tweens::Float(1, 0, 0.3f, [g](float a) {
            if (g) g->alpha = a;
        }));
    }
    seq.AppendCallback([self] {
        if (self) self->gameObject()->SetActive(false);
    });
    // OnDisable kills by this target, so an early switch-off also drops the final callback.
    seq.SetTarget(transform());
}

void PraiseBanner::OnDisable() {
    engine::DOKill(transform());
}

void PopRing::OnEnable() {
    transform()->SetLocalScale(0.45f);
    engine::DOScale(transform(), endScale, duration).SetEase(engine::Ease::OutCubic);
    if (auto* g = gameObject()->GetComponent<engine::ui::Graphic>()) {
        engine::Ref<engine::ui::Graphic> ref(g);
        engine::Color c = g->color;
        c.a = 0.9f;
        g->color = c;
        // Tagged with the transform, not the graphic, so that the one kill in OnDisable stops both
        // scale and fade.
        engine::Tweens::Float(0.9f, 0, duration, [ref](float a) {
            if (ref) ref->color.a = a;
        }).SetTarget(transform());
    }
}

void PopRing::OnDisable() {
    engine::DOKill(transform());
}

void RegisterMotionComponents() {
    using nlohmann::json;
    using namespace engine::json_read;
    engine::RegisterComponent<PanelPop>("PanelPop", [](PanelPop& p, const json& j, engine::PrefabContext&) {
        p.startScale = Float(j, "startScale", p.startScale);
        p.duration = Float(j, "duration", p.duration);
    });
    engine::RegisterComponent<PraiseBanner>(
        "PraiseBanner",
        [](PraiseBanner& p, const json& j, engine::PrefabContext&) { p.hold = Float(j, "hold", p.hold); });
    engine::RegisterComponent<PopRing>("PopRing", [](PopRing& p, const json& j, engine::PrefabContext&) {
        p.duration = Float(j, "duration", p.duration);
        p.endScale = Float(j, "endScale", p.endScale);
    });
}
