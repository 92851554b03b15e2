// The shared view components: the custom button's click event, close sound and press scaling,
// the open animation, the delayed no-thanks fade, the screen-shape adjuster and the entrance.
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_entrance.h"
#include "sdk/ui/lumo_no_thanks_fade.h"
#include "sdk/ui/lumo_view_ani.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

using namespace engine;

// The smallest screen that carries each component once. closeBtn and okBtn both hold a
// ButtonCustom, but only the first has the press scaling, at 0.8, and only its clicks play the
// cancel sound. The tests find the parts by these names, and their positions keep them apart so
// that a tap meets just one.
constexpr const char* kScreen = R"({
  "name": "Screen", "rect": {"anchor": "stretch"},
  "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}, {"type": "CanvasScaler"},
                 {"type": "LumoViewAdjust"}],
  "children": [
    {"name": "closeBtn", "rect": {"size": [300, 150], "pos": [0, 300]},
     "components": [{"type": "Image"}, {"type": "ButtonCustom", "isOpenClickScale": true, "pressScale": 0.8}]},
    {"name": "okBtn", "rect": {"size": [300, 150], "pos": [0, 0]},
     "components": [{"type": "Image"}, {"type": "ButtonCustom"}]},
    {"name": "panel", "rect": {"size": [500, 500], "pos": [0, -400]},
     "components": [{"type": "LumoViewAni", "viewType": "Scale_Outback"}]},
    {"name": "noThanks", "rect": {"size": [300, 100], "pos": [0, -800]},
     "components": [{"type": "Text", "text": "No, thanks"}, {"type": "Button"}, {"type": "LumoNoThanksFade"}]},
    {"name": "entrance", "rect": {"size": [120, 120], "pos": [400, 800]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "LumoEntrance", "sceneType": "Slot"}]}
  ]})";

// Each test gets its own screen built from kScreen. The sound log is cleared after the build, so
// only sounds made by the test itself are counted.
class Components : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        screen = Prefab::BuildFromText(kScreen, nullptr, "components-test");
        ASSERT_NE(screen, nullptr);
        Audio::ClearLog();
        // The daily sign-in and offline box would open over the screen after the login.
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    }
    // Counts only the starts of a clip whose name contains GameCancel, so other sounds and other
    // kinds of audio events don't disturb the totals.
    int CancelSounds() {
        int n = 0;
        for (const AudioEvent& e : Audio::log())
            if (e.kind == AudioEvent::Kind::Play && e.clip.find("GameCancel") != std::string::npos) ++n;
        return n;
    }
    GameObject* screen = nullptr;
};

TEST_F(Components, EveryClickFiresButTheCloseSoundIsHeldBackWithinClickDuring) {
    auto* close = Find(screen, "closeBtn")->GetComponent<sdk::ButtonCustom>();
    auto* ok = Find(screen, "okBtn")->GetComponent<sdk::ButtonCustom>();
    int clicks = 0, okClicks = 0;
    close->onClick.AddListener([&] { ++clicks; });
    ok->onClick.AddListener([&] { ++okClicks; });
    Frames(70);  // past one clickDuring since start-up

    Tap(close->gameObject());
    Tap(close->gameObject());  // a few frames later: within clickDuring
    // The hold-back applies to the sound alone: two quick taps give two clicks but one sound.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(CancelSounds(), 1);
    // Waits out clickDuring again, after which the third tap is heard and the total becomes 2.
    Frames(60);
    Tap(close->gameObject());
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(CancelSounds(), 2);

    Tap(ok->gameObject());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(CancelSounds(), 2) << "only close buttons play the cancel sound";

    // A button that is not interactable fires nothing, and its sound is never held back.
    close->SetInteractable(false);
    // The handler is called directly, since the point is what the button does with a click while
    // it is not interactable. Two calls in the same frame both sound, taking the total from 2 to
    // 4, while clicks stays at 3.
    ui::PointerEventData e(events);
    close->OnPointerClick(e);
    close->OnPointerClick(e);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(CancelSounds(), 4);
}

