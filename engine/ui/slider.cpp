/*
 * Keeps a value between two bounds and maps it to and from a fraction of a track. Presses and
 * drags go through UpdateDrag, which turns a screen position into that fraction and passes it to
 * SetNormalizedValue; Set then clamps, stores, redraws and notifies, in that order. LateUpdate
 * repeats the clamp, because the bounds can be written directly.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    // std::clamp needs its limits in order, while a slider may run downwards with minValue above
    // maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Bounds that nearly meet would make the division below blow up, so they count as the start of
    // the track.
    if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
    // The sign cancels for descending bounds: from 10 to 0, a value of 7 gives (7 - 10) / (0 - 10)
    // = 0.3.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == value_) {
        // An unchanged value still redraws, since new bounds can move its fraction.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    drawn_ = normalizedValue();
    float t = drawn_;
    int a = axis();
    if (fillRect) {
        Image* fillImage = fillRect->gameObject()->GetComponent<Image>();
        if (fillImage && fillImage->type == Image::Type::Filled) {
            // A filled image shows the value by its amount over its whole rect.
            fillImage->fillAmount = t;
        } else {
            // A fraction of 0.3 spans the anchors 0 to 0.3, or 0.7 to 1 when reversed.
            Vec2 min{0, 0}, max{1, 1};
            if (reversed())
                (a == 0 ? min.x : min.y) = 1 - t;
            else
                (a == 0 ? max.x : max.y) = t;
            fillRect->anchorMin = min;
            fillRect->anchorMax = max;
        }
    }
    if (handleRect) {
        // Both anchors meet at one point along the axis, so the handle is moved there and not
        // stretched.
        Vec2 min{0, 0}, max{1, 1};
        float at = reversed() ? 1 - t : t;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handleRect->anchorMin = min;
        handleRect->anchorMax = max;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // This correction is silent: a value of 0 under a minValue of 5 becomes 5 with no event,
    // whereas the one in LateUpdate notifies.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    // Bounds and direction are plain fields: follow them.
    float c = ClampValue(value_);
    if (c != value_)
        Set(c, true);
    else if (drawn_ != normalizedValue())
        UpdateVisuals();
}

RectTransform* Slider::clickRect() const {
    if (handleRect) return dynamic_cast<RectTransform*>(handleRect->parent());
    if (fillRect) return dynamic_cast<RectTransform*>(fillRect->parent());
    return nullptr;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Cleared first, or the offset from an earlier handle grab would shift a jump made by this
    // press.
    grabOffset_ = {};
    Vec2 local;
    // Grabbing the handle keeps the grab point under the finger; elsewhere the value jumps there.
    if (handleRect &&
        RectTransformUtility::RectangleContainsScreenPoint(handleRect, e.position, e.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect, e.position, e.pressEventCamera(),
                                                                 local)) {
        grabOffset_ = local - handleRect->rect().center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = clickRect();
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vec2 p = local - grabOffset_;
    // With the area starting at -100 and 200 long, a pointer at 30 and a grab offset of 10 give
    // (20 + 100) / 200 = 0.6.
    float t = Clamp01(((a == 0 ? p.x - r.x : p.y - r.y)) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine::ui
