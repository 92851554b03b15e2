// A 2D rigid body on an object: Box2D body whose pose follows (and drives) the object's transform.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// How a body moves: by forces and gravity, only by its velocity or by code, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: a continuous push over the next step (mass x acceleration); Impulse: an instant change
/// of momentum.
enum class ForceMode2D { Force, Impulse };
/// NeverSleep keeps a body awake even at rest; StartAsleep creates it sleeping.
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

/// Frozen degrees of freedom, combined as bits.
namespace RigidbodyConstraints2D {
constexpr unsigned None = 0;
constexpr unsigned FreezePositionX = 1;
constexpr unsigned FreezePositionY = 2;
constexpr unsigned FreezeRotation = 4;
constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY;
constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

/// A body in the physics world. Colliders on its object and on children without their own body
/// attach to it. Moving the transform by code teleports the body before the next step; after the
/// step a moving body writes its world position and rotation back to the transform.
class Rigidbody2D : public Component {
public:
    const char* TypeName() const override { return "Rigidbody2D"; }

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// Mass in kilograms; fixed regardless of collider size unless useAutoMass.
    float mass() const;
    void SetMass(float mass);
    /// True: mass comes from the colliders' areas and densities.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear and angular damping (per second).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// Linear velocity in world units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Pushes the body at its centre of mass (wakes it).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes the body at a world point (adds torque).
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body; torque in newton metres (impulse: angular momentum).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// False takes the body and its colliders out of the simulation and out of queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool on);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    /// Moves the body to a world position during the next step, by velocity (so it pushes what
    /// is in the way); meant for kinematic bodies.
    void MovePosition(Vec2 worldPosition);
    /// Turns the body to a world rotation (degrees) during the next step.
    void MoveRotation(float worldDegrees);

    /// The body's world position and rotation (degrees), as the simulation has them.
    Vec2 position() const;
    float rotation() const;
    /// World centre of mass.
    Vec2 worldCenterOfMass() const;

    /// The Box2D body while the component is enabled on an active object, else null.
    b2Body* body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void SyncFromTransform();
    void PreStep(float dt);
    void PostStep();
    void ReadTransform(Vec2& position, float& degrees) const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    unsigned constraints_ = RigidbodyConstraints2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    Vec2 velocity_{};  // kept while there is no Box2D body
    float angularVelocity_ = 0;

    std::shared_ptr<PhysicsWorld> world_;
    b2Body* body_ = nullptr;
    Vec2 syncedPosition_{};  // transform pose last exchanged with the body
    float syncedRotation_ = 0;
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vec2 moveTarget_{};
    float rotateTarget_ = 0;
    Vec2 velocityBeforeMove_{};
    float angularVelocityBeforeMove_ = 0;
    Vec2 frozenPosition_{};
};

}  // namespace engine