TEST_F(Components, ThePressScalesTheButtonAndTheReleaseBringsItBack) {
    auto* close = Find(screen, "closeBtn")->GetComponent<sdk::ButtonCustom>();
    auto* canvas = screen->GetComponent<ui::Canvas>();
    Vec2 corners[4];
    close->rectTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their midpoint is the middle of the button. It is converted
    // from world to screen coordinates, which the pointer input expects.
    const Vec2 at =
        canvas->WorldToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Input::PushPointer({0, PointerPhase::Down, at});
    // The finger stays down for a quarter of a second, so the scaling has settled at the 0.8 of
    // the prefab text. Tap() is not used, as the pressed state has to be measured before the
    // release.
    Frames(15);
    EXPECT_NEAR(close->transform()->localScale().x, 0.8f, 1e-3);
    Input::PushPointer({0, PointerPhase::Up, at});
    Frames(15);
    EXPECT_NEAR(close->transform()->localScale().x, 1.0f, 1e-3);
}

TEST_F(Components, TheOpenAnimationReplaysOnEveryActivation) {
    Transform* panel = Find(screen, "panel")->transform();
    // Checked before any frame has run: the panel already stands at its starting scale, so it is
    // never drawn at full size first.
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.85f);
    Frames(12);
    EXPECT_GT(panel->localScale().x, 1.0f) << "a small overshoot";
    Frames(30);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    // Off and on again without a frame between, so the return to 0.85 must come from the
    // activation itself and not from a later update.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.85f);
}

TEST_F(Components, NoThanksFadesInAfterItsDelayAndStaysClickable) {
    GameObject* noThanks = Find(screen, "noThanks");
    auto* label = noThanks->GetComponent<ui::Text>();
    int clicks = 0;
    noThanks->GetComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(2);
    // Transparent through the colour's alpha and not by being inactive, which is why the tap below
    // can reach it.
    EXPECT_FLOAT_EQ(label->color.a, 0);
    Tap(noThanks);
    EXPECT_EQ(clicks, 1) << "clickable while transparent";
    // With the two frames above and those the tap takes, this stays under the 180 frames that make
    // 3 seconds. The 40 frames after it go past the delay and the whole fade.
    Frames(170);  // just before 3 s
    EXPECT_FLOAT_EQ(label->color.a, 0);
    Frames(40);
    EXPECT_FLOAT_EQ(label->color.a, 1);
}

TEST_F(Components, ThePortraitScreenMatchesWidth) {
    // 0 makes the scaler follow the width alone, and 1 would make it follow the height.
    EXPECT_FLOAT_EQ(screen->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight, 0)
        << "540x960 is phone-shaped";
}

TEST_F(Components, TheEntranceFollowsItsSwitchAndOpensOnlyItsFeature) {
    GameObject* entrance = Find(screen, "entrance");
    Frames(1);
    EXPECT_FALSE(entrance->activeSelf()) << "closed while not logged in";

    StartServerAndLogin();  // the sandbox opens every feature
    int slots = 0;
    // Registered after the login, so these openers are the ones in place when the entrance is
    // tapped. The first counts its calls, and the second fails the test if it is ever called.
    sdk::FeatureRegistry::Register(sdk::SceneType::Slot,
                                   {.open = [&](sdk::ListenerPtr) { ++slots; }, .remove = {}});
    sdk::FeatureRegistry::Register(
        sdk::SceneType::PopupBox,
        {.open = [&](sdk::ListenerPtr) { ADD_FAILURE() << "not an entrance feature"; }, .remove = {}});
    auto* e = entrance->GetComponent<sdk::LumoEntrance>();
    // Refreshes the entrance by hand now that the login has brought the feature switches, without
    // waiting for it to notice by itself.
    e->FlushUI();
    EXPECT_TRUE(entrance->activeSelf());
    Tap(entrance);
    EXPECT_EQ(slots, 1);

    // The scene is changed on the live component. PopupBox has an opener in the registry, so the
    // tap staying without effect shows that the entrance itself limits which scenes it opens.
    e->sceneType = sdk::SceneType::PopupBox;
    Tap(entrance);
    EXPECT_EQ(slots, 1) << "other scenes do nothing when clicked";
}

}  // namespace
}  // namespace feature_test
