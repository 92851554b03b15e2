// A per-object relay of pointer events to plain callbacks: one each for click, down, enter, exit
// and up (button components register through it).
#pragma once
#include <functional>

#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class GameObject;
}

/// Forwards the pointer events of its object.
class PointerEventRelay : public engine::ui::UiBehaviour,
                          public engine::ui::IPointerClickHandler,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerEnterHandler,
                          public engine::ui::IPointerExitHandler,
                          public engine::ui::IPointerUpHandler {
public:
    const char* TypeName() const override { return "PointerEventRelay"; }
    using Callback = std::function<void(engine::GameObject*)>;
    Callback onClick, onDown, onEnter, onExit, onUp;

    /// The relay of go, added when it has none.
    static PointerEventRelay* Get(engine::GameObject* go);

    void OnPointerClick(engine::ui::PointerEventData&) override;
    void OnPointerDown(engine::ui::PointerEventData&) override;
    void OnPointerEnter(engine::ui::PointerEventData&) override;
    void OnPointerExit(engine::ui::PointerEventData&) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;
};
