// Object pools, one per template: short-lived objects (bursts, explosions, toasts) are parked
// inactive and handed out again instead of being destroyed and rebuilt.
#pragma once
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace foundation {

/// The static pool facility.
class SimplePool {
public:
    /// Initial queue capacity of a pool made implicitly by a spawn.
    static constexpr int DEFAULT_POOL_SIZE = 3;

    /// The pool of one template.
    class Pool {
    public:
        Pool(engine::GameObject* prefab, int initialQty, engine::Transform* parent);
        /// Takes a waiting object (at position/rotation, world) or builds a new one (local to the parent).
        engine::GameObject* Spawn(engine::Vec2 position, float rotation);
        /// Deactivates obj and queues it for reuse.
        void Despawn(engine::GameObject* obj);
        bool Owns(int instanceId) const { return MemberIDs.count(instanceId) != 0; }
        int WaitingCount() const { return int(_inactive.size()); }
        /// Destroys every waiting and reused-out object.
        void DestroyAll();

    private:
        int _nextId = 1;
        std::deque<engine::Ref<engine::GameObject>> _inactive;
        std::vector<engine::Ref<engine::GameObject>> _active;
        std::unordered_set<int> MemberIDs;
        engine::Ref<engine::GameObject> _template;
        engine::Ref<engine::Transform> _newParent;
    };

    /// Spawns qty objects at the origin and parks them all; parent null means "ObjectPoolRoot".
    static std::vector<engine::GameObject*> Preload(engine::GameObject* prefab, int qty,
                                                    engine::Transform* parent = nullptr);
    /// An object from the template's pool (made with capacity 3 and no parent if missing).
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Vec2 position, float rotation = 0);
    static engine::GameObject* Spawn(engine::GameObject* prefab) { return Spawn(prefab, {}, 0); }
    /// Typed forms: spawn the component's object and return its T.
    template <class T>
    static T* Spawn(T* prefab, engine::Vec2 position, float rotation = 0) {
        if (!prefab) return nullptr;
        engine::GameObject* go = Spawn(prefab->gameObject(), position, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(T* prefab) {
        return Spawn<T>(prefab, {}, 0);
    }
    /// Returns obj to the pool that made it; objects of no pool are destroyed (and logged).
    static void Despawn(engine::GameObject* obj);
    /// Objects waiting in the template's pool; 0 without a pool.
    static int GetStackCount(engine::GameObject* prefab);
    /// Destroys every pooled object of every pool and forgets the pools.
    static void ClearPool();

private:
    static Pool& PoolFor(engine::GameObject* prefab, int qty, engine::Transform* parent);
};

}  // namespace foundation
