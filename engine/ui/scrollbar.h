// A scroll bar: a handle sliding along a track, its length showing how much of the content is seen.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

/// A value in [0, 1] set by dragging `handleRect` inside its parent (the sliding area).
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    const char* TypeName() const override { return "Scrollbar"; }

    /// Which end of the track a value of 0 is at.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    /// Handle length as a fraction of the track (0..1).
    float size = 0.2f;
    /// More than 1 snaps the value to that many evenly spaced steps.
    int numberOfSteps = 0;
    /// Fired with the new value whenever it changes by a drag, a page press or SetValue.
    WidgetEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// 0 for horizontal directions, 1 for vertical ones.
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    /// Drag in the sliding area's local coordinates; the pointer handlers call these.
    void PressAt(Vec2 areaLocal);
    void DragTo(Vec2 areaLocal);
    void Release() { dragging_ = false; }

    /// Places the handle for the current value and size.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    RectTransform* area() const;
    bool AreaPoint(const PointerEventData& e, Vec2& local) const;
    float value_ = 0;
    float drawnValue_ = -1, drawnSize_ = -1;
    bool dragging_ = false;
    Vec2 grabOffset_{};
};

}  // namespace engine::ui
