/*
 * Checks a panel type that exists once: found if it is in the scene, built from its template if
 * not, and brought to the front each time it is shown. The fixture writes the template and a
 * canvas that already holds one child, so that the sibling index shows whether the panel moved. A
 * final test covers a separate helper that sets the layer on a tree of objects.
 */
#include "foundation/singleton.h"
#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "foundation/util/layer_tool.h"
#include "tests/foundation/engine_fixture.h"

namespace {

class UITestPanel : public foundation::Singleton<UITestPanel> {
public:
    // Matches the file name of the template that SetUp writes under Prefabs/UI.
    static constexpr const char* PanelName = "UITestPanel";
    const char* TypeName() const override { return "UITestPanel"; }
};

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The template names its component by this string, so the registration must come before
        // the first Show.
        engine::RegisterComponent<UITestPanel>("UITestPanel");
        WriteResource("Prefabs/UI/UITestPanel.json",
                      R"({"name": "UITestPanel", "components": [{"type": "UITestPanel"}]})");
        canvas = engine::GameObject::Create("Canvas", nullptr, true);
        engine::GameObject::Create("hud", canvas->transform(), true);
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(SingletonTest, ShowBuildsOnceUnderCanvasAndMovesToTheTop) {
    // Asking for the instance does not build one; that is left to Show.
    EXPECT_EQ(UITestPanel::Instance(), nullptr);
    UITestPanel* p = UITestPanel::Show();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform()->parent(), canvas->transform());
    EXPECT_EQ(p->transform()->GetSiblingIndex(), 1);
    // Lands at index 2, above the panel. The next Show has to move the panel from 1 to 2, and the
    // count of three rules out a second copy.
    engine::GameObject::Create("popup", canvas->transform(), true);
    EXPECT_EQ(UITestPanel::Show(), p);
    EXPECT_EQ(canvas->transform()->childCount(), 3);  // still one panel
    EXPECT_EQ(p->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(UITestPanel::I(), p);
}

TEST_F(SingletonTest, HideKeepsTheObjectAndDestroyingItBuildsAFreshOne) {
    UITestPanel* p = UITestPanel::Show();
    UITestPanel::Hide();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(UITestPanel::Instance(), p);
    EXPECT_EQ(UITestPanel::Show(), p);
    EXPECT_TRUE(p->gameObject()->activeSelf());

    // The object is queued and still exists until the end of the frame. Show must treat it as gone
    // already, or it would return a panel about to vanish.
    engine::Destroy(p->gameObject());
    UITestPanel* fresh = UITestPanel::Show();  // the queued one no longer counts
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, p);
    Step();
    // When the old panel is finally destroyed, it must not clear the reference to its replacement.
    EXPECT_EQ(UITestPanel::Instance(), fresh);
}

TEST_F(SingletonTest, InactivePanelAlreadyInTheSceneIsFound) {
    auto* go = engine::GameObject::Create("placed", canvas->transform(), true);
    // Switched off before it gets the component, and named differently from the panel. The lookup
    // therefore has to go by component type and include inactive objects.
    go->SetActive(false);
    auto* placed = go->AddComponent<UITestPanel>();
    EXPECT_EQ(UITestPanel::Instance(), placed);
    EXPECT_EQ(UITestPanel::Show(), placed);
}

TEST_F(SingletonTest, MissingTemplateIsLogged) {
    // Points to a folder without the template written by SetUp, so the load fails. Show then
    // returns null and logs an error.
    engine::Resources::SetRoot((root_ / "empty").string());
    EXPECT_EQ(UITestPanel::Show(), nullptr);
    EXPECT_GE(CountType(engine::LogType::Error), 1);
}

TEST_F(SingletonTest, SetAllLayerSkipsInactiveBranches) {
    auto* root = engine::GameObject::Create("root");
    auto* on = engine::GameObject::Create("on", root->transform());
    auto* deep = engine::GameObject::Create("deep", on->transform());
    auto* off = engine::GameObject::Create("off", root->transform());
    auto* underOff = engine::GameObject::Create("underOff", off->transform());
    // Switching off one child shields everything below it: underOff is on itself but keeps layer
    // 0.
    off->SetActive(false);
    foundation::LayerTool::SetAllLayer(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(on->layer(), 5);
    EXPECT_EQ(deep->layer(), 5);
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(underOff->layer(), 0);

    // The object passed in gets the layer even when it is off, but its children now count as
    // inactive and stay at 5.
    root->SetActive(false);
    foundation::LayerTool::SetAllLayer(root, 7);
    EXPECT_EQ(root->layer(), 7);
    EXPECT_EQ(on->layer(), 5);
    foundation::LayerTool::SetAllLayer(nullptr, 1);
}

}  // namespace
