/*
 * Shows short messages through named channels, each a ToastModule with its own template, parent
 * and queue. Toast finds or creates the channel; the module takes an object from SimplePool,
 * animates it and drives it by timed steps: squash lifts the older toasts, hide fades it out, and
 * end takes it off the queue and back to the pool. Step names join a prefix with the object's
 * instance id, so Clear can stop those of each queued toast. The variant with a position bypasses
 * the queue, so Squash and Clear do not touch its toasts.
 */
#include "foundation/toast/toast.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "foundation/pool/simple_pool.h"
#include "foundation/toast/toast_item.h"
#include "foundation/util/timer.h"

namespace foundation {
namespace {

// toastModules owns the channels; moduleDef only points at the one named "toast" and is set by
// Toast::Init.
struct Channels {
    std::map<std::string, std::unique_ptr<ToastModule>> toastModules;
    ToastModule* moduleDef = nullptr;
    engine::Ref<engine::GameObject> defaultTemplate;
};

Channels& C() {
    static Channels c;
    return c;
}

// The packaged template is built once into a hidden, persistent holder and cloned by the pool.
engine::GameObject* DefaultTemplate() {
    auto& t = C().defaultTemplate;
    if (t) return t.get();
    auto* holder = engine::GameObject::Create("ToastTemplates");
    holder->DontDestroyOnLoad();
    holder->SetActive(false);
    t = engine::Prefab::Instantiate(Toast::DefaultTemplatePath, holder->transform());
    if (!t)
        engine::Log::Error(std::string("Toast: the default template ") + Toast::DefaultTemplatePath +
                           " is missing");
    return t.get();
}

std::string Key(const char* step, engine::GameObject* go) {
    return step + std::to_string(go->GetInstanceID());
}

// Adds the component when the template lacks it, so any prefab can serve as a toast.
ToastItem* ItemOf(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* item = go->GetComponent<ToastItem>()) return item;
    return go->AddComponent<ToastItem>();
}

}  // namespace

ToastModule::ToastModule(std::string pName, engine::GameObject* pPref, engine::Transform* pParentTrans)
    : name(std::move(pName)), pref(pPref), parent(pParentTrans) {
    if (pPref) SimplePool::Preload(pPref, 1, pParentTrans);
}

ToastModule::~ToastModule() {
    *alive_ = false;
}

// Steps capture the module's this pointer, so each one runs only if the alive flag still exists
// and is true. The destructor clears the flag, and steps left over from a destroyed module then do
// nothing.
void ToastModule::Later(const std::string& scheduleName, float delay, std::function<void()> step) {
    std::weak_ptr<bool> alive = alive_;
    Timer::Schedule(scheduleName, delay, [alive, step = std::move(step)] {
        if (auto a = alive.lock(); a && *a) step();
    });
}

ToastItem* ToastModule::GetToast() {
    engine::GameObject* go = SimplePool::Spawn(pref.get());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetLocalScale(1.0f);
    go->transform()->SetLocalPosition({0, 0});
    // The growing index places each toast after the earlier ones among its siblings.
    go->transform()->SetSiblingIndex(siblingIndex++);
    ToastItem* item = ItemOf(go);
    item->Kill();  // a reused object may still hold the last use's motion
    return item;
}

ToastModule& ToastModule::ShowToast(const std::string& msg, float time) {
    // Earlier toasts still queued lengthen this one's stay, counting three at most: with five
    // waiting it gains 3 * ExtraPerQueued. The new toast is not in the queue yet.
    if (!queue.empty()) time += float(std::min<size_t>(queue.size(), 3)) * ExtraPerQueued;
    ToastItem* item = GetToast();
    if (!item) return *this;
    engine::GameObject* go = item->gameObject();
    item->SetMessage(msg);
    // The channel named "toast2" skips the slide, so its toast appears where GetToast put it, at
    // local y 0.
    if (name != "toast2") item->MoveLocalY(OffsetY, tsIn);
    item->SetBackgroundAlpha(0);
    item->FadeBackground(bgAlpha, tsFadeIn);
    item->SetTextAlpha(0);
    item->FadeText(1, tsFadeIn);
    queue.emplace_back(go);

    // The steps run later, when the object may already be destroyed, so they hold a Ref they can
    // test instead of the raw pointer.
    engine::Ref<engine::GameObject> ref(go);
    // Squash moves last 0.1 seconds, so starting them that much before tsIn lets the older toasts
    // arrive as the new one finishes sliding in.
    Later(Key("squash_", go), tsIn - 0.1f, [this, ref] {
        if (ref) Squash(ref.get());
    });
    Later(Key("hide_", go), time, [this, ref] {
        engine::GameObject* g = ref.get();
        if (!g) return;
        ToastItem* it = ItemOf(g);
        it->FadeBackground(0, tsOut);
        it->FadeText(0, tsOut);
        // Scheduled from inside the hide step, so the object returns to the pool only after its
        // fade-out time, at time + tsOut in total.
        Later(Key("end_", g), tsOut, [this, ref] {
            // Its own entry: a shorter toast shown after a longer one ends first.
            if (auto own = std::find(queue.begin(), queue.end(), ref); own != queue.end()) queue.erase(own);
            if (ref) SimplePool::Despawn(ref.get());
        });
    });
    return *this;
}

