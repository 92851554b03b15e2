// Delivering events to handler interfaces on objects: to one object, or up the hierarchy to the
// first ancestor that handles it. Handlers are collected first, so one that destroys its object
// or adds components does not disturb the delivery.
#pragma once
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {

namespace detail {
/// Components that may receive events: enabled and on an active object.
bool ShouldSendTo(const Component* c);

/// Handlers found on one object, with weak handles to skip ones destroyed meanwhile.
class HandlerList {
public:
    void Add(Component* c, void* handler);
    int size() const { return count_; }
    /// The handler at i, or null when its component died.
    void* Get(int i) const;

private:
    struct Entry {
        Ref<Component> component;
        void* handler = nullptr;
    };
    std::array<Entry, 8> small_;
    std::vector<Entry> more_;
    int count_ = 0;
};
}  // namespace detail

/// Event delivery helpers, named as the UI code expects.
namespace ExecuteEvents {

/// True when go has an enabled component implementing H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && detail::ShouldSendTo(c.get())) return true;
    return false;
}

/// Sends the event to every enabled H on go; true when there was at least one.
template <class H>
bool Execute(GameObject* go, BaseEventData& data) {
    if (!go || go->IsDestroyed()) return false;
    detail::HandlerList list;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && detail::ShouldSendTo(c.get())) list.Add(c.get(), h);
    for (int i = 0; i < list.size(); ++i)
        if (void* h = list.Get(i)) H::Send(static_cast<H*>(h), data);
    return list.size() > 0;
}

/// The first object from go upwards that handles H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

/// Sends the event to the first object from root upwards that handles H; returns it, or null when
/// there was none or its handler destroyed it.
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Ref<GameObject> handle(target);
    Execute<H>(target, data);
    return handle.get();
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
