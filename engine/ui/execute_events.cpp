#include "engine/ui/execute_events.h"

#include "engine/ui/event_system.h"

namespace engine::ui {

GameObject* BaseEventData::selectedObject() const {
    return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

namespace detail {

bool ShouldSendTo(const Component* c) {
    return c && c->isActiveAndEnabled();
}

void HandlerList::Add(Component* c, void* handler) {
    if (count_ < int(small_.size()))
        small_[count_] = {Ref<Component>(c), handler};
    else
        more_.push_back({Ref<Component>(c), handler});
    ++count_;
}

void* HandlerList::Get(int i) const {
    const Entry& e = i < int(small_.size()) ? small_[i] : more_[size_t(i) - small_.size()];
    // Skip handlers whose component died or was switched off by an earlier handler.
    return e.component.alive() && ShouldSendTo(e.component.get()) ? e.handler : nullptr;
}

}  // namespace detail
}  // namespace engine::ui
