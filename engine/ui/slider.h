// Slider: a value between a minimum and a maximum, shown by a fill and a handle and set by dragging.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

/// A draggable value; the fill's anchors (or a filled image's amount) follow it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    const char* TypeName() const override { return "Slider"; }

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Stretched from the start edge to the value inside its parent.
    RectTransform* fillRect = nullptr;
    /// Sits at the value inside its parent; dragging is measured in that parent.
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    /// Rounds the value to integers.
    bool wholeNumbers = false;
    /// Fired with the new value whenever it changes (drag, SetValue).
    WidgetEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value mapped to 0..1 between the bounds.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, t)); }
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    /// Places fill and handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateDrag(const PointerEventData& e);
    RectTransform* clickRect() const;
    float value_ = 0;
    float drawn_ = -1;
    Vec2 grabOffset_{};
};

}  // namespace engine::ui
