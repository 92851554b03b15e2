// Scene objects: a name, active flags, a layer, a Transform and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
struct PrefabNode;

/// An object in the scene tree. Created with GameObject::Create and owned by the scene; it is
/// deleted only by Destroy (deferred to the end of the frame) or DestroyImmediate.
class GameObject : public Object {
public:
    /// Makes a new active object under parent (or at the scene root); rect gives it a RectTransform.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr, bool rect = false);
    /// Finds an active object by name or by a "root/child/..." path in the current scene.
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform* transform() const { return transform_; }
    /// The RectTransform, or nullptr on a plain object.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }
    Scene* scene() const { return scene_; }
    bool IsPendingDestroy() const { return destroying_ || destroyQueued_; }

    /// Constructs T in place; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Depth first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* c : transform_->children())
            c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Keeps the object (a root) when the scene is cleared for a new load.
    void DontDestroyOnLoad() { keepOnLoad_ = true; }
    bool keptOnLoad() const { return keepOnLoad_; }

    /// The prefab node this object was built from, used to clone it; null for code-built objects.
    std::shared_ptr<const PrefabNode> prefabSource;

    ~GameObject() override;

private:
    friend class Transform;
    friend class Scene;
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    GameObject(std::string_view name, bool rect);

    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void Activate();
    void Deactivate();
    void DestroyNow();
    void RemoveComponentNow(Component* c);

    std::string name_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    bool keepOnLoad_ = false;
    int layer_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Destroys an object or component at the end of the frame (or after delay seconds of game time).
void Destroy(Object* object, float delay = 0);
/// Destroys at once, running OnDisable and OnDestroy before returning.
void DestroyImmediate(Object* object);

}  // namespace engine
