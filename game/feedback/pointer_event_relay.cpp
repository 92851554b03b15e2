/*
 * Each handler passes its object to the matching callback slot, and an empty slot ignores the
 * event. Get reuses a relay already on the object, so components there share its slots, and
 * assigning to one replaces the callback it held.
 */
#include "game/feedback/pointer_event_relay.h"

#include "engine/core/game_object.h"

PointerEventRelay* PointerEventRelay::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<PointerEventRelay>()) return r;
    return go->AddComponent<PointerEventRelay>();
}

void PointerEventRelay::OnPointerClick(engine::ui::PointerEventData&) {
    if (onClick) onClick(gameObject());
}
void PointerEventRelay::OnPointerDown(engine::ui::PointerEventData&) {
    if (onDown) onDown(gameObject());
}
void PointerEventRelay::OnPointerEnter(engine::ui::PointerEventData&) {
    if (onEnter) onEnter(gameObject());
}
void PointerEventRelay::OnPointerExit(engine::ui::PointerEventData&) {
    if (onExit) onExit(gameObject());
}
void PointerEventRelay::OnPointerUp(engine::ui::PointerEventData&) {
    if (onUp) onUp(gameObject());
}
