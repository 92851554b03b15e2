// The road of one pop as the player sees it: the game logs in at the sandbox server, a tapped
// group brings up the popup box under its interval rule, the box opens (after a rewarded
// advertisement when the server asks for one), the settlement shows the prize and the reply's
// balance, the play screen's counters follow, and the boxes leave at the level's end.
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "game/popups/popups.h"
#include "sandbox/server.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/register_features.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/game/play_fixture.h"

namespace {

using sdk::SceneType;

class PopRoadTest : public PlayTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Video() const { return GetParam(); }

    void SetUp() override {
        PlayTest::SetUp();
        sdk::SDKConfig::Reload();
        sdk::FrameConst::ResetLogin();
        sdk::ScoreInfoSys::Reset();
        sdk::SDKUIManager::Instance().ResetForTests();
        sdk::SettlementModel::ResetForTests();
        sdk::PopupBoxModel::Instance() = sdk::PopupBoxModel();
        sdk::BubbleModel::Instance() = sdk::BubbleModel();
        sdk::FloatModel fresh;  // a named one: from a temporary GCC 12 warns of a maybe-uninitialised copy
        sdk::FloatModel::Instance() = std::move(fresh);
    }
    void TearDown() override {
        sdk::SDKUIManager::Instance().ResetForTests();
        PlayTest::TearDown();
        server.reset();
        sdk::PlatformUtil::SetInstance(nullptr);
        sdk::FrameConst::ResetLogin();
        sdk::ScoreInfoSys::Reset();
    }

    // The desktop program's start on level 2 with a login at the sandbox server.
    void BootLoggedIn() {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = false;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        sdk::RegisterFeatureComponents();
        sdk::RegisterBoxComponents();
        sdk::InstallFeatureHooks();
        sdk::PlatformUtilDesktopAds::Install();

        const nlohmann::json patch = {
            {"server", {{"keepAliveMaxCount", 1}}},
            {"games",
             {{"Openbox__popup", {{"video", Video() ? 1 : 0}, {"firstTimes", 1}, {"lockInterval", 60}}},
              {"Openbox__bubble", {{"video", 0}, {"firstTimes", 0}, {"lockInterval", 600}}},
              {"Openbox__float", {{"video", 0}, {"firstTimes", 0}, {"lockInterval", 600}}}}}};
        sandbox::ServerOptions options;
        options.configPatch = patch.dump();
        server = std::make_unique<sandbox::Server>(std::move(options));
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));
        sdk::SDKGaming::Create();

        game::BootOptions boot;
        boot.startLevel = 2;
        boot.login = true;
        ASSERT_TRUE(game::BootGame(boot));
        // The daily sign-in and offline box would open over the board after the login and at the
        // first level start.
        sdk::FeatureActions::SetShow(sdk::SceneType::SignIn, {});
        sdk::FeatureActions::SetShow(sdk::SceneType::OfflineBox, {});
        if (GameManager::I) GameManager::I->hasSignin = true;
        ASSERT_TRUE(NetStepUntil([&] { return game() != nullptr; }));
        ASSERT_TRUE(sdk::FrameConst::loginInfo.has_value());
        EXPECT_FALSE(GameManager::mAuditMode);
        // Both accounts arrive through the balance handler.
        ASSERT_TRUE(NetStepUntil(
            [] { return SinOSManager::Instance().fCoinInit && SinOSManager::Instance().fGoldCoinInit; }));
        ASSERT_TRUE(NetStepUntil([] { return GameManager::I->canHit; }));
        Step(120);  // the heap settles
    }

    // Frames until done() holds, waiting on the web client (never sleeping) while requests fly.
    template <class F>
    bool NetStepUntil(F done, int maxFrames = 900) {
        auto& client = engine::net::HttpClient::Shared();
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
            Step();
        }
        return done();
    }

    engine::GameObject* ShownView(SceneType type) {
        auto& ui = sdk::SDKUIManager::Instance();
        return ui.IsShow(type) ? ui.GetView(type) : nullptr;
    }
    // A finger's press and release on an SDK widget, one frame each.
    void TapWidget(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto* canvas = target->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const engine::Vec2 screen = canvas->rootCanvas()->WorldToScreen(target->transform()->position());
        engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
        Step();
        engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
        Step();
    }
    // Taps the biggest group on the board; returns its size.
    int PopAGroup() {
        int size = 0;
        Bubble* b = AutoPlayer::BestBubble(&size);
        if (!b) return 0;
        const size_t before = game()->bubbles.size();
        TapBubble(b);
        EXPECT_EQ(game()->bubbles.size(), before - size_t(size)) << "the tap pops the group";
        return size;
    }
    int StartsOf(const std::string& gameCode) const {
        return CountContaining("/api/game/start ,参数={\"data\":{\"gameCode\":\"" + gameCode + "\"}}");
    }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (auto& e : logs) n += e.message.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<sandbox::Server> server;
};

