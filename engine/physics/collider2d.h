// Colliders: the shapes of the physics world. A collider attaches to the nearest enabled
// Rigidbody2D on its object or above it; without one it gets a static body of its own.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// A collider's shape in its body's frame, in world units.
struct ColliderGeometry {
    enum class Kind { None, Circle, Polygon, Chain };
    Kind kind = Kind::None;
    std::vector<Vec2> points;  // circle: the centre; polygon: convex outline; chain: the line
    float radius = 0;          // circle radius
    bool operator==(const ColliderGeometry&) const = default;
};

/// Base of every collider: material, trigger flag, attachment and the Box2D fixture.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Triggers report overlaps (OnTriggerEnter2D) and do not push.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    /// Shape offset in the collider's local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with, or null for a static collider of its own.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// True when the collider has fixtures in the world (enabled on an active object).
    bool isInWorld() const { return !fixtures_.empty(); }
    /// True when a world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// World-space bounding box of the shape (empty when not in the world).
    Rect bounds() const;
    /// The Box2D fixtures (one, or one per segment of an edge).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    /// Writes the shape into out, given the map from the collider's local space to its body's
    /// frame (world units, no body rotation). Return false when there is no valid shape.
    virtual bool BuildGeometry(const Affine2& toBody, ColliderGeometry& out) const = 0;
    /// Rebuilds the fixture for changed shape fields (at once, or after the step when inside it).
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void Attach();
    void Detach();
    /// Re-attaches when a body above appeared or went away.
    void Reattach();
    /// Keeps the fixture in step with the transform and the shape fields; no-op when unchanged.
    void Refresh();
    void CreateFixtures();
    void DestroyFixtures();
    bool UpdateCircleInPlace();
    Rigidbody2D* FindBody() const;
    Affine2 ToBodyMatrix() const;
    void ApplyMaterial();

    Vec2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    std::shared_ptr<PhysicsWorld> world_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;     // the attached body's, or ownBody_
    b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    ColliderGeometry geometry_;  // what the fixture was built from
    ColliderGeometry scratch_;
    Vec2 ownSyncedPosition_{};
    float ownSyncedRotation_ = 0;
    bool shapeDirty_ = false;
    bool registered_ = false;
};

/// A circle; radius in local units, scaled by the larger axis of the object's world scale.
class CircleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }
    float radius() const { return radius_; }
    /// May change every frame (growing colliders); the fixture follows before the next step.
    void SetRadius(float radius);

protected:
    bool BuildGeometry(const Affine2& toBody, ColliderGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

/// An axis-aligned box in the object's local space (turns with the object).
class BoxCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    bool BuildGeometry(const Affine2& toBody, ColliderGeometry& out) const override;

private:
    Vec2 size_{1, 1};
};

/// An open line through local points (a container's walls); two-sided, no area.
class EdgeCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "EdgeCollider2D"; }
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    bool BuildGeometry(const Affine2& toBody, ColliderGeometry& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

/// A convex polygon of up to 8 local points (the hull is taken when they are not convex).
class PolygonCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "PolygonCollider2D"; }
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    bool BuildGeometry(const Affine2& toBody, ColliderGeometry& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Vec2> hull_ = points_;  // convex, counter-clockwise
};

}  // namespace engine
