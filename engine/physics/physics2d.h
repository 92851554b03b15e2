// Queries on the physics world and the layer collision matrix.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// Every layer.
constexpr int kAllLayers = ~0;

/// The closest hit of a ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// Static front of the physics world: queries by shape, ray casts and which layers collide.
class Physics2D {
public:
    /// Every collider overlapping the circle (AABB query, then the exact shape test), in no
    /// particular order; only colliders on layers in layerMask.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = kAllLayers);
    /// The same into a reused list (cleared first); returns the count. Allocates nothing once
    /// the list has grown.
    static int OverlapCircle(Vec2 point, float radius, std::vector<Collider2D*>& results,
                             int layerMask = kAllLayers);
    /// The first collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    /// Every collider containing the point.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    /// The closest collider along a ray from origin (direction need not be normalised).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                int layerMask = kAllLayers);

    /// Colliders on layers a and b stop (or start again) touching each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Whether queries report triggers (default true).
    static bool queriesHitTriggers;

    /// Shortcuts to the world's settings.
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    /// Steps the world by hand (when its auto simulation is off).
    static void Simulate(float dt);
    /// Pushes transform changes into the world now (queries right after moving objects by code).
    static void SyncTransforms();
};

}  // namespace engine
