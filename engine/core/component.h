// Components: behaviour attached to a GameObject, with the per-frame lifecycle.
#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Task;
struct TaskHandle;

/// Base of every component. Lifecycle, in order: Awake, OnEnable, Start (before the first Update),
/// FixedUpdate/Update/LateUpdate each frame, OnDisable, OnDestroy; OnApplicationPause on pause.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    RectTransform* rectTransform() const;

    /// Disabled components get no Update and count as off; Transform cannot be disabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a coroutine hosted by this component; it stops when the host is destroyed or deactivated.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();

    /// The registered type name (prefab "type" key) or the C++ class name when unregistered.
    virtual const char* TypeName() const { return "Component"; }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

public:
    /// Called after a prefab has built the whole tree and resolved references, before Awake.
    virtual void OnPrefabLoaded() {}
    /// Transforms cannot be disabled and take no part in updates.
    virtual bool IsTransform() const { return false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Prefab;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnabledCalled_ = false;  // between OnEnable and OnDisable
    int updateSlot_ = -1;           // index in the scene's update list, -1 when not listed
};

}  // namespace engine
