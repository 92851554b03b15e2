/*
 * Builds object trees from prefab JSON and checks fields, references, cloning, nesting and the
 * handling of bad input. A small component, Linker, is registered with a reader that copies JSON
 * values into its members and asks the prefab context to resolve paths to pointers. The tests
 * build from text or from files in a temporary resource root, then inspect the tree. Later tests
 * cover the JSON readers alone, sprite borders and drawing one texture on two devices.
 */
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "test_support.h"

using namespace engine;

namespace {

// -1 means no Awake ran, 0 that it ran without a target, 1 that the target was already set. Each
// Linker that awakes overwrites it.
int gAwakeSawTarget = -1;

// A component with a value field and a reference to another object of the prefab.
class Linker : public Component {
public:
    // Matches the name given to RegisterComponent and the "type" in the JSON.
    const char* TypeName() const override { return "Linker"; }
    int value = 0;
    GameObject* target = nullptr;
    Transform* targetTransform = nullptr;
    RectTransform* bodyRect = nullptr;
    void Awake() override { gAwakeSawTarget = target ? 1 : 0; }
};

// Teaches the prefab builder to fill a Linker. The members are passed to the context by reference
// because it writes the resolved pointers into them.
void RegisterLinker() {
    RegisterComponent<Linker>("Linker", [](Linker& l, const nlohmann::json& j, PrefabContext& ctx) {
        l.value = json_read::Int(j, "value", 0);
        // The contains test is needed because indexing a const JSON object with a missing key is
        // undefined. RefIf below takes the key itself and leaves the member alone when it is
        // absent.
        if (j.contains("target")) ctx.Ref(j["target"], l.target);
        if (j.contains("targetTransform")) ctx.Ref(j["targetTransform"], l.targetTransform);
        ctx.RefIf(j, "bodyRect", l.bodyRect);
    });
}

// Paths start at the prefab root, so the button's "." means Panel. A reference may be a plain
// string or an object with "ref". The button is inactive, so its Linker does not awake during the
// build.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchor": "stretch"},
  "components": [{"type": "Linker", "value": 7, "target": "Body/Button", "targetTransform": {"ref": "Body"},
                  "bodyRect": "Body"}],
  "children": [
    {"name": "Body", "rect": {"size": [300, 120], "pos": [0, -40]},
     "children": [{"name": "Button", "active": false, "components": [{"type": "Linker", "target": "."}]}]},
    {"name": "Title", "position": [0, 50]}
  ]
})";

class PrefabTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before any build, since component types are looked up by their registered
        // name.
        RegisterLinker();
        gAwakeSawTarget = -1;
    }
};

TEST_F(PrefabTest, BuildsTreeWithFieldsAndPathReferences) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    // Gives the stretched panel something to fill: its own size must come out as 1080 by 1920.
    canvas->rectTransform()->sizeDelta = {1080, 1920};
    GameObject* panel = Prefab::BuildFromText(kPanel, canvas->transform());
    ASSERT_NE(panel, nullptr);
    auto* l = panel->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->value, 7);
    ASSERT_NE(l->target, nullptr);
    EXPECT_EQ(l->target->name(), "Button");
    EXPECT_EQ(l->targetTransform, panel->transform()->Find("Body"));
    EXPECT_EQ(l->bodyRect, panel->transform()->Find("Body")->gameObject()->rectTransform());
    EXPECT_EQ(l->target->GetComponent<Linker>()->bodyRect, nullptr) << "a missing key leaves the field";
    // The value comes from the panel's Linker, as the inactive button's Linker has not awoken.
    EXPECT_EQ(gAwakeSawTarget, 1) << "references are resolved before Awake";
    EXPECT_FALSE(l->target->activeSelf());
    auto* inner = l->target->GetComponent<Linker>();
    EXPECT_EQ(inner->target, panel) << "\".\" is the prefab root";
    EXPECT_EQ(panel->rectTransform()->size(), (Vec2{1080, 1920}));
    EXPECT_EQ(panel->transform()->Find("Body")->gameObject()->rectTransform()->size(), (Vec2{300, 120}));
}

