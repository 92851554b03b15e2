// Bottom detection of the SDK's paged lists: tells the owner when the player has brought a scroll
// view to its bottom, so it can load the next page. It checks when a drag ends (or after a wheel
// turn), never every frame, so one gesture asks for at most one page.
#pragma once
#include <functional>

#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {
class ScrollRect;
}

namespace sdk {

/// On a scroll view's object.
class LumoScrollRectControl : public engine::ui::UiBehaviour,
                              public engine::ui::IEndDragHandler,
                              public engine::ui::IScrollHandler {
public:
    const char* TypeName() const override { return "LumoScrollRectControl"; }

    /// The scroll view on the same object, taken at start.
    engine::ui::ScrollRect* billItemScrollRect = nullptr;
    /// Called when a gesture ends at the bottom; may be empty.
    std::function<void()> OnBottom;

    /// Vertical position below which the view counts as at its bottom.
    static constexpr float kBottom = 0.001f;

    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnScroll(engine::ui::PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool AtBottom();
    bool wheelTurned_ = false;
    bool wasAtBottom_ = false;  // at the last check (drag end or wheel)
};

}  // namespace sdk
