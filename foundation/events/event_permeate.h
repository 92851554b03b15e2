// Lets pointer events fall through an overlay onto one chosen object underneath (a guide mask
// that still lets the highlighted button be pressed).
#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace foundation {

/// Passes enter, exit, down, up and click on to target when target is under the pointer.
class EventPermeate : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler {
public:
    const char* TypeName() const override { return "EventPermeate"; }

    /// The object that receives the passed-on events.
    engine::Ref<engine::GameObject> target;

    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

private:
    template <class Handler>
    void PassOn(engine::ui::PointerEventData& eventData);
};

}  // namespace foundation