TEST_F(PrefabTest, InstantiateClonesFromPrefabSourceWithCloneSuffix) {
    GameObject* panel = Prefab::BuildFromText(kPanel, nullptr);
    panel->GetComponent<Linker>()->value = 99;  // runtime changes are not part of the template
    // The copy is rebuilt from the prefab's JSON, so value is 7 again and not the 99 set above.
    GameObject* copy = Instantiate(panel, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->value, 7);
    ASSERT_NE(l->target, nullptr);
    EXPECT_TRUE(l->target->transform()->IsChildOf(copy->transform())) << "references point into the copy";

    // A child used as a template clones just that subtree.
    GameObject* button = panel->transform()->Find("Body/Button")->gameObject();
    // In the whole panel "." led to Panel; in this copy the button is the root, so the same path
    // leads to itself.
    GameObject* b2 = Instantiate(button, panel->transform());
    EXPECT_EQ(b2->name(), "Button(Clone)");
    EXPECT_EQ(b2->GetComponent<Linker>()->target, b2) << "paths resolve from the cloned subtree's root";
}

TEST_F(PrefabTest, LoadsResourceAndNestedPrefab) {
    auto dir = dataDir / "res";
    std::filesystem::create_directories(dir / "Prefabs");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "Prefabs/Inner.json")
        << R"({"name": "Inner", "components": [{"type": "Linker", "value": 3}]})";
    std::ofstream(dir / "Prefabs/Outer.json")
        << R"({"name": "Outer", "children": [{"prefab": "Prefabs/Inner", "name": "Slot", "position": [5, 6]}]})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    // The path is relative to the resource root and has no extension: "Prefabs/Outer" reads
    // Prefabs/Outer.json.
    GameObject* outer = Prefab::Instantiate("Prefabs/Outer");
    // Restored before the assertions, because a failing ASSERT returns and would leave the root
    // changed for later tests.
    Resources::SetRoot(oldRoot);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->name(), "Outer(Clone)");
    Transform* slot = outer->transform()->Find("Slot");
    ASSERT_NE(slot, nullptr);
    // Name and position written beside "prefab" override the nested root, while its components
    // still come from Inner.
    EXPECT_EQ(slot->localPosition(), (Vec2{5, 6}));
    EXPECT_EQ(slot->gameObject()->GetComponent<Linker>()->value, 3);
}

TEST_F(PrefabTest, BadInputIsReportedNotFatal) {
    std::vector<std::string> warnings;
    auto sub = Log::Subscribe([&](const LogEntry& e) { warnings.push_back(e.message); });
    EXPECT_EQ(Prefab::BuildFromText("{not json", nullptr), nullptr);
    GameObject* go = Prefab::BuildFromText(R"({"name": "X", "components": [{"type": "NoSuchThing"}],
        "children": [{"name": "L", "components": [{"type": "Linker", "target": "Nowhere"}]}]})",
                                           nullptr);
    // The listener writes to a local vector, so it is removed before an ASSERT can leave the test.
    Log::Unsubscribe(sub);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->Find("L")->gameObject()->GetComponent<Linker>()->target, nullptr);
    // One message each for the text that does not parse, the unknown component type and the path
    // that finds nothing.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(Prefab::Instantiate("Prefabs/../../etc/passwd"), nullptr);
}

