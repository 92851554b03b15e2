// The one 2D physics world: Box2D stepped from the engine's fixed step. Before the step, transforms
// moved by code push into their bodies; after it, moving bodies write back to their transforms and
// the contact events buffered during the step are dispatched (the world is never changed inside a
// Box2D callback).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"

class b2World;

namespace engine {

class Rigidbody2D;
class Collider2D;
struct ContactBuffer;

/// Owns the Box2D world and the lists of bodies and colliders it keeps in sync with the scene.
class PhysicsWorld {
public:
    /// The world of the running engine; made on first use and stepped by the engine's fixed step.
    static PhysicsWorld& Get();
    /// The same, shared: bodies and colliders keep their world alive while they exist.
    static std::shared_ptr<PhysicsWorld> Shared();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World gravity in world units per second squared.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    /// Whether resting bodies may fall asleep (a body's sleep mode can still forbid it).
    bool allowSleeping() const;
    void SetAllowSleeping(bool allow);
    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;
    /// False stops the engine's fixed step from stepping; Step can still be called by hand.
    bool autoSimulation = true;

    /// One step of dt seconds: transforms into bodies, the Box2D step, bodies into transforms,
    /// then the contact and trigger events of the step.
    void Step(float dt);
    /// Pushes moved transforms and changed collider shapes into Box2D without stepping (queries
    /// made right after moving objects by code see the new placement).
    void SyncTransforms();

    /// True while Box2D is inside its step (nothing may change the world then).
    bool isLocked() const;
    /// Number of bodies with a Box2D body (implicit static bodies of lone colliders included).
    int bodyCount() const;
    /// The layer matrix changed for layers a and b: their contacts are checked again in the next
    /// step, and bodies resting on them wake, so existing touches end or begin too.
    static void LayersChanged(int layerA, int layerB);
    /// The Box2D world, for the engine's queries.
    b2World* b2() { return world_.get(); }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Compact();
    void Dispatch();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactBuffer> contacts_;
    std::vector<Rigidbody2D*> bodies_;    // nulls until compacted
    std::vector<Collider2D*> colliders_;  // nulls until compacted
    bool dirty_ = false;
    bool stepping_ = false;
};

}  // namespace engine
