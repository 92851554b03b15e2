// Toggle: an on/off switch with a check graphic and an optional group of exclusive toggles.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

/// Flips isOn when clicked; shows `graphic` while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }

    /// None switches the check graphic at once; Fade fades it over 0.1 s.
    enum class ToggleTransition { None, Fade };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// The check mark, shown while on.
    Graphic* graphic = nullptr;
    /// Fired with the new state on every change made by a click or SetIsOn.
    WidgetEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    /// Changes the state without firing onValueChanged (the group still keeps its rule).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    /// Joins a group (null leaves it); an on toggle joining turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);
    void ShowFraction(float f);
    bool isOn_ = false;
    // The group named, and whether this toggle is in its list (only while enabled).
    Ref<ToggleGroup> group_;
    bool registered_ = false;
    // Check mark fade in unscaled seconds; the mark's own alpha is restored when it ends.
    Ref<Graphic> shown_;
    Graphic* shownRaw_ = nullptr;  // compared only, never followed
    float baseAlpha_ = 1;
    float shownFraction_ = 0;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeElapsed_ = 0, fadeLength_ = 0;
};

}  // namespace engine::ui