TEST_P(PopRoadTest, APopBringsTheBoxThatPaysIntoTheCountersAndTheLevelEndTakesTheBoxesAway) {
    BootLoggedIn();
    ASSERT_NE(game()->mSilverCoinNum, nullptr);
    ASSERT_NE(game()->mGoldCoinNum, nullptr);
    int getCoin = 0, getGoldCoin = 0;
    foundation::EventMa::Register(GetCoin::EventId(), [&] { ++getCoin; });
    foundation::EventMa::Register(GetGoldCoin::EventId(), [&] { ++getGoldCoin; });

    // The first pop only counts for the popup box (firstTimes = 1); bubble and float boxes come.
    ASSERT_GE(PopAGroup(), 2);
    ASSERT_TRUE(NetStepUntil([&] { return StartsOf("Openbox__popup") == 1; }));
    Step(5);
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    ASSERT_TRUE(NetStepUntil([&] { return ShownView(SceneType::BubbleBox) != nullptr; }));
    EXPECT_TRUE(NetStepUntil([&] { return ShownView(SceneType::FloatBox) != nullptr; }, 30));
    Step(60);
    ASSERT_TRUE(NetStepUntil([] { return GameManager::I->canHit; }));

    // The second pop shows it.
    ASSERT_GE(PopAGroup(), 2);
    ASSERT_TRUE(NetStepUntil([&] { return ShownView(SceneType::PopupBox) != nullptr; }));
    EXPECT_EQ(StartsOf("Openbox__popup"), 2);
    Step(40);  // scaled in
    engine::GameObject* openBtn =
        ShownView(SceneType::PopupBox)->transform()->Find("content/openBtn")->gameObject();
    EXPECT_EQ(openBtn->transform()->Find("row/playIcon")->gameObject()->activeSelf(), Video());
    TapWidget(openBtn);
    EXPECT_EQ(CountContaining("广告播放调用-> adPlacement = PopupBox, adType = reward"), Video() ? 1 : 0);

    // The settlement shows the prize and the reply's balance.
    ASSERT_TRUE(NetStepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }));
    ASSERT_TRUE(sdk::SettlementModel::data.has_value());
    const sdk::HVDataCommon paid = *sdk::SettlementModel::data;
    ASSERT_TRUE(paid.award && paid.userCoin);
    EXPECT_GT(paid.award->amount, 0);
    auto* settlement = ShownView(SceneType::Settlement)->GetComponent<sdk::LumoSettlementView>();
    ASSERT_NE(settlement, nullptr);
    Step(2);
    EXPECT_EQ(settlement->awardTxt->text(),
              foundation::DoubleExtensions::ToCurrencyString(paid.award->amount, true));
    EXPECT_EQ(settlement->balanceTxt->text(),
              foundation::DoubleExtensions::ToCurrencyString(paid.userCoin->coin, true));

    // The balance reaches the player's coins and the play screen's counter.
    const auto& currencies = sdk::SDKConfig::Instance().currencyConfig;
    ASSERT_GE(currencies.size(), 2u);
    const bool silver = paid.userCoin->sysCode == currencies[0].sysCode;
    ASSERT_TRUE(silver || paid.userCoin->sysCode == currencies[1].sysCode) << paid.userCoin->sysCode;
    const float balance = float(paid.userCoin->coin);
    EXPECT_FLOAT_EQ(silver ? PlayerData::I().SilverCoin() : PlayerData::I().GoldCoin(), balance);
    EXPECT_EQ(silver ? getCoin : getGoldCoin, 1) << "the rise raises the coin event";
    EXPECT_EQ(silver ? getGoldCoin : getCoin, 0);
    Step(100);  // the count-up runs 1.5 s
    engine::ui::Text* counter = silver ? game()->mSilverCoinNum : game()->mGoldCoinNum;
    EXPECT_EQ(counter->text(), SinOSManager::Instance().GetCurrencyString(balance));

    // Closed, the level is cleared with the all-clear item; its end takes the boxes away.
    // "No thanks" shows only for a prize that can be doubled; otherwise the claim closes it.
    if (settlement->closeBtn->gameObject()->activeInHierarchy())
        TapWidget(settlement->closeBtn->gameObject());
    else
        TapWidget(settlement->getBtn->gameObject());
    ASSERT_TRUE(NetStepUntil([&] { return ShownView(SceneType::Settlement) == nullptr; }));
    EXPECT_EQ(ShownView(SceneType::PopupBox), nullptr);
    ASSERT_NE(ShownView(SceneType::BubbleBox), nullptr) << "the bubble box waits on the board";
    const bool floatShown = ShownView(SceneType::FloatBox) != nullptr;
    ASSERT_TRUE(NetStepUntil([] { return GameManager::I->canHit; }));
    TapButton(game()->btnAll);
    ASSERT_TRUE(game()->bubbles.empty());
    ASSERT_TRUE(NetStepUntil(
        [] {
            return (UIWin::Instance() && UIWin::Instance()->gameObject()->activeInHierarchy()) ||
                   (UIRevival::Instance() && UIRevival::Instance()->gameObject()->activeInHierarchy());
        },
        60 * 20));
    Step(5);
    EXPECT_EQ(ShownView(SceneType::BubbleBox), nullptr);
    EXPECT_EQ(ShownView(SceneType::FloatBox), nullptr) << "float box still shown before: " << floatShown;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAdvertisement, PopRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AdvertisementFirst" : "NoAdvertisement";
                         });

}  // namespace
