/*
 * Exercises a pool that hands out copies of a template object, takes them back and hands them out
 * again. The pool is static and keyed by the template, so the fixture builds one switched-off
 * template per test and empties the pool before the engine goes down. Spawn takes a parked object
 * if there is one and otherwise builds a new one; Despawn and Preload fill the parked stock that
 * GetStackCount reports.
 */
#include "foundation/pool/simple_pool.h"
#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "tests/foundation/engine_fixture.h"

using foundation::SimplePool;

namespace {

class Burst : public engine::Component {
public:
    const char* TypeName() const override { return "Burst"; }
};

class SimplePoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to come before the template is built, because the text refers to the component by
        // this name.
        engine::RegisterComponent<Burst>("Burst");
        // Templates are authored objects kept out of sight.
        boom =
            engine::Prefab::BuildFromText(R"({"name": "Boom", "components": [{"type": "Burst"}]})", nullptr);
        boom->SetActive(false);
    }
    void TearDown() override {
        // Runs before the base class shuts down, while the pooled objects can still be destroyed.
        SimplePool::ClearPool();
        EngineFixture::TearDown();
    }
    engine::GameObject* boom = nullptr;
};

TEST_F(SimplePoolTest, NewObjectsAreNumberedFromTheTemplateName) {
    engine::GameObject* a = SimplePool::Spawn(boom);
    engine::GameObject* b = SimplePool::Spawn(boom);
    engine::GameObject* c = SimplePool::Spawn(boom, {5, 6});
    EXPECT_EQ(a->name(), "Boom (1)");
    EXPECT_EQ(b->name(), "Boom (2)");
    EXPECT_EQ(c->name(), "Boom (3)");
    // The template is switched off, so Spawn has to switch each copy on itself.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform()->position(), (engine::Vec2{5, 6}));
    EXPECT_NE(c->GetComponent<Burst>(), nullptr);
}

TEST_F(SimplePoolTest, PreloadParksObjectsAndTheNextSpawnAfterThemBuildsOne) {
    auto* parent = engine::GameObject::Create("bubbleBomb")->transform();
    auto parked = SimplePool::Preload(boom, 20, parent);
    ASSERT_EQ(parked.size(), 20u);
    EXPECT_EQ(SimplePool::GetStackCount(boom), 20);
    EXPECT_EQ(parent->childCount(), 20);
    for (auto* go : parked) EXPECT_FALSE(go->activeSelf());

    engine::GameObject* last = nullptr;
    // The first 20 calls use up the parked objects and call 21 has to build one. Its name is Boom
    // (21) because preloaded objects take numbers too.
    for (int i = 0; i < 21; ++i) last = SimplePool::Spawn(boom);
    EXPECT_EQ(parent->childCount(), 21);  // exactly one new object
    EXPECT_EQ(last->name(), "Boom (21)");
    EXPECT_EQ(SimplePool::GetStackCount(boom), 0);
}

TEST_F(SimplePoolTest, DespawnedObjectIsReusedAtTheNewPlace) {
    engine::GameObject* a = SimplePool::Spawn(boom);
    SimplePool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(boom), 1);
    // The object comes back with the position and rotation of this call, not those it had when it
    // was put away.
    engine::GameObject* again = SimplePool::Spawn(boom, {3, 4}, 90);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), (engine::Vec2{3, 4}));
    EXPECT_FLOAT_EQ(a->transform()->rotation(), 90);
}

TEST_F(SimplePoolTest, NewObjectUnderAParentTakesThePositionAsLocal) {
    auto* parent = engine::GameObject::Create("parent")->transform();
    parent->SetLocalPosition({100, 0});
    SimplePool::Preload(boom, 1, parent);
    // Empties the stock so that the next call is forced to build. The new object goes under the
    // parent given to Preload, though Spawn was not told of it.
    SimplePool::Spawn(boom);                                      // the parked one
    engine::GameObject* fresh = SimplePool::Spawn(boom, {1, 2});  // built new
    EXPECT_EQ(fresh->transform()->parent(), parent);
    // With the parent at (100, 0), the local (1, 2) is (101, 2) in the world. A world position
    // would have given a local x of -99.
    EXPECT_EQ(fresh->transform()->localPosition(), (engine::Vec2{1, 2}));
}

TEST_F(SimplePoolTest, DestroyedParkedObjectIsSkipped) {
    auto parked = SimplePool::Preload(boom, 2);
    // The pool is not told, so it still has an entry for the dead object. Spawn has to pass over
    // it and go on to the next.
    engine::DestroyImmediate(parked[0]);
    engine::GameObject* got = SimplePool::Spawn(boom);
    EXPECT_EQ(got, parked[1]);
    EXPECT_TRUE(got->activeSelf());
}

TEST_F(SimplePoolTest, ForeignObjectIsDestroyedAndLogged) {
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // Tracks the object's life without keeping it alive, since the bare pointer cannot be used
    // once it is destroyed.
    engine::Ref<engine::GameObject> ref(stray);
    SimplePool::Despawn(stray);
    EXPECT_EQ(
        CountLogs(engine::LogType::Log, "Object 'Stray' wasn't spawned from a pool. Destroying it instead."),
        1);
    // Destruction is carried out at the end of a frame, so the object has to be checked after a
    // step.
    Step();
    EXPECT_FALSE(ref.alive());
}

TEST_F(SimplePoolTest, CountsAndClearing) {
    EXPECT_EQ(SimplePool::GetStackCount(boom), 0);  // no pool yet
    engine::GameObject* a = SimplePool::Spawn(boom);
    engine::GameObject* b = SimplePool::Spawn(boom);
    SimplePool::Despawn(a);
    // A second entry would let two callers receive the same object, which the two spawns below
    // rule out.
    SimplePool::Despawn(a);  // twice: still queued once
    EXPECT_EQ(SimplePool::GetStackCount(boom), 1);
    EXPECT_EQ(SimplePool::Spawn(boom), a);
    EXPECT_NE(SimplePool::Spawn(boom), a);

    engine::Ref<engine::GameObject> ra(a), rb(b);
    // Object a has been parked and handed out again, so it is destroyed here even though it is in
    // use. Object b has not been back in the pool, so it survives.
    SimplePool::ClearPool();
    Step();
    EXPECT_FALSE(ra.alive());
    EXPECT_TRUE(rb.alive());  // handed out new, never reused: not the pool's to destroy
    EXPECT_EQ(SimplePool::GetStackCount(boom), 0);
}

TEST_F(SimplePoolTest, TypedSpawnReturnsTheComponent) {
    Burst* tmpl = boom->GetComponent<Burst>();
    // Passing a component spawns its whole object and returns the matching component on the copy,
    // not the template's own.
    Burst* got = SimplePool::Spawn(tmpl, {1, 1});
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, tmpl);
    EXPECT_EQ(got->gameObject()->name(), "Boom (1)");
}

}  // namespace
