// The rate prompt against the sandbox's rate configuration (version list, day and total limits,
// stars, the store page through the device's URL opener) and the button guide over a real button.
#include <nlohmann/json.hpp>

#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"
#include "sdk/cashout/rate_prompt/lumo_rate_view.h"
#include "sdk/ui/feature_registry.h"
#include "tests/sdk_cashout/cashout_fixture.h"

namespace cashout_test {
namespace {

using nlohmann::json;
using sdk::LumoRateView;
using sdk::SceneCommonType;

// The desktop device, but URLs are recorded instead of opened.
class RecordingDevice : public engine::DeviceBackend {
public:
    // Keeps a plain pointer to the caller's list and does not own it, so the list has to outlive
    // this backend.
    explicit RecordingDevice(std::vector<std::string>* opened) : opened_(opened) {}
    int NetworkReachability() override { return desktop_->NetworkReachability(); }
    // Reports success, so the prompt carries on as if the store page had opened.
    bool OpenURL(const std::string& url) override {
        opened_->push_back(url);
        return true;
    }
    std::string GetClipboard() override { return desktop_->GetClipboard(); }
    void SetClipboard(const std::string& text) override { desktop_->SetClipboard(text); }
    std::string CultureName() override { return desktop_->CultureName(); }
    engine::Vec2 ScreenSize() override { return desktop_->ScreenSize(); }
    engine::Rect SafeArea() override { return desktop_->SafeArea(); }
    void Vibrate(int ms, int amplitude) override { desktop_->Vibrate(ms, amplitude); }

private:
    std::unique_ptr<engine::DeviceBackend> desktop_ = engine::CreateDesktopDeviceBackend();
    std::vector<std::string>* opened_;
};

// A test assigns rate first and then calls Start, which brings up the server and logs in. Ask and
// Prompt work after that.
class RatePromptTest : public CashoutTest {
protected:
    std::string rate =
        R"({"appleId": "com.example.bubbles", "versionLimit": "", "dayLimit": 1, "totalLimit": 2})";
    // Turns the rate text into the server's patch and switches the prompt on unless the test chose
    // a status itself: {"dayLimit": -1} gains status 1, while {"status": 0} stays 0. The text must
    // be valid JSON, or parse throws.
    std::string ServerPatch() const override {
        json patch = {{"rate", json::parse(rate)}};
        if (!patch["rate"].contains("status")) patch["rate"]["status"] = 1;
        return patch.dump();
    }
    // Left empty because the framework calls it before the test body, when rate still has its
    // default. Start does the set-up instead.
    void SetUp() override {}
    void Start() {
        CashoutTest::SetUp();
        engine::Device::SetBackend(std::make_unique<RecordingDevice>(&opened));
        // The model is static and outlives a fixture; without the reset a test could see the
        // configuration fetched by an earlier one.
        LumoRateView::rateModel.reset();
        Login();
    }
    // The recording backend points at this fixture's opened list, so it is replaced before the
    // fixture is destroyed.
    void TearDown() override {
        engine::Device::SetBackend(engine::CreateDesktopDeviceBackend());
        CashoutTest::TearDown();
    }
    // Asks for the prompt; true when it opened.
    bool Ask() {
        // ShowView ends in one of two ways that can be observed: the configuration is requested,
        // or the log says the user has already rated. Counting from the present number makes a
        // repeated call wait for its own request. The extra steps let the view open after the
        // answer, and a wait that runs out simply leads to the check of Prompt.
        const int before = Requests("/api/score/getByPrdId");
        LumoRateView::ShowView();
        StepUntil([&] { return Requests("/api/score/getByPrdId") > before || Logged("用户已经评论过了"); });
        Step(2);
        return Prompt() != nullptr;
    }
    LumoRateView* Prompt() {
        engine::GameObject* go = ShownView(SceneCommonType::RateView);
        return go ? go->GetComponent<LumoRateView>() : nullptr;
    }
    std::vector<std::string> opened;
};

TEST_F(RatePromptTest, DayLimitThenNextDayThenTotalLimit) {
    Start();
    ASSERT_TRUE(Ask()) << LogText();
    EXPECT_EQ(Prompt()->titleText->text(), "Enjoying Bubble Pop?");
    Tap(ViewPart(SceneCommonType::RateView, "root/btn_close"));
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_FALSE(Ask()) << "once a day";
    // The next day it may show again, until the total is reached.
    engine::Settings::SetInt(LumoRateView::kLastDayKey,
                             engine::Settings::GetInt(LumoRateView::kLastDayKey) - 1);
    ASSERT_TRUE(Ask());
    Prompt()->CloseView();
    Step(1);
    engine::Settings::SetInt(LumoRateView::kLastDayKey,
                             engine::Settings::GetInt(LumoRateView::kLastDayKey) - 1);
    EXPECT_FALSE(Ask()) << "total limit 2";
    // Four asks were made and two opened the prompt, so refused asks must not raise the count.
    EXPECT_EQ(engine::Settings::GetInt(LumoRateView::kTotalCountKey), 2);
    EXPECT_TRUE(opened.empty());
}

struct VersionCase {
    const char* limit;
    bool shows;
};

class RateVersions : public RatePromptTest, public ::testing::WithParamInterface<VersionCase> {};

// The app's version code here is 1 (the login configuration's cversion).
TEST_P(RateVersions, ShowsOnlyForListedVersions) {
    // Both -1 values take the day and total limits out of play, which leaves the version list to
    // decide. A limit of 1,15 becomes "versionLimit": "1,15".
    rate = std::string(R"({"dayLimit": -1, "totalLimit": -1, "versionLimit": ")") + GetParam().limit + "\"}";
    Start();
    EXPECT_EQ(Ask(), GetParam().shows);
    if (!GetParam().shows) {
        EXPECT_TRUE(Logged("当前版本<color=#00FF00>1</color>不展示评分引导"));
    }
}

// An empty list admits the version. 12,15 and 11 contain the digit 1 but no entry equal to 1, so
// they catch a search for text where whole entries have to be compared.
INSTANTIATE_TEST_SUITE_P(Limits, RateVersions,
                         ::testing::Values(VersionCase{"", true}, VersionCase{"1,15", true},
                                           VersionCase{"12,15", false}, VersionCase{"11", false}));

// What the facade's OpenRateGuide does: the registry asks the bridge, whose answer shows the prompt.
TEST_F(RatePromptTest, TheRegistryOpensThePromptThroughTheBridgeOnce) {
    rate = R"({"dayLimit": -1, "totalLimit": -1})";
    Start();
    // Open reports that the request was taken; the prompt itself appears after the bridge's
    // answer, hence the wait.
    ASSERT_TRUE(sdk::FeatureRegistry::Open(SceneCommonType::RateView, nullptr));
    ASSERT_TRUE(StepUntil([&] { return Prompt() != nullptr; })) << LogText();
    EXPECT_EQ(Requests("/api/score/getByPrdId"), 1);
}

TEST_F(RatePromptTest, FiveStarsOpenTheStorePageAndThePromptNeverComesBack) {
    // The space, & and = in the id check the escaping: unescaped, the & would end the id's value
    // in a query and start another parameter.
    rate = R"({"appleId": "com.example bubbles&x=1", "dayLimit": -1, "totalLimit": -1})";
    Start();
    ASSERT_TRUE(Ask());
    Tap(ViewPart(SceneCommonType::RateView, "root/btn_ok"));  // five stars by default
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(LumoRateView::kDefaultStoreUrl) + "com.example%20bubbles%26x%3D1");
    EXPECT_EQ(ToastText(), "We have received your feedback, thank you!");
    EXPECT_EQ(Prompt(), nullptr);
    // Once rated, Ask has to end through the log line. The unchanged count shows that the refusal
    // comes before the configuration is requested.
    const int asked = Requests("/api/score/getByPrdId");
    EXPECT_FALSE(Ask());
    EXPECT_TRUE(Logged("用户已经评论过了"));
    EXPECT_EQ(Requests("/api/score/getByPrdId"), asked);
}

TEST_F(RatePromptTest, ThreeStarsThankWithoutTheStoreAndGreyTheRest) {
    rate = R"({"dayLimit": -1, "totalLimit": -1})";
    Start();
    ASSERT_TRUE(Ask());
    LumoRateView* prompt = Prompt();
    // Stars are numbered from 0, so star2 is the third one: indexes 0 to 2 are lit, 3 and 4 are
    // grey.
    Tap(ViewPart(SceneCommonType::RateView, "root/stars/star2"));
    EXPECT_EQ(prompt->rateStar, 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(prompt->img_stars[size_t(i)]->sprite(), i < 3 ? prompt->img_star : prompt->img_star_grey)
            << i;
    Tap(ViewPart(SceneCommonType::RateView, "root/btn_ok"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ToastText(), "We have received your feedback, thank you!");
    // The rated mark is stored for a low rating too, although no store page was opened.
    EXPECT_EQ(engine::Settings::GetInt(LumoRateView::kRatedKey), 1);
}

TEST_F(RatePromptTest, DisabledOrRefusedConfigurationShowsNothing) {
    rate = R"({"status": 0})";
    Start();
    sdk::LumoRateView::ShowView();
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/score/getByPrdId") == 1; }));
    Step(2);
    EXPECT_EQ(Prompt(), nullptr);
    // With the server gone the second request fails, which covers the error path after the refusal
    // by status 0.
    server.reset();
    sdk::LumoRateView::ShowView();
    ASSERT_TRUE(StepUntil([&] { return Logged("获取评分引导配置失败"); }));
    EXPECT_EQ(Prompt(), nullptr);
}

// ---- Button guide ------------------------------------------------------------------------------

TEST_F(RatePromptTest, GuidedButtonDoesItsWorkAndEndsTheGuide) {
    Start();
    // A screen with one button under the guide.
    engine::GameObject* screen = engine::GameObject::Create("Screen", nullptr, true);
    auto* canvas = screen->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    screen->AddComponent<engine::ui::CanvasScaler>();
    screen->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* go = engine::GameObject::Create("Go", screen->transform(), true);
    go->rectTransform()->sizeDelta = {300, 160};
    go->rectTransform()->anchoredPosition = {200, -400};
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    int presses = 0;
    button->onClick.AddListener([&] { ++presses; });
    Step(1);

    sdk::LumoGuideView* guide = sdk::LumoGuideView::ShowView();
    ASSERT_NE(guide, nullptr);
    guide->ShowButton(button);
    Step(3);
    // The layers are checked relative to the guide's own order n: the button is lifted to n + 1,
    // above the dimming, and the hand sits at n + 2, above the button. With n = 10 that makes 11
    // and 12.
    const int order = guide->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder;
    auto* lifted = go->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, order + 1);
    EXPECT_NE(go->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(guide->hand->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder, order + 2);
    // World positions are compared because the target and the button have different parents and
    // canvases.
    const engine::Vec2 at = guide->target->position(), want = go->transform()->position();
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
    StepSeconds(0.4);
    EXPECT_LT(guide->hand->localScale().x, 0.99f) << "the hand pulses";

    // The press reaches the button through the dimming, and ends the guide.
    Tap(go);
    EXPECT_EQ(presses, 1);
    Step(2);
    EXPECT_EQ(ShownView(SceneCommonType::GuideView), nullptr);
    // The guide put this canvas and raycaster on the button to lift it, so both have to go again;
    // left behind, they would keep the button sorted above its own screen.
    EXPECT_EQ(go->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    // Afterwards the button is as it was.
    Tap(go);
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace cashout_test
