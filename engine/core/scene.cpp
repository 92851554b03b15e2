/*
 * Runs the component passes of a frame over a list of slots, and destroys roots and queued
 * objects. A component remembers its slot, so Unregister can null it directly without shifting
 * neighbours under a running pass; Compact closes the holes before the next pass. Delayed destroys
 * are timed against now_, which FlushDestroys also moves forward.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
namespace {
Scene* gCurrent = nullptr;
}

Scene::Scene() {
    // The first scene becomes current by itself; later ones need SetCurrent while it stands.
    if (!gCurrent) gCurrent = this;
}

Scene::~Scene() {
    Clear(false);
    if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
    return gCurrent;
}
void Scene::SetCurrent(Scene* scene) {
    gCurrent = scene;
}

void Scene::AddRoot(GameObject* go) {
    go->scene_ = this;
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    std::erase(roots_, go);
}

int Scene::RootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    // A root that is not in the list yields the list's size, not -1.
    return int(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* go, int index) {
    std::erase(roots_, go);
    // Clamped after the erase, so the index counts the other roots: moving A to 1 in A, B, C gives
    // B, A, C.
    index = std::clamp(index, 0, int(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

void Scene::Register(Component* c) {
    if (c->updateSlot_ >= 0) return;
    c->updateSlot_ = int(updateList_.size());
    updateList_.push_back(c);
}

void Scene::Unregister(Component* c) {
    if (c->updateSlot_ < 0) return;
    updateList_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    dirty_ = true;
}

void Scene::Compact() {
    if (!dirty_) return;
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        if (Component* c = updateList_[r]) {
            // The stored slot must follow the move, or a later Unregister would null another
            // component's entry.
            c->updateSlot_ = int(w);
            updateList_[w++] = c;
        }
    }
    updateList_.resize(w);
    dirty_ = false;
}

// Each pass walks the list as it stood when the pass began: components enabled during the pass
// wait for the next frame, removed ones leave a null that is skipped.
void Scene::RunFixedUpdate() {
    Compact();
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updateList_[i]; c && c->started_) c->FixedUpdate();
}

void Scene::RunUpdate() {
    Compact();
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (!c) continue;
        if (!c->started_) {
            // Set before Start so that a component disabled there and enabled again later is not
            // started twice.
            c->started_ = true;
            c->Start();
            if (updateList_[i] != c) continue;  // Start disabled or destroyed it
        }
        c->Update();
    }
}

void Scene::RunLateUpdate() {
    Compact();
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updateList_[i]; c && c->started_) c->LateUpdate();
}

void Scene::SendApplicationPause(bool paused) {
    Compact();
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updateList_[i]) c->OnApplicationPause(paused);
}

void Scene::QueueDestroy(Object* object, float delay) {
    // A negative delay counts as 0; at now_ = 10 a delay of 2 falls due at the first flush with
    // now >= 12.
    pending_.push_back({object, object->Lifeline(), now_ + std::max(0.0f, delay)});
}

void Scene::FlushDestroys(double now) {
    now_ = now;
    if (pending_.empty()) return;
    // Take the due entries first: OnDestroy may queue more destroys.
    std::vector<PendingDestroy> due;
    std::erase_if(pending_, [&](const PendingDestroy& p) {
        // Objects that died by other means are dropped without touching their pointer.
        if (!*p.alive) return true;
        if (p.at <= now) {
            due.push_back(p);
            return true;
        }
        return false;
    });
    // The flag is read again because an earlier destroy in this loop may have taken this object
    // too, for instance when it was queued twice.
    for (auto& p : due)
        if (*p.alive) DestroyImmediate(p.object);
}

void Scene::Clear(bool keepPersistent) {
    // Destroying a root changes roots_ and may destroy other roots, hence a copy made of weak
    // handles.
    std::vector<Ref<GameObject>> snapshot(roots_.begin(), roots_.end());
    for (auto& ref : snapshot) {
        GameObject* go = ref.get();
        if (!go || (keepPersistent && go->keptOnLoad())) continue;
        DestroyImmediate(go);
    }
    if (!keepPersistent) pending_.clear();
    Compact();
}

}  // namespace engine
