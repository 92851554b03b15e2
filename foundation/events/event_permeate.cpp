/*
 * Forwards the pointer events this component receives to target. Each handler names its own
 * interface as the template argument of PassOn, which repeats the UI raycast at the event's
 * position and runs that handler on target if it is among the hits.
 */
#include "foundation/events/event_permeate.h"

#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace foundation {

template <class Handler>
void EventPermeate::PassOn(engine::ui::PointerEventData& eventData) {
    engine::GameObject* to = target.get();
    if (!to) return;
    static std::vector<engine::ui::RaycastResult> hits;  // reused: pointer events come one at a time
    hits.clear();
    engine::ui::EventSystem::RaycastAll(eventData.position, hits);
    for (const auto& hit : hits) {
        if (hit.gameObject.get() != to) continue;
        engine::ui::ExecuteEvents::Execute<Handler>(to, eventData);
        // Stopping here matters: if the handler set off another PassOn, that call would refill the
        // shared hits while the loop was still reading them.
        return;
    }
}

void EventPermeate::OnPointerEnter(engine::ui::PointerEventData& d) {
    PassOn<engine::ui::IPointerEnterHandler>(d);
}
void EventPermeate::OnPointerExit(engine::ui::PointerEventData& d) {
    PassOn<engine::ui::IPointerExitHandler>(d);
}
void EventPermeate::OnPointerDown(engine::ui::PointerEventData& d) {
    PassOn<engine::ui::IPointerDownHandler>(d);
}
void EventPermeate::OnPointerUp(engine::ui::PointerEventData& d) {
    PassOn<engine::ui::IPointerUpHandler>(d);
}
void EventPermeate::OnPointerClick(engine::ui::PointerEventData& d) {
    PassOn<engine::ui::IPointerClickHandler>(d);
}

}  // namespace foundation
