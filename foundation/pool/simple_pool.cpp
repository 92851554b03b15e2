/*
 * Recycles objects through one pool per template, found by the template's instance id. Spawn takes
 * the longest-parked live object, or else instantiates the template and records the new object's
 * id in MemberIDs; Despawn searches the pools for that id and parks the object with its owner.
 * Objects are held through Ref, so one destroyed elsewhere reads as empty and is skipped.
 */
#include "foundation/pool/simple_pool.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/io/prefab.h"

namespace foundation {
namespace {

struct PoolState {
    engine::Ref<engine::GameObject> blockPools;               // "ObjectPoolRoot"
    std::map<int, std::unique_ptr<SimplePool::Pool>> _pools;  // by template instance id
};

PoolState& P() {
    static PoolState p;
    return p;
}

engine::Transform* PoolRoot() {
    auto& root = P().blockPools;
    if (!root) root = engine::GameObject::Create("ObjectPoolRoot");
    return root->transform();
}

}  // namespace

SimplePool::Pool::Pool(engine::GameObject* prefab, int /*initialQty*/, engine::Transform* parent)
    : _template(prefab), _newParent(parent) {}

engine::GameObject* SimplePool::Pool::Spawn(engine::Vec2 position, float rotation) {
    while (!_inactive.empty()) {
        engine::Ref<engine::GameObject> ref = _inactive.front();
        _inactive.pop_front();
        engine::GameObject* obj = ref.get();
        if (!obj) continue;  // destroyed elsewhere while parked
        _active.push_back(ref);
        // Placed before it is activated, so that it does not become active at its old spot.
        obj->transform()->SetPosition(position);
        obj->transform()->SetRotation(rotation);
        obj->SetActive(true);
        return obj;
    }
    engine::GameObject* prefab = _template.get();
    if (!prefab) {
        engine::Log::Error("SimplePool: the template of this pool was destroyed");
        return nullptr;
    }
    engine::Transform* parent = _newParent.get();
    engine::GameObject* obj = engine::Instantiate(prefab, parent);
    if (!obj) return nullptr;
    obj->transform()->SetLocalPosition(position);
    obj->transform()->SetLocalRotation(rotation);
    obj->SetName(prefab->name() + " (" + std::to_string(_nextId++) + ")");
    obj->SetActive(true);
    // The id stays for the life of the pool, whether the object is parked or in use, because
    // SimplePool::Despawn finds the owner by it.
    MemberIDs.insert(obj->GetInstanceID());
    return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
    obj->SetActive(false);
    // Refs whose object is gone are dropped in the same sweep.
    std::erase_if(_active, [obj](const auto& r) { return r.get() == obj || !r; });
    // A second despawn must not queue the object twice, or two spawns would share it.
    if (std::any_of(_inactive.begin(), _inactive.end(), [obj](const auto& r) { return r.get() == obj; }))
        return;
    _inactive.emplace_back(obj);
}

void SimplePool::Pool::DestroyAll() {
    for (auto& r : _inactive)
        if (r) engine::Destroy(r.get());
    for (auto& r : _active)
        if (r) engine::Destroy(r.get());
    _inactive.clear();
    _active.clear();
}

SimplePool::Pool& SimplePool::PoolFor(engine::GameObject* prefab, int qty, engine::Transform* parent) {
    // The lookup makes an empty slot that is filled at once, so the map holds no null pool; the
    // loops in Despawn and ClearPool count on that. The parent matters only when the pool is made
    // and is ignored for an existing one.
    auto& slot = P()._pools[prefab->GetInstanceID()];
    if (!slot) slot = std::make_unique<Pool>(prefab, qty, parent);
    return *slot;
}

std::vector<engine::GameObject*> SimplePool::Preload(engine::GameObject* prefab, int qty,
                                                     engine::Transform* parent) {
    std::vector<engine::GameObject*> out;
    if (!prefab) return out;
    if (!parent) parent = PoolRoot();
    Pool& pool = PoolFor(prefab, qty, parent);
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* go = pool.Spawn({}, 0)) out.push_back(go);
    // Parking waits until every spawn is done: with qty 3, despawning each object at once would
    // hand the same one out three times. Objects already parked are used first, so with 2 waiting
    // only 1 is built.
    for (engine::GameObject* go : out) pool.Despawn(go);
    return out;
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, engine::Vec2 position, float rotation) {
    if (!prefab || prefab->IsDestroyed()) {
        engine::Log::Error("SimplePool.Spawn: the template is null or destroyed");
        return nullptr;
    }
    return PoolFor(prefab, DEFAULT_POOL_SIZE, nullptr).Spawn(position, rotation);
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    for (auto& [id, pool] : P()._pools) {
        if (pool->Owns(obj->GetInstanceID())) {
            pool->Despawn(obj);
            return;
        }
    }
    engine::Log::Info("Object '" + obj->name() + "' wasn't spawned from a pool. Destroying it instead.");
    engine::Destroy(obj);
}

int SimplePool::GetStackCount(engine::GameObject* prefab) {
    if (!prefab) return 0;
    // Uses find because operator[] would leave a null slot behind for an unknown template.
    auto it = P()._pools.find(prefab->GetInstanceID());
    return it == P()._pools.end() ? 0 : it->second->WaitingCount();
}

void SimplePool::ClearPool() {
    for (auto& [id, pool] : P()._pools) pool->DestroyAll();
    P()._pools.clear();
}

}  // namespace foundation
