// Button: a selectable that runs its click listeners when tapped.
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

/// Fires onClick for a press and release on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }

    /// Click listeners, in the order added.
    WidgetEvent<> onClick;

    /// A click from the event system; subclasses may add to it (call the base first).
    void OnPointerClick(PointerEventData& e) override;
    /// Clicks from code: fires onClick when active and interactable.
    void Press();
};

}  // namespace engine::ui
