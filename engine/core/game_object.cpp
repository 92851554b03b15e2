/*
 * Builds and tears down the scene tree and drives component callbacks as objects switch on and
 * off. SetActive compares the effective state before and after the change, and Activate or
 * Deactivate then carries a real change down the subtree. Destroy normally queues on the scene,
 * while DestroyImmediate goes straight to DestroyNow or RemoveComponentNow. Callbacks can run
 * arbitrary code, so the walks hold lifelines to notice that the object has died and weak
 * references to reach children that may be gone.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace engine {

GameObject::GameObject(std::string_view name, bool rect) : name_(name) {
    std::unique_ptr<Component> t(rect ? new RectTransform : new Transform);
    t->gameObject_ = this;
    // The Transform is marked as already awoken and started, so the lifecycle code has nothing
    // left to run on it.
    t->awoken_ = t->started_ = true;
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent, bool rect) {
    // A child takes its parent's scene, even when that is not the current one. Without a parent or
    // a current scene, the object is in no root list.
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Current();
    auto* go = new GameObject(name, rect);
    go->scene_ = scene;
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else if (scene) {
        scene->AddRoot(go);
    }
    return go;
}

GameObject* GameObject::Find(std::string_view path) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // For "A/B/C", first is "A" and rest is "B/C", which is looked up below each root named "A"
    // until an active match turns up.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (slash == std::string_view::npos) {
        // A bare name matches any active object, searched breadth first from the roots.
        std::vector<GameObject*> level = scene->roots();
        while (!level.empty()) {
            std::vector<GameObject*> next;
            for (GameObject* go : level) {
                // Skipping an inactive object also leaves out its whole subtree, as its children
                // are never queued.
                if (!go->activeInHierarchy()) continue;
                if (go->name() == path) return go;
                for (Transform* c : go->transform()->children()) next.push_back(c->gameObject());
            }
            level.swap(next);
        }
        return nullptr;
    }
    for (GameObject* root : scene->roots()) {
        if (root->name() != first) continue;
        Transform* t = root->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroying_) return;
    // Under an inactive parent both readings are false, so only activeSelf_ changes and no
    // callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        Activate();
    else
        Deactivate();
}

// Awake then OnEnable, parent before children; callbacks may change the tree, so walk snapshots.
void GameObject::Activate() {
    auto life = Lifeline();
    // Indexing, rather than iterators, keeps the loop valid when a callback adds a component and
    // the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsTransform()) continue;
        auto clife = c->Lifeline();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!*life) return;
            // Awake may have removed this component or switched the object off, so both are
            // checked before OnEnable.
            if (!*clife || !activeInHierarchy()) continue;
        }
        if (c->enabled_ && !c->onEnabledCalled_ && activeInHierarchy()) {
            // The flag is set before the callback, so a nested SetEnabled or Activate does not
            // send OnEnable again.
            c->onEnabledCalled_ = true;
            if (scene_) scene_->Register(c);
            c->OnEnable();
            if (!*life) return;
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->activeSelf_ && g->activeInHierarchy()) g->Activate();
}

void GameObject::Deactivate() {
    auto life = Lifeline();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->onEnabledCalled_) {
            c->onEnabledCalled_ = false;
            if (scene_) scene_->Unregister(c);
            c->OnDisable();
            if (!*life) return;
        }
        // This runs for disabled components too, since they can host coroutines as long as their
        // object is active.
        Tasks::StopAllFor(c);
    }
    // Only activeSelf_ is tested on the children: this object is usually off already, so
    // activeInHierarchy would be false for them all. A child that was off itself has had its
    // callbacks before.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->activeSelf_) g->Deactivate();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object awoken_ stays false, and the first Activate runs Awake instead.
    if (activeInHierarchy() && !destroying_) {
        auto clife = c->Lifeline();
        c->awoken_ = true;
        c->Awake();
        if (*clife && c->enabled_ && activeInHierarchy() && !c->onEnabledCalled_) {
            c->onEnabledCalled_ = true;
            if (scene_) scene_->Register(c);
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::RemoveComponentNow(Component* c) {
    if (c->onEnabledCalled_) {
        c->onEnabledCalled_ = false;
        if (scene_) scene_->Unregister(c);
        c->OnDisable();
    }
    Tasks::StopAllFor(c);
    // A component that never woke gets no OnDestroy, so OnDestroy can rely on Awake having run.
    if (c->awoken_) c->OnDestroy();
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == c) {
            // The component is moved out first, so its destructor runs after the list has stopped
            // containing it.
            std::unique_ptr<Component> dying = std::move(*it);
            components_.erase(it);
            break;
        }
    }
}

void GameObject::DestroyNow() {
    if (destroying_) return;
    // Set before any callback, so a nested destroy returns at once and components added from now
    // on are not woken.
    destroying_ = true;
    auto life = Lifeline();
    // The whole subtree gets OnDisable here, before the first OnDestroy anywhere in it.
    if (activeInHierarchy()) Deactivate();
    // Children go first, so a parent's OnDestroy can still trust nothing below it is half-dead.
    std::vector<Ref<GameObject>> kids;
    // Each child erases itself from children_ as it dies, so the loop needs its own copy.
    for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get()) g->DestroyNow();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Tasks::StopAllFor(c);
        if (scene_) scene_->Unregister(c);
        if (c->awoken_ && !c->IsTransform()) c->OnDestroy();
    }
    if (Transform* p = transform_->parent_)
        std::erase(p->children_, transform_);
    else if (scene_)
        scene_->RemoveRoot(this);
    transform_->parent_ = nullptr;
    // Components and object are marked dead before the memory is released; nothing may touch
    // members after the delete.
    for (auto& c : components_) c->MarkDead();
    MarkDead();
    delete this;
}

void Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    Scene* scene = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // IsPendingDestroy turns true right away, even when a delay keeps the object alive for
        // longer.
        go->destroyQueued_ = true;
        scene = go->scene_;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->IsTransform()) {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        scene = c->gameObject()->scene_;
    }
    // Without a scene there is no queue, so the object dies at once and the delay is ignored.
    if (scene)
        scene->QueueDestroy(object, delay);
    else
        DestroyImmediate(object);
}

void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->DestroyNow();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->IsTransform()) {
            Log::Error("DestroyImmediate: a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        c->gameObject()->RemoveComponentNow(c);
    }
}

}  // namespace engine