// A hand-edited file with a field of the wrong kind: the field keeps its default and the prefab still
// builds (these used to escape the loader as exceptions and end the game).
TEST_F(PrefabTest, FieldsOfTheWrongKindKeepTheirDefaults) {
    // The colour case needs SpriteRenderer, which the fixture does not register.
    RegisterRenderComponents();
    auto dir = dataDir / "res";
    std::filesystem::create_directories(dir / "Prefabs");
    // Inner is inactive on purpose: if it were active, ignoring "active": "yes" would look the
    // same as obeying it.
    std::ofstream(dir / "Prefabs/Inner.json") << R"({"name": "Inner", "active": false})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    struct Case {
        const char* what;
        const char* text;
        std::function<void(GameObject*)> check;
    };
    const Case cases[] = {
        {"position members as text", R"({"name": "X", "position": {"x": "left", "y": 2}})",
         [](GameObject* go) {
             // Vectors fall back member by member: x keeps its default 0 and y is still read as 2.
             EXPECT_EQ(go->transform()->localPosition(), (Vec2{0, 2}));
         }},
        {"enabled as a number",
         R"({"name": "X", "components": [{"type": "Linker", "value": 4, "enabled": 0}]})",
         [](GameObject* go) {
             ASSERT_NE(go->GetComponent<Linker>(), nullptr);
             EXPECT_EQ(go->GetComponent<Linker>()->value, 4);
             // The number 0 is not taken as false, so the component stays enabled.
             EXPECT_TRUE(go->GetComponent<Linker>()->enabled());
         }},
        {"colour components as text",
         R"({"name": "X", "components": [{"type": "SpriteRenderer", "color": ["red", 0, 0], "sortingOrder": 3}]})",
         [](GameObject* go) {
             auto* r = go->GetComponent<SpriteRenderer>();
             ASSERT_NE(r, nullptr);
             // A colour is all or nothing: one bad component leaves the whole default. The field
             // after it is still read.
             EXPECT_EQ(r->color, Color::White());
             EXPECT_EQ(r->sortingOrder, 3);
         }},
        {"nested name and active of the wrong kind",
         R"({"name": "X", "children": [{"prefab": "Prefabs/Inner", "name": 5, "active": "yes"}]})",
         [](GameObject* go) {
             ASSERT_EQ(go->transform()->childCount(), 1);
             GameObject* inner = go->transform()->GetChild(0)->gameObject();
             // Both bad overrides are dropped, so the nested prefab keeps its own name and
             // inactive state.
             EXPECT_EQ(inner->name(), "Inner");
             EXPECT_FALSE(inner->activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = nullptr;
        EXPECT_NO_THROW(go = Prefab::BuildFromText(c.text, nullptr));
        EXPECT_NE(go, nullptr);
        // EXPECT_NE does not stop the test, so a null object must be skipped here.
        if (go) c.check(go);
    }
    // Reached even when a check fails, since ASSERT inside a lambda returns from the lambda alone.
    Resources::SetRoot(oldRoot);
}

TEST(JsonReadTest, ColoursAndVectorsOfTheWrongKindGiveTheFallback) {
    const Vec2 fb{7, 8};
    // The null y takes the fallback's 8 while x is read as 1.
    EXPECT_EQ(json_read::ToVec2(nlohmann::json::parse(R"({"x": 1, "y": null})"), fb), (Vec2{1, 8}));
    EXPECT_EQ(json_read::ToVec2(nlohmann::json::parse(R"({"x": "1"})"), fb), (Vec2{7, 8}));
    EXPECT_EQ(json_read::ToVec2(nlohmann::json::parse(R"({"x": 3, "y": 4})"), fb), (Vec2{3, 4}));
    const Color red{1, 0, 0, 1};
    // A missing alpha becomes 1, but in the last case an alpha of the wrong kind rejects the whole
    // colour.
    EXPECT_EQ(json_read::ToColor(nlohmann::json::parse(R"([0, 1, 0])"), red), (Color{0, 1, 0, 1}));
    EXPECT_EQ(json_read::ToColor(nlohmann::json::parse(R"([0, "1", 0])"), red), red);
    EXPECT_EQ(json_read::ToColor(nlohmann::json::parse(R"([0, 1, 0, true])"), red), red);
}

}  // namespace

namespace {
// Needs the sprites in the current resource root. The bubble without a border shows that borders
// are not given to every sprite.
TEST(SpriteIndexTest, GeneratedBordersReachTheSprite) {
    auto panel = engine::Resources::LoadSprite("Sprites/Board/glass_back");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->HasBorder());
    EXPECT_FLOAT_EQ(panel->border[0], 96);
    auto bubble = engine::Resources::LoadSprite("Sprites/Bubbles/skin1/bubble_0");
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->HasBorder());
}
}  // namespace

#include "engine/render/render_device.h"

namespace {
// A texture cached across two software devices draws on the second one too.
TEST(RenderDeviceTest, CachedTextureSurvivesItsFirstDevice) {
    // Created outside the loop, so the same texture is still there when the first device is
    // destroyed at the end of its round.
    auto tex = std::make_shared<engine::Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, 0xFF0000FF);
    engine::Vertex v[4] = {{{0, 0}, engine::Color::White(), {0, 0}},
                           {{8, 0}, engine::Color::White(), {1, 0}},
                           {{8, 8}, engine::Color::White(), {1, 1}},
                           {{0, 8}, engine::Color::White(), {0, 1}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the whole 8 by 8 target.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int round = 0; round < 2; ++round) {
        auto dev = engine::CreateSoftwareRenderDevice(8, 8);
        ASSERT_TRUE(dev);
        dev->BeginFrame(engine::Color::Black());
        dev->DrawGeometry(tex.get(), v, 4, idx, 6);
        dev->EndFrame();
        auto shot = dev->ReadPixels();
        ASSERT_TRUE(shot);
        // Pixels hold alpha in the low byte, so the shift turns 0xFF0000FF into 0xFF0000. A draw
        // that did nothing would leave black, which is 0.
        EXPECT_EQ(shot->GetPixel(4, 4) >> 8, 0xFF0000u) << "round " << round;
    }
}
}  // namespace
