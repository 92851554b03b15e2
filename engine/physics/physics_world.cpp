#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
std::weak_ptr<PhysicsWorld> gWorld;
std::shared_ptr<PhysicsWorld> gDetached;  // a world made while no engine ran (stepped by hand)
}  // namespace

/// A contact that began or ended during a step, kept until the step is over.
struct ContactEvent {
    Ref<Collider2D> a, b;
    bool begin = true;
    bool trigger = false;
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};
    Vec2 normal;            // from a towards b
    Vec2 relativeVelocity;  // b's velocity relative to a's
};

/// Listens to Box2D during the step and only records; the layer matrix filters new pairs.
struct ContactBuffer : b2ContactListener, b2ContactFilter {
    ContactBuffer() {
        pending.reserve(256);
        dispatching.reserve(256);
        handlers.reserve(16);
    }
    void BeginContact(b2Contact* c) override { Record(c, true); }
    void EndContact(b2Contact* c) override { Record(c, false); }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return LayersCollide(a->gameObject()->layer(), b->gameObject()->layer());
    }

    void Record(b2Contact* c, bool begin) {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        ContactEvent& e = pending.emplace_back();
        e.a = a;
        e.b = b;
        e.begin = begin;
        e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        e.pointCount = 0;
        if (!e.trigger && begin) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            e.pointCount = std::min(c->GetManifold()->pointCount, 2);
            e.normal = FromB2(wm.normal);
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[i] = FromB2(wm.points[i]);
                e.separations[i] = wm.separations[i];
            }
        }
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        b2Vec2 at = e.pointCount > 0 ? ToB2(e.points[0]) : bb->GetWorldCenter();
        e.relativeVelocity =
            FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    }

    std::vector<ContactEvent> pending;      // recorded since the last dispatch
    std::vector<ContactEvent> dispatching;  // being delivered now
    std::vector<std::pair<Ref<Component>, ICollisionHandler2D*>> handlers;  // snapshot per object
};

std::shared_ptr<PhysicsWorld> PhysicsWorld::Shared() {
    if (auto w = gWorld.lock()) return w;
    auto w = std::make_shared<PhysicsWorld>();
    if (Engine* e = Engine::Get()) {
        // The hook owns the world: it lives as long as the engine (or the bodies still in it).
        e->AddHook(Stage::FixedStep, [w] {
            if (w->autoSimulation) w->Step(Time::fixedDeltaTime());
        });
        gDetached.reset();
    } else {
        gDetached = w;
    }
    gWorld = w;
    return w;
}

PhysicsWorld& PhysicsWorld::Get() {
    return *Shared();
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), contacts_(std::make_unique<ContactBuffer>()) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    bodies_.reserve(128);
    colliders_.reserve(128);
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D would report the end of every contact while it tears down; nobody is listening.
    world_->SetContactListener(nullptr);
    world_.reset();
}

void PhysicsWorld::LayersChanged(int layerA, int layerB) {
    std::shared_ptr<PhysicsWorld> w = gWorld.lock();
    if (!w) return;
    // Box2D asks the filter only for new pairs: contacts that exist are flagged for it, and
    // overlapping pairs without one are looked at again.
    for (Collider2D* c : w->colliders_) {
        if (!c || c->fixtures_.empty()) continue;
        const int layer = c->gameObject()->layer() & 31;
        if (layer != (layerA & 31) && layer != (layerB & 31)) continue;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        // A sleeping body neither loses nor gains contacts.
        if (c->body_->GetType() != b2_staticBody) c->body_->SetAwake(true);
    }
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity(ToB2(g));
}
bool PhysicsWorld::allowSleeping() const {
    return world_->GetAllowSleeping();
}
void PhysicsWorld::SetAllowSleeping(bool allow) {
    world_->SetAllowSleeping(allow);
}
bool PhysicsWorld::isLocked() const {
    return world_->IsLocked();
}
int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsWorld::Add(Rigidbody2D* body) {
    bodies_.push_back(body);
}
void PhysicsWorld::Add(Collider2D* collider) {
    colliders_.push_back(collider);
}

void PhysicsWorld::Remove(Rigidbody2D* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    *it = nullptr;
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider2D* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it == colliders_.end()) return;
    *it = nullptr;
    dirty_ = true;
}

void PhysicsWorld::Compact() {
    if (!dirty_) return;
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    dirty_ = false;
}

void PhysicsWorld::SyncTransforms() {
    if (world_->IsLocked()) return;
    Compact();
    for (Rigidbody2D* b : bodies_) b->SyncFromTransform();
    for (Collider2D* c : colliders_) c->Refresh();
}

void PhysicsWorld::Step(float dt) {
    if (stepping_ || world_->IsLocked()) {
        Log::Error("PhysicsWorld.Step: called from inside a step; step from the fixed-step hook only");
        return;
    }
    if (dt <= 0) return;
    stepping_ = true;
    {
        // Only engine code runs until the dispatch: placements need checking once.
        TransformReadPass readPass;
        SyncTransforms();
        for (Rigidbody2D* b : bodies_) b->PreStep(dt);
        world_->Step(dt, velocityIterations, positionIterations);
        for (Rigidbody2D* b : bodies_) b->PostStep();
    }
    stepping_ = false;
    Dispatch();
}

namespace {
// Delivers one event to the handlers on one object, as seen from `self`.
void Deliver(GameObject* go, const ContactEvent& e, bool selfIsA, ContactBuffer& buf) {
    buf.handlers.clear();
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<ICollisionHandler2D*>(c.get())) buf.handlers.emplace_back(c.get(), h);
    const Ref<Collider2D>& selfRef = selfIsA ? e.a : e.b;
    const Ref<Collider2D>& otherRef = selfIsA ? e.b : e.a;
    for (auto& [ref, handler] : buf.handlers) {
        Collider2D* self = selfRef.get();
        Collider2D* other = otherRef.get();
        if (!self || !other) return;
        Component* comp = ref.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        if (e.trigger) {
            if (e.begin)
                handler->OnTriggerEnter2D(other);
            else
                handler->OnTriggerExit2D(other);
            continue;
        }
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
        col.contactCount = e.pointCount;
        Vec2 normal = selfIsA ? -e.normal : e.normal;  // away from the other collider
        for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], normal, e.separations[i]};
        if (e.begin)
            handler->OnCollisionEnter2D(col);
        else
            handler->OnCollisionExit2D(col);
    }
}
}  // namespace

void PhysicsWorld::Dispatch() {
    ContactBuffer& buf = *contacts_;
    if (buf.pending.empty()) return;
    // Handlers may change the world; what they cause is recorded for the next dispatch.
    std::swap(buf.pending, buf.dispatching);
    for (size_t i = 0; i < buf.dispatching.size(); ++i) {
        const ContactEvent& e = buf.dispatching[i];
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? e.a.get() : e.b.get();
            if (!self || !e.a.alive() || !e.b.alive()) break;
            GameObject* own = self->gameObject();
            Rigidbody2D* rb = self->attachedRigidbody();
            GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
            Ref<GameObject> bodyRef(bodyObject);
            Deliver(own, e, side == 0, buf);
            if (bodyObject && bodyObject != own && bodyRef.alive()) Deliver(bodyObject, e, side == 0, buf);
        }
    }
    buf.dispatching.clear();
}

}  // namespace engine
