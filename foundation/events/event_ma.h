// The event bus: handlers of 0 to 4 arguments keyed by integer event ids, delivered at once.
//
//   struct GetCoin : foundation::EventClass<GetCoin> {};
//   EventMa::Register(GetCoin::EventId(), this, &UIGame::OnGetCoin);   // owner-bound, purged when it dies
//   EventMa::Notify(GetCoin::EventId(), 12.5f);                         // argument types must match exactly
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/object.h"

namespace foundation {

/// Base of every event class; it has no members.
struct BaseEventArgs {
protected:
    static int NextEventId();
};

/// Gives the event class T its own id, fixed the first time the class is used.
template <class T>
struct EventClass : BaseEventArgs {
    static int EventId() {
        static const int id = NextEventId();
        return id;
    }
};

namespace detail {

/// How an argument type is stored and compared: decayed, with C strings as std::string.
template <class T>
using EventArg =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                       std::string, std::decay_t<T>>;

/// How Notify holds an argument while delivering: by reference, or as a converted value.
template <class T>
using EventPass =
    std::conditional_t<std::is_same_v<EventArg<T>, std::decay_t<T>>, const EventArg<T>&, EventArg<T>>;

template <class... A>
std::type_index SignatureOf() {
    return typeid(void (*)(A...));
}

/// One registered handler, type-erased; the entry's signature says which TypedSlot it is.
struct EventSlot {
    virtual ~EventSlot() = default;
    uint64_t serial = 0;
    bool hasOwner = false;
    std::shared_ptr<bool> ownerLife;
    bool OwnerDestroyed() const { return hasOwner && !(ownerLife && *ownerLife); }
    /// True for a member-function handler of the same object and method.
    virtual bool SameMethod(const EventSlot&) const { return false; }
};

template <class... A>
struct TypedSlot : EventSlot {
    std::function<void(const A&...)> fn;
};

template <class O, class M, class... A>
struct MethodSlot : TypedSlot<A...> {
    O* object = nullptr;
    M method{};
    bool SameMethod(const EventSlot& other) const override {
        auto* o = dynamic_cast<const MethodSlot*>(&other);
        return o && o->object == object && o->method == method;
    }
};

template <class O>
void BindOwner(EventSlot& slot, const O* owner) {
    if constexpr (std::is_base_of_v<engine::Object, O>) {
        if (owner) {
            slot.hasOwner = true;
            slot.ownerLife = static_cast<const engine::Object*>(owner)->Lifeline();
        }
    }
}

}  // namespace detail

/// Token of a registered function handler, for Unregister.
struct EventHandler {
    int id = 0;
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
};

/// The static event bus. Main thread only; delivery is synchronous and in registration order.
class EventMa {
public:
    /// Registers a callable (its signature is deduced); an owner object makes it purge when the owner dies.
    template <class F>
    static EventHandler Register(int id, F&& handler, const engine::Object* owner = nullptr) {
        return RegisterFunction(id, std::function{std::forward<F>(handler)}, owner);
    }
    /// Registers a member function of owner; owners that are engine objects are purged once destroyed.
    template <class O, class... A>
    static void Register(int id, O* owner, void (O::*method)(A...)) {
        auto slot = std::make_shared<detail::MethodSlot<O, void (O::*)(A...), detail::EventArg<A>...>>();
        slot->object = owner;
        slot->method = method;
        slot->fn = [owner, method](const detail::EventArg<A>&... args) { (owner->*method)(args...); };
        detail::BindOwner(*slot, owner);
        Add(id, detail::SignatureOf<detail::EventArg<A>...>(), std::move(slot));
    }

    /// Removes a function handler by its token.
    static void Unregister(EventHandler handler);
    /// Removes the last registration of that member function of owner for the id.
    template <class O, class... A>
    static void Unregister(int id, O* owner, void (O::*method)(A...)) {
        detail::MethodSlot<O, void (O::*)(A...), detail::EventArg<A>...> probe;
        probe.object = owner;
        probe.method = method;
        RemoveMatching(id, probe);
    }

    /// Delivers the arguments to every handler of the id now. Types must equal the handlers' own
    /// (pass Notify<float>(id, 1) to convert); a mismatch is logged and nothing is delivered.
    template <class... A>
    static void Notify(int id, const A&... args) {
        using Packed = std::tuple<detail::EventPass<A>...>;
        Packed packed(args...);
        Deliver(id, detail::SignatureOf<detail::EventArg<A>...>(), &Invoke<Packed, detail::EventArg<A>...>,
                &packed);
    }

    /// Removes every entry.
    static void Clear();
    /// Number of handlers held for an id (tests, diagnostics).
    static int HandlerCount(int id);

private:
    template <class... A>
    static EventHandler RegisterFunction(int id, std::function<void(A...)> fn, const engine::Object* owner) {
        auto slot = std::make_shared<detail::TypedSlot<detail::EventArg<A>...>>();
        slot->fn = std::move(fn);
        detail::BindOwner(*slot, owner);
        return Add(id, detail::SignatureOf<detail::EventArg<A>...>(), std::move(slot));
    }

    template <class Packed, class... A>
    static void Invoke(detail::EventSlot& slot, const void* packed) {
        std::apply(static_cast<detail::TypedSlot<A...>&>(slot).fn, *static_cast<const Packed*>(packed));
    }

    using Invoker = void (*)(detail::EventSlot&, const void*);
    static EventHandler Add(int id, std::type_index signature, std::shared_ptr<detail::EventSlot> slot);
    static void RemoveMatching(int id, const detail::EventSlot& probe);
    static void Deliver(int id, std::type_index signature, Invoker invoke, const void* packed);
};

}  // namespace foundation
