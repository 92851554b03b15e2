/*
 * Answers overlap and ray queries against the Box2D world and keeps the table of layer pairs that
 * must not touch. A query fills a small callback object and hands it to Box2D, which reports
 * candidate fixtures; these are filtered by trigger setting and layer mask before a collider is
 * kept. Queries see placements as last synchronised, so code that has just moved objects calls
 * SyncTransforms first.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Physics2D::queriesHitTriggers = true;

namespace {
// Kept symmetric, since LayersCollide reads only row a: ignoring layers 2 and 5 sets bit 5 in row
// 2 and bit 2 in row 5.
uint32_t gIgnored[32] = {};  // bit b of row a: layers a and b do not touch

bool Accept(const b2Fixture* f, int mask) {
    Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    return InMask(c->gameObject()->layer(), mask);
}

void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    // Only edges have several fixtures; checking the tail catches their repeats cheaply.
    if (c->fixtures().size() > 1 && std::find(out.begin(), out.end(), c) != out.end()) return;
    out.push_back(c);
}

// Box2D reports fixtures whose bounding boxes meet the query box; such a fixture can still miss
// the circle, so each is tested exactly. The circle's centre is already in world units, hence the
// identity transform.
struct CircleQuery : b2QueryCallback {
    b2CircleShape circle;
    b2Transform identity;
    int mask = kAllLayers;
    std::vector<Collider2D*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!Accept(f, mask)) return true;
        if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity))
            AddUnique(*out, ColliderOf(f));
        return true;
    }
};

// With firstOnly set, returning false ends the query at the first match and out is not used, so it
// may stay null; otherwise out must be set.
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    int mask = kAllLayers;
    bool firstOnly = false;
    std::vector<Collider2D*>* out = nullptr;
    Collider2D* first = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!Accept(f, mask) || !f->TestPoint(point)) return true;
        if (firstOnly) {
            first = ColliderOf(f);
            return false;
        }
        AddUnique(*out, ColliderOf(f));
        return true;
    }
};

// Fixtures arrive in no order of distance. Each accepted hit shortens the ray to its own fraction,
// so the last one stored is the closest.
struct ClosestRay : b2RayCastCallback {
    int mask = kAllLayers;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        if (!Accept(f, mask)) return -1;  // ignore and go on
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;  // clip the ray to the closest so far
    }
};
}  // namespace

bool LayersCollide(int a, int b) {
    return (gIgnored[a & 31] & (1u << (b & 31))) == 0;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        gIgnored[a] |= 1u << b;
        gIgnored[b] |= 1u << a;
    } else {
        gIgnored[a] &= ~(1u << b);
        gIgnored[b] &= ~(1u << a);
    }
    // Changing the bits alone would leave contacts that already exist in place.
    PhysicsWorld::LayersChanged(a, b);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !LayersCollide(a, b);
}

int Physics2D::OverlapCircle(Vec2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    results.clear();
    CircleQuery q;
    q.circle.m_p = ToB2(point);
    q.circle.m_radius = radius;
    q.identity.SetIdentity();
    q.mask = layerMask;
    q.out = &results;
    b2AABB box;
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    PhysicsWorld::Get().b2()->QueryAABB(&q, box);
    return int(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircle(point, radius, out, layerMask);
    return out;
}

namespace {
void QueryPoint(PointQuery& q, Vec2 p) {
    q.point = ToB2(p);
    b2AABB box;
    // A tiny box is enough for the broad phase; TestPoint decides exactly, so the margin adds no
    // false hits.
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    PhysicsWorld::Get().b2()->QueryAABB(&q, box);
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    PointQuery q;
    q.mask = layerMask;
    q.firstOnly = true;
    QueryPoint(q, point);
    return q.first;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    PointQuery q;
    q.mask = layerMask;
    q.out = &out;
    QueryPoint(q, point);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    Vec2 dir = direction.Normalized();
    // The negated test also rejects a NaN distance. An unusable ray returns the same empty hit as
    // a miss.
    if (dir == Vec2{} || !(distance > 0)) return hit;
    ClosestRay ray;
    ray.mask = layerMask;
    Vec2 end = origin + dir * distance;
    PhysicsWorld::Get().b2()->RayCast(&ray, ToB2(origin), ToB2(end));
    if (!ray.fixture) return hit;
    hit.collider = ColliderOf(ray.fixture);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = FromB2(ray.point);
    hit.normal = FromB2(ray.normal);
    hit.fraction = ray.fraction;
    // dir has unit length, so the fraction scales straight to world units: 0.25 of a ray of 8 is
    // 2.
    hit.distance = ray.fraction * distance;
    return hit;
}

Vec2 Physics2D::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics2D::SetGravity(Vec2 g) {
    PhysicsWorld::Get().SetGravity(g);
}
void Physics2D::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}
void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
