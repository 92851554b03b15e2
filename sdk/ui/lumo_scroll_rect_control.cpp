#include "sdk/ui/lumo_scroll_rect_control.h"

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"

namespace sdk {

void LumoScrollRectControl::Start() {
    if (!billItemScrollRect) billItemScrollRect = gameObject()->GetComponent<engine::ui::ScrollRect>();
}

bool LumoScrollRectControl::AtBottom() {
    return billItemScrollRect && billItemScrollRect->verticalNormalizedPosition() < kBottom;
}

void LumoScrollRectControl::OnEndDrag(engine::ui::PointerEventData&) {
    wasAtBottom_ = AtBottom();
    if (wasAtBottom_ && OnBottom) OnBottom();
}

void LumoScrollRectControl::OnScroll(engine::ui::PointerEventData&) {
    // The view may move after this handler in the same dispatch: look at the next update.
    wheelTurned_ = true;
}

void LumoScrollRectControl::Update() {
    if (!wheelTurned_) return;
    wheelTurned_ = false;
    // A wheel has no end of gesture: ask once when it reaches the bottom, not on every notch there.
    const bool atBottom = AtBottom();
    if (atBottom && !wasAtBottom_ && OnBottom) OnBottom();
    wasAtBottom_ = atBottom;
}

}  // namespace sdk
