/*
 * Keeps one process-wide list of timed entries and runs those that are due. The Add functions
 * build an entry around one kind of callback and hand it to Append, which stamps its id and due
 * time; the host component then calls Step every frame to walk the list. The inPass flag ties
 * these together: while Step walks, entries may be appended but none is erased, so callbacks can
 * change the queue.
 */
#include "foundation/events/state_event.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace foundation {
namespace {

/// Runs the pass once per frame.
class StateEventHost : public engine::Component {
public:
    const char* TypeName() const override { return "StateEventHost"; }

protected:
    void Update() override { StateEvent::Step(engine::Time::time()); }
};

struct Queue {
    std::vector<std::shared_ptr<StateEvent::EventQueue>> list;
    int idCounter = 0;
    bool inPass = false;
    engine::Ref<StateEventHost> host;
};

Queue& Q() {
    static Queue q;
    return q;
}

// The entries live in Q() and not in the host, so a host that has to be created anew carries on
// with the same list.
void EnsureHost() {
    Queue& q = Q();
    if (q.host) return;
    auto* go = engine::GameObject::Create("Event");
    go->DontDestroyOnLoad();
    q.host = go->AddComponent<StateEventHost>();
}

// Outside a pass entries go at once; inside, they are flagged and swept when the pass ends.
template <class Pred>
void RemoveWhere(Pred pred, bool firstOnly) {
    Queue& q = Q();
    for (size_t i = 0; i < q.list.size(); ++i) {
        auto& e = q.list[i];
        if (e->removed || !pred(*e)) continue;
        // Erasing moves the next entry into slot i, so i steps back to visit it; at i = 0 the
        // unsigned index wraps and the loop's ++i brings it to 0 again.
        if (q.inPass)
            e->removed = true;
        else
            q.list.erase(q.list.begin() + long(i--));
        if (firstOnly) return;
    }
}

}  // namespace

int StateEvent::Append(std::shared_ptr<EventQueue> entry, float time) {
    EnsureHost();
    Queue& q = Q();
    entry->id = q.idCounter++;
    // Added at 10 s with a delay of 2.5, an entry is due at 12.5 and runs in the first pass whose
    // now is at least that.
    entry->time = engine::Time::time() + time;
    q.list.push_back(std::move(entry));
    return q.list.back()->id;
}

int StateEvent::AddEvent(float time, std::function<void()> action) {
    auto e = std::make_shared<EventQueue>();
    e->action = std::move(action);
    return Append(std::move(e), time);
}

int StateEvent::AddEvent(const std::string& name, float time, std::function<void()> action) {
    auto e = std::make_shared<EventQueue>();
    e->name = name;
    e->action = std::move(action);
    return Append(std::move(e), time);
}

int StateEvent::AddWithObject(float time, std::function<void(const std::any&)> action1, std::any obj) {
    auto e = std::make_shared<EventQueue>();
    e->action1 = std::move(action1);
    e->obj = std::move(obj);
    return Append(std::move(e), time);
}

int StateEvent::AddCondition(float time, std::function<bool()> action2) {
    auto e = std::make_shared<EventQueue>();
    e->action2 = std::move(action2);
    return Append(std::move(e), time);
}

void StateEvent::RemoveEvent(int id) {
    EnsureHost();
    RemoveWhere([id](const EventQueue& e) { return e.id == id; }, true);
}

void StateEvent::RemoveAllEvent() {
    EnsureHost();
    RemoveWhere([](const EventQueue&) { return true; }, false);
}

void StateEvent::CleanEvent(const std::string& name) {
    EnsureHost();
    RemoveWhere([&](const EventQueue& e) { return e.name == name; }, false);
}

int StateEvent::Count() {
    const auto& l = Q().list;
    // Entries flagged during a pass stay in the list until the sweep, so size() would count too
    // many.
    return int(std::count_if(l.begin(), l.end(), [](const auto& e) { return !e->removed; }));
}

void StateEvent::Step(double now) {
    Queue& q = Q();
    if (q.inPass) return;  // an action must not start a nested pass
    q.inPass = true;
    // Entries appended by a running action are reached in this same walk.
    for (size_t i = 0; i < q.list.size(); ++i) {
        std::shared_ptr<EventQueue> e = q.list[i];  // keeps it alive while its callback runs
        if (e->removed || now < e->time) continue;
        if (e->action) e->action();
        if (e->action1) e->action1(e->obj);
        // A condition that returns false skips the flag below, so its entry stays and is asked
        // again in the next pass.
        if (e->action2 && !e->action2()) continue;
        e->removed = true;
    }
    std::erase_if(q.list, [](const auto& e) { return e->removed; });
    q.inPass = false;
}

}  // namespace foundation
