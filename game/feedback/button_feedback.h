// Small button companions: a tap sound, and a press that shrinks the button a little.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

/// Plays "Sounds/tap" on each click of its object.
class ButtonAudio : public engine::Component {
public:
    const char* TypeName() const override { return "ButtonAudio"; }

protected:
    void Start() override;
};

/// Scales the object to pressScale while pressed and back to normalScale on release.
class ButtonEventScale : public engine::Component {
public:
    const char* TypeName() const override { return "ButtonEventScale"; }
    engine::Vec2 pressScale{0.9f, 0.9f};
    engine::Vec2 normalScale{1, 1};
    float duration = 0.2f;

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Registers the button companions with the prefab loader.
void RegisterButtonFeedbackComponents();
