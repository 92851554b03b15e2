#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "test_support.h"

using namespace engine;

namespace {

int gAwakeSawTarget = -1;

// A component with a value field and a reference to another object of the prefab.
class Linker : public Component {
public:
    const char* TypeName() const override { return "Linker"; }
    int value = 0;
    GameObject* target = nullptr;
    Transform* targetTransform = nullptr;
    RectTransform* bodyRect = nullptr;
    void Awake() override { gAwakeSawTarget = target ? 1 : 0; }
};

void RegisterLinker() {
    RegisterComponent<Linker>("Linker", [](Linker& l, const nlohmann::json& j, PrefabContext& ctx) {
        l.value = json_read::Int(j, "value", 0);
        if (j.contains("target")) ctx.Ref(j["target"], l.target);
        if (j.contains("targetTransform")) ctx.Ref(j["targetTransform"], l.targetTransform);
        ctx.RefIf(j, "bodyRect", l.bodyRect);
    });
}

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
        RegisterLinker();
        gAwakeSawTarget = -1;
    }
};

TEST_F(PrefabTest, BuildsTreeWithFieldsAndPathReferences) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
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
    GameObject* copy = Instantiate(panel, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->value, 7);
    ASSERT_NE(l->target, nullptr);
    EXPECT_TRUE(l->target->transform()->IsChildOf(copy->transform())) << "references point into the copy";

    // A child used as a template clones just that subtree.
    GameObject* button = panel->transform()->Find("Body/Button")->gameObject();
    GameObject* b2 = Instantiate(button, panel->transform());
    EXPECT_EQ(b2->name(), "Button(Clone)");
    EXPECT_EQ(b2->GetComponent<Linker>()->target, b2) << "paths resolve from the cloned subtree's root";
}

TEST_F(PrefabTest, LoadsResourceAndNestedPrefab) {
    auto dir = dataDir / "res";
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs/Inner.json")
        << R"({"name": "Inner", "components": [{"type": "Linker", "value": 3}]})";
    std::ofstream(dir / "Prefabs/Outer.json")
        << R"({"name": "Outer", "children": [{"prefab": "Prefabs/Inner", "name": "Slot", "position": [5, 6]}]})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    GameObject* outer = Prefab::Instantiate("Prefabs/Outer");
    Resources::SetRoot(oldRoot);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->name(), "Outer(Clone)");
    Transform* slot = outer->transform()->Find("Slot");
    ASSERT_NE(slot, nullptr);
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
    Log::Unsubscribe(sub);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->Find("L")->gameObject()->GetComponent<Linker>()->target, nullptr);
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(Prefab::Instantiate("Prefabs/../../etc/passwd"), nullptr);
}

}  // namespace

namespace {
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
    auto tex = std::make_shared<engine::Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, 0xFF0000FF);
    engine::Vertex v[4] = {{{0, 0}, engine::Color::White(), {0, 0}},
                           {{8, 0}, engine::Color::White(), {1, 0}},
                           {{8, 8}, engine::Color::White(), {1, 1}},
                           {{0, 8}, engine::Color::White(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int round = 0; round < 2; ++round) {
        auto dev = engine::CreateSoftwareRenderDevice(8, 8);
        ASSERT_TRUE(dev);
        dev->BeginFrame(engine::Color::Black());
        dev->DrawGeometry(tex.get(), v, 4, idx, 6);
        dev->EndFrame();
        auto shot = dev->ReadPixels();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->GetPixel(4, 4) >> 8, 0xFF0000u) << "round " << round;
    }
}
}  // namespace
