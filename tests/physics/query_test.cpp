// Queries: the overlap circle behind the group search, collider growth, points, rays, layers.
#include <algorithm>
#include <cmath>
#include <set>

#include "physics_fixture.h"

using namespace engine;

namespace {
std::set<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::set<std::string> out;
    for (auto* c : cs) out.insert(c->gameObject()->name());
    return out;
}
}  // namespace

TEST_F(PhysicsTest, OverlapCircleUsesExactShapesNotBoxes) {
    // Bubbles of radius 0.33 on a row 0.66 apart (touching), one diagonal whose box overlaps but
    // whose circle does not, and a far one.
    auto* root = GameObject::Create("board");
    Ball("a", {0, 0}, 0.33f, root->transform(), RigidbodyType2D::Static);
    Ball("b", {0.66f, 0}, 0.33f, root->transform(), RigidbodyType2D::Static);
    Ball("c", {1.32f, 0}, 0.33f, root->transform(), RigidbodyType2D::Static);
    Ball("diag", {0.6f, 0.6f}, 0.2f, root->transform(), RigidbodyType2D::Static);
    Ball("far", {5, 5}, 0.33f, root->transform(), RigidbodyType2D::Static);
    Box("wall", {0, -1}, {4, 0.2f});

    struct Case {
        Vec2 at;
        float radius;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {{0, 0}, 0.4f, {"a", "b"}},           // the neighbour search: itself and the touching one
        {{0.66f, 0}, 0.4f, {"a", "b", "c"}},  // the middle one reaches both sides
        {{0, 0}, 0.1f, {"a"}},
        {{0.35f, 0.35f}, 0.1f, {}},  // inside the boxes of a and diag, touching neither
        {{0, -0.6f}, 0.35f, {"a", "wall"}},
        {{3, 3}, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << " r " << c.radius);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.at, c.radius)), c.expected);
    }
}

TEST_F(PhysicsTest, OverlapFiltersLayersTriggersAndInactiveObjects) {
    auto* a = Ball("a", {0, 0}, 0.3f, nullptr, RigidbodyType2D::Static);
    auto* b = Ball("b", {0.5f, 0}, 0.3f, nullptr, RigidbodyType2D::Static);
    auto* t = Ball("trigger", {-0.5f, 0}, 0.3f, nullptr, RigidbodyType2D::Static);
    t->GetComponent<CircleCollider2D>()->SetTrigger(true);
    b->SetLayer(8);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::set<std::string>{"a", "b", "trigger"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1, 1 << 8)), (std::set<std::string>{"b"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1, ~(1 << 8))),
              (std::set<std::string>{"a", "trigger"}));
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::set<std::string>{"a", "b"}));
    Physics2D::queriesHitTriggers = true;
    a->SetActive(false);
    Body(b)->SetSimulated(false);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::set<std::string>{"trigger"}));
    // The reused-list form reports the same and clears what was there.
    std::vector<Collider2D*> list{nullptr, nullptr};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, list), 1);
    EXPECT_EQ(Names(list), (std::set<std::string>{"trigger"}));
}

TEST_F(PhysicsTest, GrowingColliderReachesNeighboursAndPushesThemApart) {
    PhysicsWorld::Get().SetGravity({0, 0});
    auto* a = Ball("a", {0, 0}, 0.3f);
    auto* b = Ball("b", {0.7f, 0}, 0.3f);
    auto* circle = a->GetComponent<CircleCollider2D>();
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.7f, 0}, 0.35f)), (std::set<std::string>{"b"}));

    // The new radius is in the world at once.
    circle->SetRadius(0.45f);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.7f, 0}, 0.35f)), (std::set<std::string>{"a", "b"}));
    EXPECT_NEAR(circle->bounds().width, 0.9f, 1e-5f);

    // Overlapping now, so the step pushes the two apart; the fixed mass does not change.
    Frames(30);
    EXPECT_GT(b->transform()->position().x - a->transform()->position().x, 0.74f);
    EXPECT_FLOAT_EQ(Body(a)->mass(), 1.0f);

    // Growth a little every frame, as the bubbles do after they have landed.
    for (int i = 0; i < 100; ++i) {
        circle->SetRadius(circle->radius() + 0.001f);
        Frames(1);
    }
    EXPECT_NEAR(circle->bounds().width, 2 * 0.55f, 1e-4f);
    EXPECT_GT(b->transform()->position().x - a->transform()->position().x, 0.84f);
}

