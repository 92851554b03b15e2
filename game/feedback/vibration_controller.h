// A haptics component scene objects may bind: a light impact when its switch is on.
#pragma once
#include "engine/core/component.h"

/// Light-impact haptics; the last one created is `instance`.
class VibrationController : public engine::Component {
public:
    const char* TypeName() const override { return "VibrationController"; }
    static VibrationController* instance;

    bool vibrate() const { return vibrate_; }
    void SetVibrate(bool on) { vibrate_ = on; }
    /// The light-impact pattern, when vibrate is set.
    void Impact();

    /// Length and strength of the light impact.
    static constexpr int kLightImpactMs = 10;
    static constexpr int kLightImpactAmplitude = 40;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool vibrate_ = true;
};
