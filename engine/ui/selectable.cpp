/*
 * Works out a widget's state from its pointer, selection and interactable flags, and fades a
 * graphic's colour to match. The event handlers change a flag and call EvaluateAndTransition,
 * which computes the state and starts a tint; Update then advances the fade and writes it through
 * ApplyTint. Update also polls IsInteractable, because a canvas group higher up can change with no
 * call to this object.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Hover and press are dropped so that a widget disabled in mid-press does not come back
    // looking pressed.
    pointerInside_ = pointerDown_ = false;
    EvaluateAndTransition(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableInHierarchy(gameObject());
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        pointerDown_ = false;
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    // Brought up to date here so the next Update does not take this same change for a new one.
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition(false);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable() && SelectsOnPress()) Select();
    // Recorded even while not interactable; ComputeState tests for Disabled first, which hides it.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    EvaluateAndTransition(false);
}

Selectable::SelectionState Selectable::ComputeState() const {
    // The order is the priority: a selected widget under the pointer shows Selected, not
    // Highlighted, and a held press stops showing Pressed once the pointer leaves the widget.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // Channels are capped at 1: a pressed tint of 0.784 with a multiplier of 2 gives 1, not 1.568.
    float m = colors.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
            std::min(1.0f, c.a * m)};
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState s = isActiveAndEnabled() ? ComputeState() : SelectionState::Normal;
    bool changed = s != state_;
    state_ = s;
    // An instant call goes through even when the state is unchanged, so enabling applies the
    // current colours again.
    if (changed || instant) DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Color target = TintFor(state);
    if (instant || colors.fadeDuration <= 0) {
        tintFrom_ = tintTo_ = tintNow_ = target;
        // Equal zeros make the fade test in Update false, which ends a fade in progress.
        fadeElapsed_ = fadeLength_ = 0;
        ApplyTint(target);
        return;
    }
    // Starting from the tint on show lets a fade interrupted halfway turn round without a jump.
    tintFrom_ = tintNow_;
    tintTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
}

void Selectable::ApplyTint(Color tint) {
    if (targetGraphic != tintedRaw_) {
        // A new target: give the old one its own colour back.
        if (Graphic* old = tinted_.get()) old->color = baseColor_;
        tintedRaw_ = targetGraphic;
        tinted_ = targetGraphic;
        // Taken here because the comparison further down misses a new target whose colour happens
        // to equal the last applied one.
        if (targetGraphic) baseColor_ = targetGraphic->color;
    }
    Graphic* g = tinted_.get();  // null once the target died
    if (!g) return;
    if (g->color != appliedColor_) baseColor_ = g->color;  // set from outside: the new untinted colour
    // A base of 1 under tint 0.784 shows 0.784; if other code then writes 0.5, that becomes the
    // base and 0.392 is shown.
    appliedColor_ = baseColor_ * tint;
    g->color = appliedColor_;
}

void Selectable::Update() {
    bool inter = IsInteractable();
    if (inter != lastInteractable_) {
        lastInteractable_ = inter;
        EvaluateAndTransition(false);
    }
    if (transition != Transition::ColorTint) return;
    if (fadeElapsed_ < fadeLength_) {
        // Capped at the length so the last step reaches a ratio of exactly 1 and lands on the
        // target tint.
        fadeElapsed_ = std::min(fadeLength_, fadeElapsed_ + Time::unscaledDeltaTime());
        tintNow_ = Color::Lerp(tintFrom_, tintTo_, fadeElapsed_ / fadeLength_);
        ApplyTint(tintNow_);
    } else if (targetGraphic != tintedRaw_ || (tinted_ && tinted_->color != appliedColor_)) {
        ApplyTint(tintNow_);
    }
}

}  // namespace engine::ui
