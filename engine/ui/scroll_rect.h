// A scroll view: a content rectangle dragged inside a viewport, with elastic or clamped edges,
// inertia and scroll bars.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/widget_event.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Scrollbar;

/// Moves `content` inside `viewport` (or its own rectangle) when dragged.
class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    const char* TypeName() const override { return "ScrollRect"; }

    /// What happens when the content is moved past the viewport's edges.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back after an elastic overshoot.
    float elasticity = 0.1f;
    /// Keeps moving after a drag ends, slowing by decelerationRate per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Content units per wheel notch.
    float scrollSensitivity = 1;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    /// Fired with normalizedPosition whenever the content or the viewport moves.
    WidgetEvent<Vec2> onValueChanged;

    /// Content velocity in units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }

    /// 0 at the left/bottom end of the content, 1 at the right/top end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    /// Stops any movement (inertia or elastic return) at once.
    void StopMovement() { velocity_ = {}; }

    /// Pointer interaction in the viewport's local coordinates; the event handlers call these.
    void BeginDragAt(Vec2 viewLocalCursor);
    void DragTo(Vec2 viewLocalCursor);
    void EndDrag();
    void OnInitializePotentialDrag(PointerEventData& e) override {
        (void)e;
        velocity_ = {};
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override { Scroll(e.scrollDelta); }

    /// A wheel movement (y up scrolls the content down, as a wheel turned away from the user).
    void Scroll(Vec2 wheelDelta);

    /// The viewport rectangle actually used.
    RectTransform* viewRect() const;
    /// Bounds of the content in viewport space, grown to the viewport where smaller.
    Rect contentBounds() const { return contentBounds_; }
    Rect viewBounds() const { return viewBounds_; }

    /// One frame of movement with an explicit delta (LateUpdate passes the unscaled frame time).
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Step(UnscaledDelta()); }

private:
    bool ViewPoint(const PointerEventData& e, Vec2& local) const;
    bool DraggedByAnotherPointer(const PointerEventData& e) const;
    static float UnscaledDelta();
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars();
    void OnScrollbarChanged(int axis, float value);
    void UpdatePrevData();

    Vec2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = 0;  // the pointer whose drag moves the content; other fingers are ignored
    bool scrolling_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Rect viewBounds_{}, contentBounds_{};
    Rect prevViewBounds_{}, prevContentBounds_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    Ref<Scrollbar> boundHorizontal_, boundVertical_;
    ListenerToken horizontalToken_, verticalToken_;
    bool updatingScrollbars_ = false;
};

}  // namespace engine::ui
