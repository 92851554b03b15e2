// What contact and trigger events carry, and the interface of components that receive them.
#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// One point of a touching pair, in world units.
struct ContactPoint2D {
    Vec2 point;
    /// Points away from the other collider, towards the receiver.
    Vec2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
};

/// A contact between the receiver's collider and another one, as seen by the receiver.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
    GameObject* gameObject = nullptr;     // the other collider's object
    /// Velocity of the other body relative to the receiver's, at the time of the event.
    Vec2 relativeVelocity;
    ContactPoint2D contacts[2];
    int contactCount = 0;
};

/// Implemented by components that want contact and trigger events. Events are dispatched after
/// the physics step to enabled components on the collider's object and on its body's object.
/// Events whose colliders were destroyed before dispatch are dropped.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    /// Two solid colliders started touching.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    /// Two solid colliders stopped touching (also when one was disabled).
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    /// A trigger and another collider started to overlap.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    /// A trigger and another collider stopped overlapping.
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
