// The reward views' main button: an engine button that can scale while pressed and plays the
// cancel sound when it is a close button (held back within clickDuring of the last counted click).
#pragma once
#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace sdk {

/// Button with press scaling and the close sound.
class ButtonCustom : public engine::ui::Button {
public:
    const char* TypeName() const override { return "ButtonCustom"; }

    /// Scale the button while pressed (views switch it on for their main button).
    bool isOpenClickScale = false;
    engine::Vec2 pressScale{0.8f, 0.8f};
    /// Seconds of the press and release scaling.
    float scaleDuration = 0.2f;
    /// Seconds of real time since start-up of the last counted click.
    double perClickTime = 0;

    /// Minimum seconds between two counted clicks.
    float clickDuring() const { return _clickDuring; }
    void SetClickDuring(float seconds) { _clickDuring = seconds; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    float _clickDuring = 1.0f;
};

}  // namespace sdk
