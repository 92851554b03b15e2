/*
 * Checks the order in which the engine calls component methods, and when objects really die. Probe
 * components append each call to one global list, and the tests compare that list with the exact
 * expected sequence after stepping frames. Clearing the list between steps keeps each comparison
 * to the calls of that step. Ref handles show whether an object is still alive without touching a
 * dead pointer.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "test_support.h"

using namespace engine;

namespace {

// One list for all probes, so the order of calls between different objects is visible too.
std::vector<std::string> gCalls;

// Records every lifecycle call as "name.Method".
class Probe : public Component {
public:
    std::string tag;
    // Runs after the Update entry is recorded, so calls it causes appear behind that entry.
    std::function<void(Probe&)> onUpdate;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override {
        gCalls.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would otherwise still hold calls from an earlier test in the same
        // process.
        gCalls.clear();
    }
};

TEST_F(LifecycleTest, OrderOverFramesAndDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent, before any frame.
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    Frames(2);
    // Start comes once, just before the first Update; the second frame has only the two update
    // calls.
    EXPECT_EQ(gCalls, (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    gCalls.clear();
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref.alive()) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(gCalls.empty());
    Frames(1);
    EXPECT_FALSE(ref.alive());
    // The object still gets its full last frame, and the teardown calls follow LateUpdate.
    EXPECT_EQ(gCalls, (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject* go = GameObject::Create("spawner");
    auto* p = go->AddComponent<Probe>("s");
    bool spawned = false;
    p->onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Probe>("c");
    };
    Frames(1);
    // The child wakes at once, inside the spawner's Update, but gets no Start, Update or
    // LateUpdate in this frame.
    EXPECT_EQ(gCalls, (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake", "c.OnEnable",
                             "s.LateUpdate"}));
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (Calls{"s.Update", "c.Start", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateGetsNoFurtherCalls) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* pa = a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    Frames(1);
    gCalls.clear();
    // The hook runs in a's Update, before b has had its turn, so neither b.Update nor b.LateUpdate
    // may appear.
    pa->onUpdate = [&](Probe&) { DestroyImmediate(b); };
    Frames(1);
    EXPECT_EQ(gCalls, (Calls{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndInactiveObjectsWaitForAwake) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->AddComponent<Probe>("P");
    child->AddComponent<Probe>("C");
    gCalls.clear();
    parent->SetActive(false);
    EXPECT_EQ(gCalls, (Calls{"P.OnDisable", "C.OnDisable"}));
    // Deactivating the parent leaves the child's own flag set; just its effective state changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    gCalls.clear();
    GameObject* late = GameObject::Create("late", parent->transform());
    late->AddComponent<Probe>("L");
    EXPECT_TRUE(gCalls.empty()) << "Awake waits until the object is active";
    Frames(1);
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    // Objects already awake get OnEnable alone, while the late one gets its postponed Awake first.
    // Start is missing because it waits for a frame.
    EXPECT_EQ(gCalls, (Calls{"P.OnEnable", "C.OnEnable", "L.Awake", "L.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButStillAwakes) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>("a");
    // Disabled before its first frame, the probe has not started yet, so Start is still due once
    // it is enabled.
    p->SetEnabled(false);
    gCalls.clear();
    Frames(2);
    EXPECT_TRUE(gCalls.empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(gCalls, (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDelayedDestroyWaits) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Ref<GameObject> rc(child);
    DestroyImmediate(parent);
    EXPECT_FALSE(rc.alive());

    GameObject* timed = GameObject::Create("timed");
    Ref<GameObject> rt(timed);
    Destroy(timed, 0.5f);
    // Frames step by 1/60 second, so 0.5 seconds is 30 frames: 29 is too early, and 31 leaves one
    // frame for rounding.
    Frames(29);
    EXPECT_TRUE(rt.alive());
    Frames(2);
    EXPECT_FALSE(rt.alive());
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>("a");
    Ref<Probe> rp(p);
    Destroy(p);
    Frames(1);
    EXPECT_FALSE(rp.alive());
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(LifecycleTest, SceneClearKeepsObjectsMarkedKeepOnLoad) {
    GameObject* keep = GameObject::Create("keep");
    keep->DontDestroyOnLoad();
    Ref<GameObject> rk(keep), rg(GameObject::Create("gone"));
    // Clear acts at once; no frame is needed before the unmarked object is gone.
    eng->scene().Clear();
    EXPECT_TRUE(rk.alive());
    EXPECT_FALSE(rg.alive());
}

}  // namespace
