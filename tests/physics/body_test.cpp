// Bodies: forces and impulses, fixed mass, sleeping, transform sync, kinematic moves, determinism.
#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "engine/physics/physics_components.h"
#include "physics_fixture.h"

using namespace engine;

// Steps a physics world through the fixture's Frames and compares velocities, positions, sleep
// states and collider links with expected values. Transforms and bodies are checked in both
// directions: simulated motion is read back from the transform, and positions written by code
// between frames must reach the body. The UI test does the same through anchored positions under a
// scaled canvas. Later tests check repeatability, how colliders attach to and leave bodies, and
// the fields read from prefab JSON.
TEST_F(PhysicsTest, ImpulseAndForceChangeVelocityByMassNotBySize) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        float radius;
        bool autoMass;
        float expectedVx;  // after one 1/60 s step, push of 2 (impulse) or 120 (force)
    };
    // With auto mass a circle of radius 2 weighs pi * 4, about 12.57, so an impulse of 2 gives a
    // speed of about 0.159. A force of 120 over 1/60 s adds up to the same impulse of 2.
    const Case cases[] = {
        {"impulse, mass 1", ForceMode2D::Impulse, 0.5f, false, 2.0f},
        {"impulse, big circle keeps mass 1", ForceMode2D::Impulse, 2.0f, false, 2.0f},
        {"impulse, mass from area", ForceMode2D::Impulse, 2.0f, true, 2.0f / (kPi * 4.0f)},
        {"force over one step", ForceMode2D::Force, 0.5f, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Ball("b", {0, 0}, c.radius);
        Rigidbody2D* rb = Body(go);
        rb->SetGravityScale(0);
        rb->SetUseAutoMass(c.autoMass);
        rb->AddForce({c.mode == ForceMode2D::Impulse ? 2.0f : 120.0f, 0}, c.mode);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // The speed gained in the step already counts for that step's move: 2 / 60 is about 0.033.
        // Moving by the old speed would leave x at 0.
        EXPECT_NEAR(go->transform()->position().x, c.expectedVx / 60.0f, 1e-5f);
        // The next case puts its ball at the same place, so this one has to be gone first.
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, RestingBodySleepsAndWakes) {
    // The box is 1 high and centred at -1, so its top is at -0.5; balls with the default radius of
    // 0.5 come to rest with their centres at 0.
    Box("ground", {0, -1}, {10, 1});
    auto* a = Ball("a", {-2, 0.1f});
    auto* b = Ball("b", {2, 0.1f});
    Body(b)->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Frames(180);
    EXPECT_TRUE(Body(a)->IsSleeping());
    EXPECT_FALSE(Body(b)->IsSleeping());
    EXPECT_NEAR(a->transform()->position().y, -0.5f + 0.5f, 0.02f);

    Body(a)->WakeUp();
    EXPECT_FALSE(Body(a)->IsSleeping());
    Body(a)->Sleep();
    EXPECT_TRUE(Body(a)->IsSleeping());

    // Moving a sleeping body by code wakes it: it falls back down.
    a->transform()->SetPosition({-2, 2});
    Frames(1);
    EXPECT_FALSE(Body(a)->IsSleeping());
    EXPECT_LT(a->transform()->position().y, 2.0f);
    Frames(120);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.02f);

    // With sleeping off for the world nothing sleeps.
    PhysicsWorld::Get().SetAllowSleeping(false);
    Frames(120);
    EXPECT_FALSE(Body(a)->IsSleeping());
}

