/*
 * Moves a content rectangle inside a view from drags, wheel input, scroll bars and its own
 * velocity. Drag and wheel handlers place the content at once, while Step, run from LateUpdate,
 * adds spring and inertia, measures drag speed and reports changes. Edge decisions rest on
 * viewBounds_ and contentBounds_, both in view space, so UpdateBounds has to run before
 * CalculateOffset or any position arithmetic. Scroll bars feed back through OnScrollbarChanged,
 * and updatingScrollbars_ breaks that loop.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scrollbar.h"

namespace engine::ui {
namespace {

// Critically damped spring towards target (the classic closed-form approximation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        // out already equals target, so this sets the velocity to 0. It needs a non-zero dt, which
        // Step checks before calling.
        velocity = (out - target) / dt;
    }
    return out;
}

// How far an over-stretched drag really moves: it resists more the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching > 0 ? 1.0f : -1.0f;
    // Approaches viewSize but never reaches it: 100 units of stretch on a 100-unit view give (1 -
    // 1 / 1.55) * 100, about 35.5. The sign follows the stretch.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// Returns a reference so that callers can write to the chosen axis as well as read it.
float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

float ScrollRect::UnscaledDelta() {
    return Time::unscaledDeltaTime();
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport : rectTransform();
}

void ScrollRect::OnEnable() {
    // The bars are remembered here so that OnDisable removes the listeners from the same objects,
    // even if the public fields were changed meanwhile. A bar assigned while enabled is not picked
    // up until the next OnEnable.
    boundHorizontal_ = horizontalScrollbar;
    boundVertical_ = verticalScrollbar;
    if (boundHorizontal_)
        horizontalToken_ =
            boundHorizontal_->onValueChanged.AddListener([this](float v) { OnScrollbarChanged(0, v); });
    if (boundVertical_)
        verticalToken_ =
            boundVertical_->onValueChanged.AddListener([this](float v) { OnScrollbarChanged(1, v); });
    // Makes the next Step bring the scroll bars up to date without firing onValueChanged.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    if (boundHorizontal_) boundHorizontal_->onValueChanged.RemoveListener(horizontalToken_);
    if (boundVertical_) boundVertical_->onValueChanged.RemoveListener(verticalToken_);
    boundHorizontal_.reset();
    boundVertical_.reset();
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in viewport space, as an axis-aligned box.
    Vec2 corners[4];
    content->GetWorldCorners(corners);
    Affine2 toView = view->worldToLocalMatrix();
    // Starts with an inverted box, so the first corner replaces both limits.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (Vec2 c : corners) {
        Vec2 p = toView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect b{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vec2 pivot = content->pivot;
    // For a 100-unit view and 60-unit content the excess is 40: a pivot of 0.5 moves the left edge
    // out by 20, and a pivot of 0 leaves it in place and grows the box to the right only.
    float excessX = viewBounds_.width - b.width;
    if (excessX > 0) {
        b.x -= excessX * pivot.x;
        b.width = viewBounds_.width;
    }
    float excessY = viewBounds_.height - b.height;
    if (excessY > 0) {
        b.y -= excessY * pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// Returns the correction that closes the gap left at an edge if the content moved by delta;
// nothing is moved here. With a view of 0..100 and content of 0..300, a delta of 20 puts the left
// edge at 20, so the result is -20. Since UpdateBounds grows small content to the view, an axis
// can have a gap at one end only. The small tolerance keeps rounding from counting as a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float min = contentBounds_.x + delta.x, max = contentBounds_.xMax() + delta.x;
        float minOffset = viewBounds_.x - min, maxOffset = viewBounds_.xMax() - max;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float min = contentBounds_.y + delta.y, max = contentBounds_.yMax() + delta.y;
        float minOffset = viewBounds_.y - min, maxOffset = viewBounds_.yMax() - max;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    if (!content) return;
    // A locked axis keeps its current position, whatever the caller computed for it.
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    if (p != content->anchoredPosition) {
        content->anchoredPosition = p;
        // Callers go on to use the bounds in the same frame, so they must match the new position.
        UpdateBounds();
    }
}

void ScrollRect::BeginDragAt(Vec2 cursor) {
    if (!content || !isActiveAndEnabled()) return;
    UpdateBounds();
    pointerStart_ = cursor;
    // DragTo works from this fixed start rather than from the last position, so rubber-band
    // resistance does not build up from one event to the next.
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::DragTo(Vec2 cursor) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    UpdateBounds();
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    // The bounds were measured with the content at its current position, so the movement passed in
    // is relative to that and not to the drag start.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content back on the edge; this lets part of the overshoot
        // through again. Pulled 100 past the edge of a 100-unit view, offset is -100 and the
        // content ends about 35.5 past it. Clamped movement skips this and stays on the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::EndDrag() {
    dragging_ = false;
}

// Measures the cursor in the view rather than in the content, whose own coordinates shift under
// the pointer as it is dragged.
bool ScrollRect::ViewPoint(const PointerEventData& e, Vec2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                    e.pressEventCamera(), local);
}

bool ScrollRect::DraggedByAnotherPointer(const PointerEventData& e) const {
    // Without an event system the other pointer cannot be looked up, so the new drag is allowed to
    // take over.
    if (!dragging_ || e.pointerId == dragPointer_ || !e.eventSystem) return false;
    // A drag whose pointer the event system dropped (it was switched off) no longer counts.
    const PointerEventData* other = e.eventSystem->GetPointerData(dragPointer_);
    return other && other->dragging && other->pointerDrag == gameObject();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // A second finger would restart the drag from where it is: the content would jump.
    if (DraggedByAnotherPointer(e)) return;
    Vec2 local;
    if (!ViewPoint(e, local)) return;
    BeginDragAt(local);
    // OnDrag and OnEndDrag compare against this id, so lifting a different finger does not end the
    // drag.
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (e.pointerId == dragPointer_ && ViewPoint(e, local)) DragTo(local);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) EndDrag();
}

void ScrollRect::Scroll(Vec2 wheel) {
    if (!content || !isActiveAndEnabled()) return;
    UpdateBounds();
    Vec2 delta{wheel.x, -wheel.y};
    // A one-axis view takes the dominant wheel axis.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (dragging_) scrolling_ = true;
    Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Only clamped content is held at the edge here. Elastic content may go past it, and Step
    // springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::Step(float dt) {
    if (!content) return;
    // Content changed this frame (items added) is laid out first, so the edges are the new ones.
    if (LayoutRebuilder::pendingCount() > 0) LayoutRebuilder::RebuildPending();
    UpdateBounds();
    // With no movement passed in, this is how far the content is out of place right now.
    Vec2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = v;
                float smooth = scrolling_ ? std::min(elasticity, 0.05f) : elasticity;
                float cur = Axis(content->anchoredPosition, axis);
                // The target is the current position plus the correction, which is the edge
                // itself. The spring carries on from the existing velocity, so a fling that passes
                // the edge slows and returns without a jump.
                Axis(position, axis) = SmoothDamp(cur, cur + Axis(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // Raising the rate to the power dt makes slowing independent of frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second, whether in one step or in
                // two half-second steps through about 367.
                v *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero, so slow movement is cut off here to let
                // the content come to rest.
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 o = CalculateOffset(position - content->anchoredPosition);
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Gives the release speed that inertia continues with. It has to run before UpdatePrevData
        // overwrites prevPosition_. The blend smooths uneven pointer input: a dt of 0.016 takes
        // 16% of the new measurement, and 0.1 or more takes all of it.
        Vec2 measured = (content->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    // Compares bounds as well as position, so resizing the view or the content also refreshes the
    // bars and notifies listeners.
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition != prevPosition_) {
        UpdateScrollbars();
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (!content) return;
    prevPosition_ = content->anchoredPosition;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    // Content that fits: which end it sits at, ignoring rounding of the bounds' corners.
    if (contentBounds_.width <= viewBounds_.width + 1e-4f)
        return viewBounds_.x > contentBounds_.x + 1e-3f ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, this is 50 / 200 = 0.25. The result is not
    // clamped: content pulled 20 past the left edge gives -0.1. The fitting case above keeps the
    // divisor above zero.
    return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    // Content that fits has no hidden length to divide by, so the answer is one end or the other.
    if (contentBounds_.height <= viewBounds_.height + 1e-4f)
        return viewBounds_.y > contentBounds_.y + 1e-3f ? 1.0f : 0.0f;
    return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

Vec2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    // Inverts the normalized position: 0.25 with 200 units hidden and a view starting at 0 puts
    // the content's lower edge at -50. The content is then shifted by the difference from its
    // present edge.
    float wantedMin = Min(viewBounds_, axis) - value * hidden;
    Vec2 local = content->localPosition();
    float target = Axis(local, axis) + wantedMin - Min(contentBounds_, axis);
    if (std::fabs(Axis(local, axis) - target) > 0.01f) {
        Axis(local, axis) = target;
        content->SetLocalPosition(local);
        // Drops leftover inertia on this axis, which would otherwise carry the content away from
        // the requested position.
        Axis(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars() {
    if (!content || updatingScrollbars_) return;
    // If SetValue raises the bar's change event, OnScrollbarChanged sees this flag and returns, so
    // refreshing a bar cannot move the content.
    updatingScrollbars_ = true;
    Vec2 offset = CalculateOffset({});
    if (boundHorizontal_) {
        // The handle shows the visible share of the content and shrinks during overshoot: a
        // 100-unit view of 400 units gives 0.25, and 20 past the edge gives 80 / 400 = 0.2.
        float s = contentBounds_.width > 0
                      ? Clamp01((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width)
                      : 1.0f;
        boundHorizontal_->size = s;
        boundHorizontal_->SetValue(horizontalNormalizedPosition());
    }
    if (boundVertical_) {
        float s = contentBounds_.height > 0
                      ? Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height)
                      : 1.0f;
        boundVertical_->size = s;
        boundVertical_->SetValue(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

void ScrollRect::OnScrollbarChanged(int axis, float value) {
    if (updatingScrollbars_) return;
    SetNormalizedPositionOnAxis(value, axis);
}

}  // namespace engine::ui
