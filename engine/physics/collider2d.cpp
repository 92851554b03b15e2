/*
 * Keeps Box2D fixtures in step with the scene's colliders. Enabling registers a collider with the
 * shared world and attaches it: a body is chosen, the subclass builds its geometry in that body's
 * frame, and fixtures are made from it. Refresh later builds the geometry again into scratch_ and
 * touches the fixtures only if it differs from geometry_ or a shape field was flagged as changed.
 * Material setters bypass this and write to the live fixtures. Changes to fixtures end with
 * ApplyMass on the attached Rigidbody2D, if there is one.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
Affine2 Scale(Vec2 s) {
    return {s.x, 0, 0, s.y, 0, 0};
}

// Twice the signed area of a closed outline.
float Area2(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        // Counter-clockwise outlines sum to a positive value: a unit square gives 2.
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}
// Convex hull (monotone chain), counter-clockwise, duplicates merged; fewer than 3 points means
// no usable polygon.
void ConvexHull(std::vector<Vec2>& p) {
    // Sorting by x, then y, puts equal points side by side, so the weld compares only with the
    // last point kept.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const float weld = 1e-12f;
    std::vector<Vec2> u;
    for (Vec2 v : p)
        if (u.empty() || (v - u.back()).LengthSquared() > weld) u.push_back(v);
    if (u.size() < 3) {
        p.clear();
        return;
    }
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(2 * u.size());
    size_t k = 0;
    // Lower chain, left to right. Popping on a zero cross product also drops points along a
    // straight edge: of (0,0), (1,0), (2,0) only the ends stay.
    for (size_t i = 0; i < u.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], u[i]) <= 0) --k;
        h[k++] = u[i];
    }
    // Upper chain, right to left; t stops it from popping the finished lower chain.
    for (size_t i = u.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], u[i - 1]) <= 0) --k;
        h[k++] = u[i - 1];
    }
    // The upper chain ends on the starting point again, so that repeat is cut. Collinear input
    // leaves 2 points, which BuildGeometry refuses.
    h.resize(k > 0 ? k - 1 : 0);
    p = std::move(h);
}
}  // namespace

Collider2D::~Collider2D() {
    if (!fixtures_.empty() || ownBody_) Detach();
}

// world_ must be set before Attach, which does nothing without it. registered_ keeps a repeated
// enable from adding the collider twice.
void Collider2D::OnEnable() {
    world_ = PhysicsWorld::Shared();
    if (!registered_) {
        world_->Add(this);
        registered_ = true;
    }
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    if (registered_ && world_) world_->Remove(this);
    registered_ = false;
}

// The search starts at the collider's own object. A Rigidbody2D without a live body_ is passed
// over, so one higher up can still be chosen.
Rigidbody2D* Collider2D::FindBody() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
    return nullptr;
}

void Collider2D::Attach() {
    if (!world_ || body_) return;
    attached_ = FindBody();
    if (attached_) {
        body_ = attached_->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // The starting pose is remembered so that Refresh can tell when the object has moved and
        // the static body must follow.
        ownSyncedPosition_ = transform()->position();
        ownSyncedRotation_ = transform()->rotation();
        def.position = ToB2(ownSyncedPosition_);
        def.angle = ownSyncedRotation_ * kDeg2Rad;
        ownBody_ = world_->b2()->CreateBody(&def);
        body_ = ownBody_;
    }
    CreateFixtures();
    if (attached_) attached_->ApplyMass();
}

// Fixtures go first, while body_ still points at their owner. attached_ is copied before it is
// cleared, so ApplyMass can run last, after the shapes are gone.
void Collider2D::Detach() {
    DestroyFixtures();
    if (ownBody_ && world_) world_->b2()->DestroyBody(ownBody_);
    ownBody_ = nullptr;
    body_ = nullptr;
    Rigidbody2D* was = attached_;
    attached_ = nullptr;
    if (was) was->ApplyMass();
}

void Collider2D::Reattach() {
    if (!isActiveAndEnabled() || !world_) return;
    Rigidbody2D* want = FindBody();
    // Two nulls match as well, so a collider on its own static body stays there while no
    // Rigidbody2D is found.
    if (body_ && want == attached_) return;
    Detach();
    Attach();
}

Affine2 Collider2D::ToBodyMatrix() const {
    // Local matrices from the collider up to the body's object: no world rotation enters, so the
    // shape stays bit-identical while the body turns.
    Transform* t = transform();
    Transform* bodyTransform = attached_ ? attached_->transform() : t;
    Affine2 rel;
    // Each parent multiplies from the left, so the collider's own matrix applies first. The walk
    // stops below the body's object, which then adds only its world scale: a child at local x 1
    // under a body scaled by 2 sits at x 2. Without a Rigidbody2D the loop does not run.
    for (Transform* x = t; x && x != bodyTransform; x = x->parent()) rel = x->localMatrix() * rel;
    return Scale(bodyTransform->lossyScale()) * rel;
}

void Collider2D::CreateFixtures() {
    if (!body_) return;
    if (!BuildGeometry(ToBodyMatrix(), geometry_)) {
        // Blank geometry with no fixtures marks a refused shape. body_ stays set, so Refresh can
        // create fixtures once the shape becomes valid.
        geometry_ = {};
        return;
    }
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Lets code that holds only a b2Fixture get back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const auto& pts = geometry_.points;
    switch (geometry_.kind) {
        case ColliderGeometry::Kind::Circle: {
            b2CircleShape s;
            s.m_p = ToB2(pts[0]);
            s.m_radius = geometry_.radius;
            // CreateFixture clones the shape, so a local one is enough.
            def.shape = &s;
            fixtures_.push_back(body_->CreateFixture(&def));
            break;
        }
        case ColliderGeometry::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = std::min<int>(int(pts.size()), b2_maxPolygonVertices);
            for (int i = 0; i < n; ++i) v[i] = ToB2(pts[i]);
            b2PolygonShape s;
            s.Set(v, n);
            def.shape = &s;
            fixtures_.push_back(body_->CreateFixture(&def));
            break;
        }
        case ColliderGeometry::Kind::Chain: {
            // One two-sided edge per segment (Box2D chains collide on one side only).
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                b2EdgeShape s;
                s.SetTwoSided(ToB2(pts[i]), ToB2(pts[i + 1]));
                def.shape = &s;
                fixtures_.push_back(body_->CreateFixture(&def));
            }
            break;
        }
        case ColliderGeometry::Kind::None:
            break;
    }
}

void Collider2D::DestroyFixtures() {
    if (body_)
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    geometry_ = {};
}

// Edits the live circle instead of replacing its fixture, which keeps its contacts while a radius
// grows. Returns false with nothing changed unless both old and new shapes are circles. Box2D does
// not notice the edit, so Refresh must update mass and broad phase afterwards.
bool Collider2D::UpdateCircleInPlace() {
    if (fixtures_.size() != 1 || geometry_.kind != ColliderGeometry::Kind::Circle ||
        scratch_.kind != ColliderGeometry::Kind::Circle)
        return false;
    auto* s = static_cast<b2CircleShape*>(fixtures_[0]->GetShape());
    s->m_p = ToB2(scratch_.points[0]);
    s->m_radius = scratch_.radius;
    geometry_ = scratch_;
    return true;
}

void Collider2D::Refresh() {
    if (!body_) return;
    if (ownBody_) {
        Vec2 p = transform()->position();
        float r = transform()->rotation();
        if (p != ownSyncedPosition_ || r != ownSyncedRotation_) {
            ownBody_->SetTransform(ToB2(p), r * kDeg2Rad);
            ownSyncedPosition_ = p;
            ownSyncedRotation_ = r;
        }
    }
    bool valid = BuildGeometry(ToBodyMatrix(), scratch_);
    // BuildGeometry may have written points before refusing. Blanking them makes a shape that
    // stays invalid equal to the blank geometry_, so it is not rebuilt on each call.
    if (!valid) scratch_ = {};
    if (!shapeDirty_ && scratch_ == geometry_) return;
    shapeDirty_ = false;
    if (!UpdateCircleInPlace()) {
        DestroyFixtures();
        CreateFixtures();
    }
    if (attached_) attached_->ApplyMass();
    // Awake dynamic bodies refit their fixtures in the step; others need it done now.
    if (body_->GetType() == b2_dynamicBody)
        body_->SetAwake(true);
    else
        body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

// Box2D forbids creating or destroying fixtures during a step, so while the world is locked the
// flag waits for a later Refresh.
void Collider2D::MarkShapeChanged() {
    shapeDirty_ = true;
    if (body_ && world_ && !world_->isLocked()) Refresh();
}

// Without fixtures the setters only store their value, which CreateFixtures reads later. Box2D
// does not recompute mass on SetDensity, hence ApplyMass.
void Collider2D::ApplyMaterial() {
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(isTrigger_);
        f->SetFriction(friction_);
        f->SetRestitution(bounciness_);
        f->SetDensity(density_);
    }
    if (attached_) attached_->ApplyMass();
}

void Collider2D::SetTrigger(bool on) {
    isTrigger_ = on;
    ApplyMaterial();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    ApplyMaterial();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ApplyMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ApplyMaterial();
}

// Edge shapes have no inside, so an edge collider reports false for any point.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) return {};
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        b2AABB a;
        // Child 0 is the only child of the circle, polygon and edge shapes used here. The
        // zero-based box comes from the shape itself, not the enlarged one the broad phase keeps.
        f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        if (first)
            box = a, first = false;
        else
            box.Combine(a);
    }
    // Corners become origin and size: (1,2) to (4,6) gives {1, 2, 3, 4}.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

// ---- shapes ----

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

bool CircleCollider2D::BuildGeometry(const Affine2& m, ColliderGeometry& out) const {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A circle cannot be stretched, so the larger axis wins: radius 0.5 under scale (2,3) becomes
    // 1.5.
    float r = radius_ * std::max(sx, sy);
    // The negated test refuses a NaN radius along with zero and negative ones.
    if (!(r > 0)) return false;
    out.kind = ColliderGeometry::Kind::Circle;
    out.points.resize(1);
    out.points[0] = m.Apply(offset());
    out.radius = r;
    return true;
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeChanged();
}

bool BoxCollider2D::BuildGeometry(const Affine2& m, ColliderGeometry& out) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    out.kind = ColliderGeometry::Kind::Polygon;
    out.points.resize(4);
    out.points[0] = m.Apply({o.x - h.x, o.y - h.y});
    out.points[1] = m.Apply({o.x + h.x, o.y - h.y});
    out.points[2] = m.Apply({o.x + h.x, o.y + h.y});
    out.points[3] = m.Apply({o.x - h.x, o.y + h.y});
    // Mirroring scales reverse the winding, so only the magnitude counts. The default 1 by 1 box
    // at scale 1 gives 2; a zero width gives 0 and is refused.
    return std::fabs(Area2(out.points)) > 1e-8f;
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

bool EdgeCollider2D::BuildGeometry(const Affine2& m, ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Chain;
    out.points.clear();
    out.radius = 0;
    // Distance is measured from the last point kept, so a run of tiny steps still adds a point
    // once together they exceed the slop.
    for (const Vec2& p : points_) {
        Vec2 w = m.Apply(p + offset());
        // Box2D refuses segments shorter than its slop.
        if (!out.points.empty() && (w - out.points.back()).LengthSquared() <= b2_linearSlop * b2_linearSlop)
            continue;
        out.points.push_back(w);
    }
    return out.points.size() >= 2;
}

// points_ keeps the outline as given, while the shape is built from hull_, which must be
// recomputed before MarkShapeChanged because that may rebuild at once.
void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    hull_ = points_;
    ConvexHull(hull_);
    if (hull_.size() > size_t(b2_maxPolygonVertices)) {
        Log::Warning("PolygonCollider2D: the outline has more than 8 corners; only the first 8 are used");
        // Cutting the tail off a convex outline leaves it convex; a straight edge closes the gap.
        hull_.resize(b2_maxPolygonVertices);
    }
    MarkShapeChanged();
}

// An unusable outline leaves hull_ with fewer than 3 points and is refused here. With Box2D's
// default slop of 0.005 the limit on Area2 is 0.0002, an area of 0.0001.
bool PolygonCollider2D::BuildGeometry(const Affine2& m, ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Polygon;
    out.points.resize(hull_.size());
    out.radius = 0;
    for (size_t i = 0; i < hull_.size(); ++i) out.points[i] = m.Apply(hull_[i] + offset());
    // Box2D would weld a tiny outline into nothing and fall back to a unit box.
    return out.points.size() >= 3 && std::fabs(Area2(out.points)) > 8 * b2_linearSlop * b2_linearSlop;
}

}  // namespace engine
