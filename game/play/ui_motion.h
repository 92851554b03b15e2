// Motion for UI pieces so that nothing jumps: panels scale in, praise banners pop and fade, pop
// bursts ring out.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

/// On enable: scales from startScale to 1 with a small overshoot (and fades in a canvas group).
class PanelPop : public engine::Component {
public:
    const char* TypeName() const override { return "PanelPop"; }
    float startScale = 0.85f;
    float duration = 0.22f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A praise banner ("Good", "Great", "Excellent"): pops in, holds, fades out and deactivates.
class PraiseBanner : public engine::Component {
public:
    const char* TypeName() const override { return "PraiseBanner"; }
    float hold = 0.55f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A ring that grows and fades where a bubble popped (the pooled burst); tinted per play.
class PopRing : public engine::Component {
public:
    const char* TypeName() const override { return "PopRing"; }
    float duration = 0.4f;
    float endScale = 1.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades a canvas group's alpha to `to` in `seconds` (the tween dies with the group).
void FadeGroup(engine::ui::CanvasGroup* group, float to, float seconds);

/// Registers the motion components with the prefab loader.
void RegisterMotionComponents();
