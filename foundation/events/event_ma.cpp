/*
 * Keeps the handlers of each event id in one static bus and delivers notifications to them
 * synchronously. Registration passes through Add, which allows one argument signature per id.
 * Deliver compares that signature with the caller's before invoking, which is what makes the
 * unchecked slot cast in the header valid. It walks a snapshot, so handlers may register,
 * unregister or notify again while it runs.
 */
#include "foundation/events/event_ma.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace foundation {
namespace {

struct Entry {
    // Meaningful only while handlers is non-empty; Add replaces it when the first handler arrives.
    std::type_index signature = typeid(void);
    std::vector<std::shared_ptr<detail::EventSlot>> handlers;
};

struct Bus {
    std::unordered_map<int, Entry> entries;
    // Starts at 1 because serial 0 marks an empty token. Clear does not reset it, so an old token
    // cannot match a newer handler.
    uint64_t nextSerial = 1;
    // One reusable snapshot per nesting depth, so a steady Notify does not allocate; a deque keeps
    // outer snapshots in place when a handler notifies deeper.
    std::deque<std::vector<std::shared_ptr<detail::EventSlot>>> snapshots;
    int depth = 0;
};

Bus& B() {
    static Bus b;
    return b;
}

}  // namespace

// Ids follow the order of first use, starting at 1, so they can differ between runs and should not
// be stored.
int BaseEventArgs::NextEventId() {
    static int next = 0;
    return ++next;
}

EventHandler EventMa::Add(int id, std::type_index signature, std::shared_ptr<detail::EventSlot> slot) {
    Bus& b = B();
    Entry& e = b.entries[id];
    // An empty entry takes the signature of whatever comes first.
    if (e.handlers.empty())
        e.signature = signature;
    else if (e.signature != signature) {
        engine::Log::Error("AddEvent == null, id is " + std::to_string(id));
        return {};
    }
    slot->serial = b.nextSerial++;
    e.handlers.push_back(std::move(slot));
    return {id, e.handlers.back()->serial};
}

void EventMa::Unregister(EventHandler handler) {
    if (!handler) return;
    auto it = B().entries.find(handler.id);
    if (it == B().entries.end()) return;
    std::erase_if(it->second.handlers, [&](const auto& s) { return s->serial == handler.serial; });
}

void EventMa::RemoveMatching(int id, const detail::EventSlot& probe) {
    auto it = B().entries.find(id);
    if (it == B().entries.end()) return;
    auto& list = it->second.handlers;
    // Searches from the back to drop the latest match: of [a, b, a], index 2 goes.
    // std::next(r).base() is the forward iterator to the element r points at.
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if ((*r)->SameMethod(probe)) {
            list.erase(std::next(r).base());
            return;
        }
    }
}

void EventMa::Deliver(int id, std::type_index signature, Invoker invoke, const void* packed) {
    Bus& b = B();
    auto it = b.entries.find(id);
    if (it == b.entries.end() || it->second.handlers.empty()) return;
    if (it->second.signature != signature) {
        engine::Log::Error("EventMa: Notify for id " + std::to_string(id) +
                           " passes argument types other than its handlers take; nothing was delivered "
                           "(give the types explicitly, e.g. Notify<float>)");
        return;
    }
    if (int(b.snapshots.size()) <= b.depth) b.snapshots.resize(b.depth + 1);
    auto& snapshot = b.snapshots[b.depth];
    // The copied shared_ptrs keep a slot alive even if a handler unregisters it during this
    // delivery.
    snapshot = it->second.handlers;
    ++b.depth;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        detail::EventSlot& slot = *snapshot[i];
        if (slot.OwnerDestroyed()) {
            // An owner destroyed without unregistering: its handler goes here.
            if (auto e = b.entries.find(id); e != b.entries.end())
                std::erase(e->second.handlers, snapshot[i]);
            engine::Log::Warning("gateList[i].Target == null, id is " + std::to_string(id));
            continue;
        }
        invoke(slot, packed);
    }
    --b.depth;
    snapshot.clear();
}

void EventMa::Clear() {
    B().entries.clear();
}

int EventMa::HandlerCount(int id) {
    auto it = B().entries.find(id);
    return it == B().entries.end() ? 0 : int(it->second.handlers.size());
}

}  // namespace foundation
