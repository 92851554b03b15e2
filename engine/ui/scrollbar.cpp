/*
 * Turns presses and drags on a track into a value from 0 to 1 and shows it through the handle's
 * anchors. Pointer events become a point in the handle's parent rectangle; PressAt then either
 * grabs the handle or pages by one handle length, and DragTo follows the pointer while a grab
 * lasts. Both end in Set, which snaps, stores, redraws and then notifies.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

RectTransform* Scrollbar::area() const {
    return handleRect ? dynamic_cast<RectTransform*>(handleRect->parent()) : nullptr;
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // Snapping comes before the comparison, so movement within one step fires no event. With 5
    // steps, 0.6 becomes round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    // Recorded unclamped and before the handle check, so LateUpdate finds no difference next frame
    // even with no handle.
    drawnValue_ = value_;
    drawnSize_ = size;
    if (!handleRect) return;
    float s = Clamp01(size);
    // The value spans the space the handle leaves free: size 0.2 and value 0.25 give movement 0.2,
    // so the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed.
    float movement = Clamp01(value_) * (1 - s);
    float lo = reversed() ? 1 - movement - s : movement;
    int a = axis();
    Vec2 min{0, 0}, max{1, 1};
    (a == 0 ? min.x : min.y) = lo;
    (a == 0 ? max.x : max.y) = lo + s;
    handleRect->anchorMin = min;
    handleRect->anchorMax = max;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

bool Scrollbar::AreaPoint(const PointerEventData& e, Vec2& local) const {
    RectTransform* track = area();
    return track && RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position,
                                                                             e.pressEventCamera(), local);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    Vec2 local;
    if (IsInteractable() && AreaPoint(e, local)) PressAt(local);
}

void Scrollbar::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    Release();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (isActiveAndEnabled() && IsInteractable() && AreaPoint(e, local)) DragTo(local);
}

void Scrollbar::LateUpdate() {
    // Size and direction are plain fields: follow them without a setter.
    if (drawnValue_ != value_ || drawnSize_ != size) UpdateVisuals();
}

void Scrollbar::PressAt(Vec2 local) {
    RectTransform* track = area();
    if (!track || !handleRect) return;
    // Grabbing the handle keeps the grab point under the pointer; elsewhere pages towards it.
    Vec2 handleLocal = handleRect->InverseTransformPoint(track->TransformPoint(local));
    if (handleRect->rect().Contains(handleLocal)) {
        Rect hr = handleRect->rect();
        grabOffset_ = handleLocal - hr.center();
        dragging_ = true;
        return;
    }
    Rect hr = handleRect->rect();
    Vec2 centre = track->InverseTransformPoint(handleRect->TransformPoint(hr.center()));
    float towards = axis() == 0 ? local.x - centre.x : local.y - centre.y;
    // Reversing flips the sign: a press right of the handle adds size for LeftToRight and
    // subtracts it for RightToLeft.
    float step = (towards > 0) != reversed() ? size : -size;
    Set(value_ + step, true);
}

void Scrollbar::DragTo(Vec2 local) {
    RectTransform* track = area();
    if (!dragging_ || !track || !handleRect) return;
    Rect tr = track->rect();
    int a = axis();
    float trackLen = a == 0 ? tr.width : tr.height;
    float remaining = trackLen * (1 - Clamp01(size));
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (remaining <= 0) return;
    float handleLen = trackLen * Clamp01(size);
    // Position of the handle's low edge along the track.
    float centre = (a == 0 ? local.x - grabOffset_.x - tr.x : local.y - grabOffset_.y - tr.y);
    // On a 200-unit track with size 0.2 the handle is 40 long and 160 remain; a centre at 100 puts
    // the edge at 80, giving 0.5.
    float edge = centre - handleLen * 0.5f;
    float v = edge / remaining;
    Set(reversed() ? 1 - v : v, true);
}

}  // namespace engine::ui
