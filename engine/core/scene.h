// The scene: root objects, the per-frame update lists and the deferred-destroy queue.
#pragma once
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;

/// Holds every live object of the game and runs the component passes of a frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene objects are created in; set by the engine (tests may make their own).
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::vector<GameObject*>& roots() const { return roots_; }

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Destroys what Destroy queued, when its time (game seconds) has come.
    void FlushDestroys(double now);
    void SendApplicationPause(bool paused);
    /// Destroys every root except those kept on load (or all when keepPersistent is false).
    void Clear(bool keepPersistent = true);

    /// Game time used to schedule delayed destroys.
    void SetTime(double now) { now_ = now; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object*, float);

    struct PendingDestroy {
        Object* object;
        std::shared_ptr<bool> alive;
        double at;
    };

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);
    void Register(Component* c);
    void Unregister(Component* c);
    void Compact();
    void QueueDestroy(Object* object, float delay);

    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;  // enabled components on active objects; nulls until compacted
    bool dirty_ = false;
    std::vector<PendingDestroy> pending_;
    double now_ = 0;
};

}  // namespace engine