// Every toast queued before the newest moves up by its own height, counted from where it is heading,
// so toasts shown together still end up one above the other.
void ToastModule::Squash(engine::GameObject* newest) {
    for (auto& r : queue) {
        engine::GameObject* g = r.get();
        // The queue is in order of showing, so whatever follows is newer still and is handled by
        // its own squash step.
        if (g == newest) break;
        if (!g) continue;
        ToastItem* it = ItemOf(g);
        // With a target of 40 and a height of 30 the new target is 70, even if the toast has only
        // reached 25 so far.
        it->MoveLocalY(it->TargetLocalY() + it->Height(), 0.1f);
    }
}

ToastModule& ToastModule::ShowToast(engine::Vec2 localPos, bool moveUp, float tsUp, float offsetY) {
    ToastItem* item = GetToast();
    if (!item) return *this;
    item->transform()->SetLocalPosition(localPos);
    if (moveUp) item->MoveLocalY(offsetY, tsUp);
    bool fades = item->HasOwnText();
    if (fades) {
        item->SetTextAlpha(0);
        item->FadeText(1, tsUp);
    }
    engine::Ref<ToastItem> ref(item);
    // Captures no this pointer and so needs no alive check: the step works even after the module
    // is gone.
    Timer::Schedule(tsUp, [ref, moveUp, tsUp, offsetY, fades] {
        ToastItem* it = ref.get();
        if (!it) return;
        engine::Ref<engine::GameObject> go(it->gameObject());
        if (moveUp) {
            // The second leg goes half as far again in half the time: with offsetY 100 and tsUp
            // 0.4, on to y 150 in 0.2 seconds. The object is given back only when that motion
            // ends.
            it->MoveLocalY(offsetY * 1.5f, tsUp / 2, [go] {
                if (go) SimplePool::Despawn(go.get());
            });
        } else {
            SimplePool::Despawn(go.get());
        }
        if (fades) it->FadeText(0, tsUp / 2);
    });
    return *this;
}

void ToastModule::Clear() {
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> r = queue.front();
        queue.pop_front();
        engine::GameObject* g = r.get();
        if (!g) continue;
        // The steps must be stopped before Despawn: the pool reuses objects, and a step left
        // pending would hide or remove the next toast shown with this one.
        Timer::StopSchedule(Key("squash_", g));
        Timer::StopSchedule(Key("hide_", g));
        Timer::StopSchedule(Key("end_", g));
        ItemOf(g)->Kill();
        SimplePool::Despawn(g);
    }
}

ToastModule* Toast::Init(engine::GameObject* pPref, engine::Transform* pParentTrans,
                         const std::string& name) {
    Channels& c = C();
    auto& slot = c.toastModules[name];
    // A channel that is still alive keeps the template and parent it was made with; the arguments
    // passed now are ignored.
    if (!slot || !slot->alive()) {
        // The "toast" channel uses the packaged template whatever pPref is.
        engine::GameObject* tmpl = name == "toast" ? DefaultTemplate() : pPref;
        if (!tmpl) {
            engine::Log::Error("Toast: channel \"" + name + "\" has no template");
            // operator[] above has already added an empty entry, which must not stay behind as a
            // channel without a module.
            c.toastModules.erase(name);
            return nullptr;
        }
        slot = std::make_unique<ToastModule>(name, tmpl, pParentTrans);
    }
    if (name == "toast") c.moduleDef = slot.get();
    return slot.get();
}

void Toast::ShowToast(const std::string& msg, float time) {
    if (ToastModule* m = moduleDef())
        m->ShowToast(msg, time);
    else
        engine::Log::Warning("Toast: no default channel yet; the game overlay makes it when it starts");
}

void Toast::ShowToast2(const std::string& name, engine::GameObject* pPref, engine::Transform* pParentTrans,
                       const std::string& msg, float time) {
    // Creates the channel on first use, so callers need no separate Init.
    if (ToastModule* m = Init(pPref, pParentTrans, name)) m->ShowToast(msg, time);
}

void Toast::ShowToast2(const std::string& name, engine::GameObject* pPref, engine::Transform* pParentTrans,
                       engine::Vec2 localPos, bool moveUp, float tsUp, float offsetY) {
    if (ToastModule* m = Init(pPref, pParentTrans, name)) m->ShowToast(localPos, moveUp, tsUp, offsetY);
}

void Toast::ClearToast(const std::string& name) {
    // Uses Find and not Init, so clearing an unknown channel does nothing and creates none.
    if (ToastModule* m = Find(name)) m->Clear();
}

ToastModule* Toast::moduleDef() {
    ToastModule* m = C().moduleDef;
    return m && m->alive() ? m : nullptr;
}

ToastModule* Toast::Find(const std::string& name) {
    auto it = C().toastModules.find(name);
    return it == C().toastModules.end() ? nullptr : it->second.get();
}

}  // namespace foundation
