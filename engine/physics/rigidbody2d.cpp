/*
 * Ties a Box2D body to its object's transform and keeps the settings that outlive that body.
 * Enabling builds the body from the stored fields and then lets colliders below attach; disabling
 * saves the velocities and destroys it. Around a world step, SyncFromTransform brings transform
 * edits in, PreStep applies move targets and frozen axes, and PostStep undoes the temporary
 * velocities and writes the pose out. Public angles are in degrees, Box2D's in radians.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2BodyType BodyTypeToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

void Rigidbody2D::OnEnable() {
    world_ = PhysicsWorld::Shared();
    CreateBody();
    world_->Add(this);
    // Colliders below that came up first made static bodies of their own; they move over now.
    std::vector<Collider2D*> colliders;
    gameObject()->GetComponentsInChildren(colliders);
    for (Collider2D* c : colliders) c->Reattach();
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(this);
    DestroyBody();
}

void Rigidbody2D::ReadTransform(Vec2& position, float& degrees) const {
    position = transform()->position();
    degrees = transform()->rotation();
}

void Rigidbody2D::CreateBody() {
    if (body_ || !world_) return;
    b2BodyDef def;
    // Recording the starting pose makes the first SyncFromTransform find no difference, so a new
    // body is not teleported needlessly.
    ReadTransform(syncedPosition_, syncedRotation_);
    def.type = BodyTypeToB2(type_);
    def.position = engine::ToB2(syncedPosition_);
    def.angle = syncedRotation_ * kDeg2Rad;
    def.linearVelocity = engine::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->b2()->CreateBody(&def);
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Saved before the body goes; CreateBody starts the next one from these values, so motion
    // survives a disable and enable.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    // Colliders riding on this body lose their fixtures first, then look for another home.
    std::vector<Collider2D*> riders;
    for (Collider2D* c : world_->colliders_)
        if (c && c->attached_ == this) riders.push_back(c);
    for (Collider2D* c : riders) c->Detach();
    // Box2D frees a body's fixtures with it, so the riders must have let go by now. body_ is
    // cleared before they attach again, or they could pick the freed body.
    world_->b2()->DestroyBody(body_);
    body_ = nullptr;
    for (Collider2D* c : riders)
        if (c->isActiveAndEnabled()) c->Attach();
}

// Must run again after Box2D calls that recompute mass from the fixtures, such as SetType and
// SetFixedRotation, or a fixed mass would be lost.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // SetMassData turns a mass of zero or less into 1 kg, hence the small positive floor.
    float m = std::max(mass_, 1e-4f);
    // Inertia scales with mass for an unchanged shape: if the colliders give mass 4 and inertia 2,
    // a fixed mass of 1 gives 2 * (1 / 4) = 0.5. A body without fixtures may have mass 0, which
    // must not be divided by.
    md.I = md.mass > 0 ? md.I * (m / md.mass) : 0;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    Vec2 p;
    float r;
    ReadTransform(p, r);
    // An exact comparison works because PostStep stores the pose as the transform returns it, so
    // rounding is not mistaken for a move.
    if (p == syncedPosition_ && r == syncedRotation_) return;
    body_->SetTransform(engine::ToB2(p), r * kDeg2Rad);
    // SetTransform does not wake a body; one teleported in its sleep would hang in mid-air.
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    syncedPosition_ = p;
    syncedRotation_ = r;
}

void Rigidbody2D::PreStep(float dt) {
    if (!body_) return;
    if (hasMoveTarget_) {
        velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
        // The velocity that closes the gap in one step: from x = 1 to x = 3 with dt = 0.02 it is
        // 100 units per second.
        body_->SetLinearVelocity(engine::ToB2((moveTarget_ - FromB2(body_->GetPosition())) / dt));
        body_->SetAwake(true);
    }
    if (hasRotateTarget_) {
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        body_->SetAngularVelocity((rotateTarget_ * kDeg2Rad - body_->GetAngle()) / dt);
        body_->SetAwake(true);
    }
    // Comes after the move targets, so a frozen axis wins over MovePosition. Box2D has no lock for
    // a single position axis: velocity is cleared here, and any shift from contacts is put back in
    // PostStep.
    if (constraints_ & RigidbodyConstraints2D::FreezePosition) {
        frozenPosition_ = FromB2(body_->GetPosition());
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
}

void Rigidbody2D::PostStep() {
    if (!body_ || type_ == RigidbodyType2D::Static) return;
    // Taken before the flags are cleared: a moved body writes its pose even if it fell asleep
    // during the step.
    bool moved = hasMoveTarget_ || hasRotateTarget_;
    if (hasMoveTarget_) body_->SetLinearVelocity(engine::ToB2(velocityBeforeMove_));
    if (hasRotateTarget_) body_->SetAngularVelocity(angularVelocityBeforeMove_);
    hasMoveTarget_ = hasRotateTarget_ = false;
    if (constraints_ & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 p = body_->GetPosition();
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = frozenPosition_.x, v.x = 0;
        if (constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = frozenPosition_.y, v.y = 0;
        // With only X frozen at 3, a body that contacts pushed to (3.2, 5) returns to (3, 5).
        if (p != body_->GetPosition()) body_->SetTransform(p, body_->GetAngle());
        body_->SetLinearVelocity(v);
    }
    if (!moved && !body_->IsAwake()) return;
    Transform* t = transform();
    t->SetPosition(FromB2(body_->GetPosition()));
    t->SetRotation(body_->GetAngle() * kRad2Deg);
    // Read back instead of copied, since the trip through the transform may round the values.
    ReadTransform(syncedPosition_, syncedRotation_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(BodyTypeToB2(type));
    ApplyMass();
}

float Rigidbody2D::mass() const {
    if (useAutoMass_ && body_) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (!body_) return;
    body_->SetLinearVelocity(engine::ToB2(v));
    if (v != Vec2{}) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (!body_) return;
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    // Going through the combined bits keeps the position locks: 5 (X and rotation) becomes 1 when
    // rotation is released.
    SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetConstraints(unsigned constraints) {
    constraints_ = constraints;
    if (!body_) return;
    // Only rotation has a Box2D switch; the position bits take effect in PreStep and PostStep.
    body_->SetFixedRotation(freezeRotation());
    ApplyMass();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    // StartAsleep matters only in CreateBody; here it allows sleep just as StartAwake does.
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    // Only recorded here. PreStep turns it into a velocity, and a later call before the step
    // replaces the target.
    moveTarget_ = worldPosition;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
    rotateTarget_ = worldDegrees;
    hasRotateTarget_ = true;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform()->position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform()->rotation();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

}  // namespace engine