TEST_F(PhysicsTest, ScaleOfTheHierarchySizesTheShape) {
    auto* root = GameObject::Create("canvas");
    root->transform()->SetLocalScale(0.5f);
    auto* ball = Ball("ball", {0, 0}, 1.0f, root->transform(), RigidbodyType2D::Static);
    auto* c = ball->GetComponent<CircleCollider2D>();
    EXPECT_NEAR(c->bounds().width, 1.0f, 1e-5f);
    root->transform()->SetLocalScale(2.0f);  // scaled by code: the shape follows before the step
    Frames(1);
    EXPECT_NEAR(c->bounds().width, 4.0f, 1e-5f);
}

TEST_F(PhysicsTest, PointAndRayQueries) {
    Ball("near", {2, 0}, 0.5f, nullptr, RigidbodyType2D::Static);
    Ball("far", {5, 0}, 0.5f, nullptr, RigidbodyType2D::Static);
    Box("box", {0, 3}, {2, 2});
    Collider2D* hitBox = Physics2D::OverlapPoint({0.9f, 3.9f});
    ASSERT_NE(hitBox, nullptr);
    EXPECT_EQ(hitBox->gameObject()->name(), "box");
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 3}), nullptr);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({2.2f, 0.1f})), (std::set<std::string>{"near"}));

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10));
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    auto* ground = Box("ground", {0, -1}, {10, 1});
    auto* ghost = Ball("ghost", {-1, 0.2f});
    auto* solid = Ball("solid", {1, 0.2f});
    ground->SetLayer(3);
    ghost->SetLayer(4);
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
    Frames(60);
    EXPECT_LT(ghost->transform()->position().y, -1.5f);
    EXPECT_NEAR(solid->transform()->position().y, 0.0f, 0.02f);
}

// The matrix changed while the objects already touch (or overlap): they stop (or start again)
// touching then, sleeping or not, not only once they meet anew.
TEST_F(PhysicsTest, ChangingTheLayerMatrixActsOnObjectsAlreadyTouching) {
    struct Case {
        const char* what;
        bool ignoredFirst;   // the layers start ignored and are then let touch again
        bool gravity;        // a ball resting on the ground under gravity, else floating inside it
        bool allowSleeping;  // the resting ball falls asleep
    };
    const Case cases[] = {
        {"a sleeping ball on the ground, then ignored", false, true, true},
        {"an awake ball on the ground, then ignored", false, true, false},
        {"a ball floating inside the ground, then let touch", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld::Get().SetGravity(c.gravity ? Vec2{0, -9.81f} : Vec2{});
        PhysicsWorld::Get().SetAllowSleeping(c.allowSleeping);
        Physics2D::IgnoreLayerCollision(3, 4, c.ignoredFirst);
        auto* ground = Box("ground", {0, -1}, {10, 1});
        auto* ball = Ball("ball", {0, c.gravity ? 0.0f : -1.0f});
        ground->SetLayer(3);
        ball->SetLayer(4);
        Frames(120);
        ASSERT_EQ(Body(ball)->IsSleeping(), c.allowSleeping);
        const float before = ball->transform()->position().y;
        Physics2D::IgnoreLayerCollision(3, 4, !c.ignoredFirst);
        Frames(60);
        const float after = ball->transform()->position().y;
        if (c.ignoredFirst)
            EXPECT_GT(std::fabs(after - before), 0.5f) << "the ground does not push the ball out";
        else
            EXPECT_LT(after, before - 1.0f) << "the ground still holds the ball";
        DestroyImmediate(ground);
        DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, TwoSidedEdgeWallsHoldFromInsideAndOutside) {
    PhysicsWorld::Get().SetGravity({0, 0});
    GameObject::Create("glass")->AddComponent<EdgeCollider2D>()->SetPoints(
        {{-2, 3}, {-2, -2}, {2, -2}, {2, 3}});
    auto* inside = Ball("inside", {0, 0}, 0.3f);
    auto* outside = Ball("outside", {3, 0}, 0.3f);
    Body(inside)->SetVelocity({5, 0});
    Body(outside)->SetVelocity({-5, 0});
    Frames(60);
    EXPECT_LT(inside->transform()->position().x, 2.0f);
    EXPECT_GT(outside->transform()->position().x, 2.0f);
}
