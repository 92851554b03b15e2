// Contact and trigger events: delivered after the step, safe to change the world from.
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "physics_fixture.h"

using namespace engine;

namespace {
struct Recorder : Component, ICollisionHandler2D {
    std::vector<std::string> events;
    bool calledInsideStep = false;
    Vec2 lastNormal;
    int lastContacts = 0;
    std::function<void(GameObject* other)> onEnter;

    void Note(const std::string& what, GameObject* other) {
        events.push_back(what + ":" + other->name());
        calledInsideStep |= PhysicsWorld::Get().isLocked();
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastNormal = c.contacts[0].normal;
        lastContacts = c.contactCount;
        EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
        Note("enter", c.gameObject);
        if (onEnter) onEnter(c.gameObject);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("tenter", other->gameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("texit", other->gameObject()); }
};
}  // namespace

TEST_F(PhysicsTest, CollisionEventsArriveAfterTheStepOnBothSides) {
    auto* ground = Box("ground", {0, -1}, {10, 1});
    auto* ball = Ball("ball", {0, 1});
    auto* onGround = ground->AddComponent<Recorder>();
    auto* onBall = ball->AddComponent<Recorder>();
    Frames(90);
    EXPECT_EQ(onGround->events, (std::vector<std::string>{"enter:ball"}));
    EXPECT_EQ(onBall->events, (std::vector<std::string>{"enter:ground"}));
    EXPECT_FALSE(onBall->calledInsideStep);
    EXPECT_GE(onBall->lastContacts, 1);
    EXPECT_NEAR(onBall->lastNormal.y, 1.0f, 1e-3f);  // away from the ground, towards the ball
    EXPECT_NEAR(onGround->lastNormal.y, -1.0f, 1e-3f);

    // Lifted away by code: the contact ends; the exit arrives after the following step.
    ball->transform()->SetPosition({0, 3});
    Frames(1);
    EXPECT_EQ(onBall->events.back(), "exit:ground");
    EXPECT_EQ(onGround->events.back(), "exit:ball");
}

TEST_F(PhysicsTest, HandlersMayDestroyAndCreateBodies) {
    Box("ground", {0, -1}, {10, 1});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) balls.push_back(Ball("ball" + std::to_string(i), {float(i) - 1, 0.2f}));
    auto* floorRec = GameObject::Find("ground")->AddComponent<Recorder>();
    int spawned = 0;
    floorRec->onEnter = [&](GameObject* other) {
        if (other->name() == "spawned") return;
        DestroyImmediate(other);  // its events still queued must be dropped, not crash
        if (spawned++ == 0) Ball("spawned", {0, 2});
    };
    Frames(120);
    EXPECT_EQ(GameObject::Find("ball0"), nullptr);
    EXPECT_EQ(GameObject::Find("ball2"), nullptr);
    ASSERT_NE(GameObject::Find("spawned"), nullptr);
    EXPECT_EQ(floorRec->events.size(), 4u);  // three balls, then the spawned one
    EXPECT_FALSE(floorRec->calledInsideStep);
}

TEST_F(PhysicsTest, PegsOfATurningWheelTickATriggerPointer) {
    // The wheel is a kinematic body turned by code; its pegs are child colliders. The pointer
    // is a weightless body with a trigger shape at the rim.
    auto* wheel = GameObject::Create("wheel");
    wheel->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    for (int i = 0; i < 8; ++i) {
        auto* peg = GameObject::Create("peg" + std::to_string(i), wheel->transform());
        float a = float(i) * 45.0f * kDeg2Rad;
        peg->transform()->SetLocalPosition({2 * std::cos(a), 2 * std::sin(a)});
        peg->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    }
    auto* pointer = Ball("pointer", {0, 2.15f}, 0.1f);
    Body(pointer)->SetGravityScale(0);
    pointer->GetComponent<CircleCollider2D>()->SetTrigger(true);
    auto* rec = pointer->AddComponent<Recorder>();
    Frames(1);
    rec->events.clear();  // the peg at 90 degrees starts under the pointer

    for (int frame = 0; frame < 120; ++frame) {  // one full turn in 2 s
        wheel->transform()->SetLocalRotation(wheel->transform()->localRotation() + 3.0f);
        Frames(1);
    }
    int enters = int(std::count_if(rec->events.begin(), rec->events.end(),
                                   [](const std::string& e) { return e.rfind("tenter:", 0) == 0; }));
    EXPECT_EQ(enters, 8);
    EXPECT_NEAR(pointer->transform()->position().y, 2.15f, 1e-4f);  // triggers do not push
}
