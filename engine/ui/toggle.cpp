/*
 * Holds an on/off state and keeps a check graphic and an optional group in step with it. Clicks
 * and both setters end in Set, which stores the state, lets the group correct it, updates the
 * graphic and then fires the event. PlayEffect either snaps the graphic or starts a fade that
 * Update carries on in unscaled time.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        registered_ = true;
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get(); g && registered_) g->UnregisterToggle(this);
    registered_ = false;
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get(); old && registered_) old->UnregisterToggle(this);
    registered_ = false;
    group_ = group;
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(this);
    registered_ = true;
    if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    bool before = isOn_;
    // Stored before the group is told: NotifyToggleOn switches the others off through their own
    // Set, and those calls are accepted because AnyTogglesOn already finds this toggle on.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && registered_ && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // In a group that must keep one on, the last on toggle cannot be switched off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // A refused switch-off ends here: isOn_ returns to true, equals before again, and no
            // event fires.
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowFraction(float f) {
    Graphic* g = shown_.get();
    shownFraction_ = f;
    if (!g) return;
    g->SetEnabled(f > 0);
    g->color.a = baseAlpha_ * f;
}

void Toggle::PlayEffect(bool instant) {
    if (graphic != shownRaw_) {
        if (Graphic* old = shown_.get()) old->color.a = baseAlpha_;
        shownRaw_ = graphic;
        shown_ = graphic;
        baseAlpha_ = graphic ? graphic->color.a : 1;
    }
    float target = isOn_ ? 1.0f : 0.0f;
    if (instant || !isActiveAndEnabled()) {
        fadeElapsed_ = fadeLength_ = 0;
        ShowFraction(target);
        return;
    }
    // Starts from the fraction on show, so a reversal doesn't jump: switched off at 0.4, the mark
    // goes from 0.4 to 0 over the full 0.1 s.
    fadeFrom_ = shownFraction_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = 0.1f;
    if (Graphic* g = shown_.get()) g->SetEnabled(true);
}

void Toggle::Update() {
    Selectable::Update();
    if (graphic != shownRaw_) PlayEffect(true);  // a check mark assigned after creation
    // After a snap both values are 0, so this return also keeps the division below from dividing
    // by zero.
    if (fadeElapsed_ >= fadeLength_) return;
    fadeElapsed_ = std::min(fadeLength_, fadeElapsed_ + Time::unscaledDeltaTime());
    ShowFraction(Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeLength_));
    if (fadeElapsed_ >= fadeLength_ && fadeTo_ == 0) {
        // Fully faded out: hide it and give it back its own alpha.
        if (Graphic* g = shown_.get()) g->color.a = baseAlpha_;
    }
}

}  // namespace engine::ui
