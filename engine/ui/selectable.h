// Selectable: the shared behaviour of every interactive widget. It tracks hover, press and
// selection, knows whether it may take input, and tints a target graphic for its state.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class Graphic;

/// Tints per state; the chosen colour times colorMultiplier multiplies the target's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    /// Seconds (unscaled) a change of tint takes.
    float fadeDuration = 0.1f;
};

/// Base of buttons, toggles, sliders, scroll bars, input fields and drop-downs.
class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    const char* TypeName() const override { return "Selectable"; }

    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic tinted for the state; the first graphic on the object when left null.
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return interactable_; }
    /// Turning it off also drops a press in progress.
    void SetInteractable(bool on);
    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    /// Makes this the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows changes of interactable and canvas groups, and runs the tint fade.
    void Update() override;
    /// Whether a press makes this the event system's selection. Only widgets that take keys want
    /// it: there is no keyboard navigation, and a lingering "selected" tint on a tapped button
    /// would look like a stuck press on a phone.
    virtual bool SelectsOnPress() const { return false; }
    /// Re-evaluates the state and starts the tint for it (instant skips the fade).
    void EvaluateAndTransition(bool instant);
    /// Called when the state changes; widgets may add their own reaction.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    SelectionState ComputeState() const;
    Color TintFor(SelectionState s) const;
    void ApplyTint(Color tint);
    bool interactable_ = true;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    bool lastInteractable_ = true;
    SelectionState state_ = SelectionState::Normal;
    // Tint fade, in unscaled seconds.
    Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1}, tintNow_{1, 1, 1, 1};
    float fadeElapsed_ = 0, fadeLength_ = 0;
    // The tinted graphic and its own colour: an outside write to it becomes the new base.
    Ref<Graphic> tinted_;
    Graphic* tintedRaw_ = nullptr;  // compared only, never followed
    Color baseColor_{1, 1, 1, 1}, appliedColor_{1, 1, 1, 1};
};

}  // namespace engine::ui