TEST_F(PhysicsTest, UiHierarchyWritesBackAnchoredPositions) {
    // A camera canvas: 1920 canvas units are 10 world units.
    const float k = 10.0f / 1920.0f;
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->sizeDelta = {1080, 1920};
    // The scale turns canvas units into world units for everything below: 192 canvas units are one
    // world unit.
    canvas->transform()->SetLocalScale(k);
    auto* board = GameObject::Create("Board", canvas->transform(), true);
    board->rectTransform()->sizeDelta = {1000, 1400};
    board->rectTransform()->anchoredPosition = {0, -200};
    auto* floor = GameObject::Create("Floor", board->transform(), true);
    floor->rectTransform()->anchoredPosition = {0, -500};
    floor->AddComponent<BoxCollider2D>()->SetSize({1000, 50});
    auto* bubble = GameObject::Create("Bubble", board->transform(), true);
    bubble->rectTransform()->anchoredPosition = {0, 300};
    bubble->AddComponent<Rigidbody2D>();
    auto* circle = bubble->AddComponent<CircleCollider2D>();
    circle->SetRadius(63);

    EXPECT_NEAR(circle->bounds().width, 2 * 63 * k, 1e-4f);
    // The bubble has to fall from 300 to -412, which is 712 canvas units or about 3.7 world units,
    // and then settle.
    Frames(150);
    // Resting on the floor: floor top at -475, plus the radius (Box2D keeps a slop of ~1 unit).
    EXPECT_NEAR(bubble->rectTransform()->anchoredPosition.y, -475 + 63, 3.0f);
    EXPECT_NEAR(bubble->rectTransform()->anchoredPosition.x, 0, 0.5f);

    // Moving the board by code carries the floor and the bubble: nothing falls off.
    board->rectTransform()->anchoredPosition = {120, -200};
    Frames(30);
    // Anchored positions are relative to the board, so they stay the same after the move. Only the
    // world position shifts, by 120 * k = 0.625.
    EXPECT_NEAR(bubble->rectTransform()->anchoredPosition.y, -475 + 63, 3.0f);
    EXPECT_NEAR(bubble->rectTransform()->anchoredPosition.x, 0, 0.5f);
    EXPECT_NEAR(Body(bubble)->position().x, 120 * k, 1e-3f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesDynamicBodies) {
    // Without gravity the ball can only be moved by the pusher.
    PhysicsWorld::Get().SetGravity({0, 0});
    auto* pusher = Ball("pusher", {-2, 0}, 0.5f, nullptr, RigidbodyType2D::Kinematic);
    auto* ball = Ball("ball", {0, 0});
    for (int i = 0; i < 60; ++i) {
        // Each target is computed from the start instead of the current position, so rounding does
        // not add up. The last one is -2 + 0.05 * 60 = 1.
        Body(pusher)->MovePosition({-2 + 0.05f * float(i + 1), 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Body(pusher)->velocity().x, 0, 1e-6f);  // only moved, not set going
    // Both radii are 0.5, so the centres stay about 1 apart and the ball ends near 2; the limit of
    // 1.9 leaves room for a slight overlap.
    EXPECT_GT(ball->transform()->position().x, 1.9f);   // pushed ahead of the pusher
}

TEST_F(PhysicsTest, FrozenAxesAndRotation) {
    Box("ground", {0, -1}, {10, 1});
    auto* slider = Ball("slider", {0, 2});
    Body(slider)->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    Body(slider)->SetVelocity({3, 0});
    // The roller moves along the ground, where friction would turn it if its rotation were not
    // frozen. The slider hangs in the air, so its frozen y has to hold against gravity.
    auto* roller = Ball("roller", {-3, 0.01f});
    Body(roller)->SetFreezeRotation(true);
    Body(roller)->SetVelocity({2, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(slider->transform()->position().y, 2.0f);
    // At speed 3, half a second covers about 1.5.
    EXPECT_GT(slider->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(roller->transform()->rotation(), 0.0f);
}

TEST_F(PhysicsTest, SameInputsGiveBitIdenticalHeaps) {
    auto run = [&] {
        auto* root = GameObject::Create("root");
        auto* wall = GameObject::Create("walls", root->transform());
        wall->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 5}, {-3, -3}, {3, -3}, {3, 5}});
        std::vector<GameObject*> balls;
        // Three rows of ten balls, 0.55 apart with a diameter of 0.5, so neighbours start with a
        // gap. The extra 0, 0.03 or 0.06 in height makes the rows uneven.
        for (int i = 0; i < 30; ++i)
            balls.push_back(Ball("b",
                                 {-2.5f + float(i % 10) * 0.55f, float(i / 10) * 0.7f + 0.03f * float(i % 3)},
                                 0.25f, root->transform()));
        Frames(120);
        std::vector<Vec2> out;
        for (auto* b : balls) out.push_back(b->transform()->position());
        // Walls and balls are all children of root, so this empties the scene and the second run
        // starts from the same state as the first.
        DestroyImmediate(root);
        return out;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Equality is exact on purpose: a tolerance would hide small differences between the runs.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_GT(first[i].y, -3.0f);  // all caught by the container
    }
}

TEST_F(PhysicsTest, CollidersFindTheirBodyWhateverTheOrder) {
    // Collider added before the body: it starts static and moves over to the body.
    auto* a = GameObject::Create("a");
    auto* ca = a->AddComponent<CircleCollider2D>();
    EXPECT_EQ(ca->attachedRigidbody(), nullptr);
    EXPECT_TRUE(ca->isInWorld());
    auto* rb = a->AddComponent<Rigidbody2D>();
    EXPECT_EQ(ca->attachedRigidbody(), rb);

    // A collider on a child rides on the parent's body, offset by the child's placement.
    auto* child = GameObject::Create("peg", a->transform());
    child->transform()->SetLocalPosition({1, 0});
    auto* cc = child->AddComponent<CircleCollider2D>();
    cc->SetRadius(0.1f);
    EXPECT_EQ(cc->attachedRigidbody(), rb);
    // The body is at the origin and the child 1 to its right, so the shape's centre is at x = 1.
    EXPECT_NEAR(cc->bounds().center().x, 1.0f, 1e-5f);

    // Disabling the body leaves the child as a static collider of its own; enabling takes it back.
    rb->SetEnabled(false);
    EXPECT_EQ(cc->attachedRigidbody(), nullptr);
    EXPECT_TRUE(cc->isInWorld());
    rb->SetEnabled(true);
    EXPECT_EQ(cc->attachedRigidbody(), rb);

    // Deactivating the object takes everything out of the world.
    int before = PhysicsWorld::Get().bodyCount();
    a->SetActive(false);
    EXPECT_FALSE(ca->isInWorld());
    EXPECT_FALSE(cc->isInWorld());
    // Two colliders leave the world, but they shared one body, so the count drops by one.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), before - 1);
}

TEST_F(PhysicsTest, PrefabReadsBodyAndColliderFields) {
    // The component types have to be registered before the prefab text that names them is built.
    RegisterPhysicsComponents();
    GameObject* go = Prefab::BuildFromText(R"({
        "name": "Bubble", "position": [1, 2],
        "components": [
          {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "drag": 0.2,
           "angularDrag": 0.3, "constraints": ["FreezeRotation"], "sleepMode": "NeverSleep"},
          {"type": "CircleCollider2D", "radius": 63, "offset": [0, 1], "isTrigger": true, "friction": 0.1}
        ]})",
                                           nullptr);
    ASSERT_NE(go, nullptr);
    auto* rb = go->GetComponent<Rigidbody2D>();
    auto* c = go->GetComponent<CircleCollider2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.2f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.3f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->sleepMode(), RigidbodySleepMode2D::NeverSleep);
    EXPECT_FLOAT_EQ(c->radius(), 63);
    EXPECT_TRUE(c->isTrigger());
    EXPECT_EQ(c->offset(), (Vec2{0, 1}));
    EXPECT_EQ(c->attachedRigidbody(), rb);
    // The object's y of 2 plus the collider's offset of 1 gives 3.
    EXPECT_NEAR(c->bounds().center().y, 3.0f, 1e-5f);
}
