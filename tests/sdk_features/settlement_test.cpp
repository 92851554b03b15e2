// The settlement against the sandbox server: a paid prize shown with the reply's balance, the
// doubling by a rewarded advertisement, an advertisement closed without reward, the server's
// "202104" refusal, and the one-press close of a prize that cannot be doubled, with and without
// an interstitial.
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_features/feature_fixture.h"
#include "tests/sdk_features/test_models.h"

namespace feature_test {
namespace {

using sdk::SceneType;
using sdk::SettlementModel;

// The popup box paying one known prize, so amounts can be checked.
std::string PopupPatch(int doubles, int interstitial) {
    nlohmann::json patch;
    // A merge patch replaces arrays whole, so this prize becomes the only one and the draw is
    // fixed. The extra pair of braces around it makes the list an array holding one object.
    patch["games"]["Openbox__popup"] = {
        {"interstitial", interstitial},
        {"prizes",
         {{{"id", "1"}, {"sysCode", "GOLD_COIN"}, {"amount", 0.05}, {"weight", 1}, {"doubles", doubles}}}}};
    return patch.dump();
}

class SettlementFlow : public FeatureTest {
protected:
    // ConfigPatch reads these two when Pay starts the server, so a derived fixture has to set them
    // before that call.
    int doubles = 1;
    int interstitial = 1;
    std::string ConfigPatch() const override { return PopupPatch(doubles, interstitial); }

    void SetUp() override {
        FeatureTest::SetUp();
        // The listener is in place before any payment, so it hears the balance of the first prize
        // as well as that of the doubling. Other coin codes are ignored.
        sdk::ScoreInfoSys::AddScoreSyncListener([this](const std::string& code, double amount) {
            if (code == "GOLD_COIN") heardBalance = amount;
        });
    }

    /// Pays a popup box through the finished request and waits for the settlement to start.
    sdk::LumoSettlementView* Pay() {
        StartServerAndLogin();
        TestBoxModel& model = TestBoxModel::Instance();
        // The model is a shared instance, so it is reset to the popup box before the payment is
        // requested.
        model.Reset(SceneType::PopupBox);
        bool paid = false;
        model.ReqFinished([&] { paid = true; }, [] { ADD_FAILURE() << "finished request failed"; });
        EXPECT_TRUE(FramesUntil([&] { return paid; }));
        Frames(2);  // the view starts and lays out
        // Null is returned when no settlement opened, and each caller asserts on it before
        // touching the view.
        engine::GameObject* go = sdk::SDKUIManager::Instance().GetView(SceneType::Settlement);
        return go ? go->GetComponent<sdk::LumoSettlementView>() : nullptr;
    }

    // A missing icon counts as hidden, so a null transform does not crash the check.
    bool Active(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
    bool ViewOpen() { return sdk::SDKUIManager::Instance().IsShow(SceneType::Settlement); }
    // Amounts are formatted by the shared currency formatter, so the tests compare whole texts
    // without spelling out the currency's format.
    std::string Money(double v) { return foundation::DoubleExtensions::ToCurrencyString(v, true); }

    // The start value cannot be mistaken for a real balance, so a listener that was not called
    // shows up in the comparison.
    double heardBalance = -1;
};

TEST_F(SettlementFlow, ADoubledPrizeShowsTheSumAndTheRepliedBalanceAndClosesWithoutInterstitial) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    // The optional parts are asserted first because the lines below read through them without
    // further checks.
    ASSERT_TRUE(SettlementModel::data && SettlementModel::data->award && SettlementModel::data->userCoin);
    // Both values are copied now, because the doubling changes the data they come from and the
    // later sums need the old ones.
    const double prize = SettlementModel::data->award->amount;
    const double paidBalance = SettlementModel::data->userCoin->coin;
    EXPECT_DOUBLE_EQ(prize, 0.05);
    EXPECT_EQ(SettlementModel::gameCode, sdk::GameCode::Openbox__popup);
    EXPECT_EQ(view->awardTxt->text(), Money(prize));
    EXPECT_EQ(view->balanceTxt->text(), Money(paidBalance));
    EXPECT_DOUBLE_EQ(heardBalance, paidBalance) << "the game hears the paid balance";
    EXPECT_TRUE(Active(view->playIcon));
    EXPECT_TRUE(Active(view->doubleIcon));
    EXPECT_TRUE(view->closeBtn->gameObject()->activeSelf());
    EXPECT_EQ(view->awardIcon->sprite(), sdk::SDKConfig::Instance().currencyConfig[1].Icon());
    // The report for the undoubled prize carries 0. After the doubling another one with 1 must
    // follow.
    EXPECT_TRUE(Logged(R"("is_double":"0")"));

    Tap(view->getBtn->gameObject());
    EXPECT_TRUE(Logged("广告播放调用-> adPlacement = PopupBox, adType = reward"));
    // The reward flag and the unlock are awaited together, since the view's texts and icons are
    // checked right after.
    ASSERT_TRUE(FramesUntil([&] { return SettlementModel::isGetDoubleAward && !view->isLockView; }));
    EXPECT_EQ(ServerRequests("/api/game/doubles"), 1);
    // The shown amount becomes 0.10 for a prize of 0.05, but the balance grows by 0.05 only, as
    // the first half was already paid.
    EXPECT_DOUBLE_EQ(SettlementModel::data->award->amount, 2 * prize) << "the amount is the sum of both";
    EXPECT_EQ(view->awardTxt->text(), Money(2 * prize));
    const double doubledBalance = SettlementModel::data->userCoin->coin;
    EXPECT_NEAR(doubledBalance, paidBalance + prize, 1e-9);
    EXPECT_EQ(view->balanceTxt->text(), Money(doubledBalance));
    EXPECT_DOUBLE_EQ(heardBalance, doubledBalance);
    EXPECT_FALSE(Active(view->playIcon));
    // With the prize doubled there is nothing left to decline, so the claim button is the one way
    // to close the view.
    EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Logged(R"("is_double":"1")"));
    // The doubling's own report, with its interval and the page it was paid on.
    EXPECT_TRUE(std::regex_search(
        LogText(),
        std::regex(
            R"(上报事件：sdk_double_reward, 属性：\{"interval":"[0-9]+\.[0-9]{2}","page_name":"popbox"\})")))
        << LogText();

    int closed = 0;
    // The callback counts into a local by reference. The count of exactly 1 catches a close that
    // is reported twice as well as one that is not reported.
    SettlementModel::closeCallback.Add([&] { ++closed; });
    Tap(view->getBtn->gameObject());
    EXPECT_FALSE(ViewOpen());
    EXPECT_EQ(closed, 1);
    // The config does ask for an interstitial here, as the fixture's default is 1, so its absence
    // is due to the doubling.
    EXPECT_FALSE(Logged("adType = Interstitial")) << "no interstitial after a doubling";
}

TEST_F(SettlementFlow, AnAdvertisementClosedWithoutRewardSendsNoRequest) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    Frames(120);  // past the button's click throttle
    // The setting is changed after the payment and before the tap, so it applies to this rewarded
    // advertisement.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);

    Tap(view->getBtn->gameObject());
    // The lock is checked in the frames of the tap itself, before the simulated load can finish.
    EXPECT_TRUE(view->isLockView);
    EXPECT_FALSE(view->getBtn->interactable()) << "the claim button waits while the advertisement loads";
    EXPECT_TRUE(sdk::SDKUIManager::Instance().IsShow(SceneType::AdLoad)) << "the ad loading cover is up";
    Frames(45);  // the simulated load
    // The screen is found by its object name, and the suffix is the one given to an instantiated
    // prefab.
    engine::GameObject* screen = engine::GameObject::Find("DesktopAdScreen(Clone)");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(SceneType::AdLoad)) << "loadShow hides the cover";
    Tap(Find(screen, "content/skip"));  // before the countdown ends: no reward
    Frames(2);

    EXPECT_EQ(engine::GameObject::Find("DesktopAdScreen(Clone)"), nullptr);
    EXPECT_FALSE(view->isLockView) << "the view unlocks";
    EXPECT_TRUE(view->getBtn->interactable());
    EXPECT_TRUE(ViewOpen());
    EXPECT_TRUE(view->closeBtn->gameObject()->activeSelf()) << "it keeps offering";
    // The one doubling is still unspent, so the player can press again and watch to the end.
    EXPECT_EQ(SettlementModel::data->award->doubles, 1);
    // Further frames pass before counting, so that a request sent late would be seen as well.
    Frames(10);
    EXPECT_EQ(ServerRequests("/api/game/doubles"), 0);
}

TEST_F(SettlementFlow, AnAdvertisementThatFailsToLoadSaysSoAndFreesTheButton) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    Frames(120);  // past the button's click throttle
    // The load fails at once with this setting, so two frames are enough for the lock to come off
    // and the toast to appear.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    Tap(view->getBtn->gameObject());
    Frames(2);
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->getBtn->interactable());
    ASSERT_NE(sdk::LumoToastView::Instance, nullptr);
    EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(),
              "The video isn't ready yet. Please try again later.");
    EXPECT_TRUE(ViewOpen()) << "the offer stays";
    EXPECT_EQ(ServerRequests("/api/game/doubles"), 0);
}

TEST_F(SettlementFlow, TheServersNoMoreDoublingRefusalEndsTheOffer) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    // The prize is doubled elsewhere first, so the view's doubling is refused.
    bool doubledElsewhere = false;
    // The request goes straight to the server, past the view, and uses up the single doubling this
    // prize has. The view knows nothing of it and still makes its offer.
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/doubles", R"({"data":{"gameCode":"Openbox__popup"}})",
        [&](const std::string&) { doubledElsewhere = true; },
        [](const std::string& t) { ADD_FAILURE() << t; }));
    ASSERT_TRUE(FramesUntil([&] { return doubledElsewhere; }));
    Frames(60);

    Tap(view->getBtn->gameObject());
    // The first of the two requests is the one sent above and the second is the view's own, which
    // the server refuses.
    ASSERT_TRUE(FramesUntil([&] { return ServerRequests("/api/game/doubles") == 2 && !view->isLockView; }));
    // The refusal clears the remaining doublings without setting the reward flag, which turns the
    // view into a plain settlement and leaves the amount as it was.
    EXPECT_EQ(SettlementModel::data->award->doubles, 0);
    EXPECT_FALSE(SettlementModel::isGetDoubleAward);
    EXPECT_EQ(view->awardTxt->text(), Money(0.05)) << "the amount stays";
    EXPECT_FALSE(Active(view->playIcon));
    EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());

    // Now plain: one press closes, through the interstitial the popup box asks for.
    Frames(60);
    Tap(view->getBtn->gameObject());
    EXPECT_TRUE(Logged("adType = Interstitial"));
    EXPECT_FALSE(ViewOpen());
}

// Pairs the box's interstitial setting with whether advertisements fail to load.
struct PlainCase {
    int interstitial;
    bool loadsFail;
};

class PlainSettlement : public SettlementFlow, public ::testing::WithParamInterface<PlainCase> {
protected:
    void SetUp() override {
        // The fields are set before the server starts, so its config pays a prize with no doubling
        // and the interstitial setting of the case.
        doubles = 0;
        interstitial = GetParam().interstitial;
        SettlementFlow::SetUp();
    }
};

TEST_P(PlainSettlement, APrizeThatCannotBeDoubledClosesInOnePress) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Active(view->playIcon));
    EXPECT_FALSE(Active(view->doubleIcon));
    EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());
    // A failed load must not hold the player back, so the expectations on closing are the same in
    // all three cases.
    if (GetParam().loadsFail) engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    int closed = 0;
    SettlementModel::closeCallback.Add([&] { ++closed; });

    Tap(view->getBtn->gameObject());
    EXPECT_FALSE(ViewOpen());
    EXPECT_EQ(closed, 1);
    // The request for the interstitial is logged when the box asks for one, even if the load then
    // fails, so this depends on the setting alone.
    EXPECT_EQ(Logged("adPlacement = PopupBox, adType = Interstitial"), GetParam().interstitial == 1);
    EXPECT_FALSE(Logged("adType = reward"));
    EXPECT_TRUE(Logged("reward_buttom_click"));
    EXPECT_TRUE(Logged(R"("is_double":"0")"));
    Frames(2);
    // The loading cover must not stay behind after the view has closed, whether the advertisement
    // was shown or failed.
    EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(SceneType::AdLoad));
    EXPECT_EQ(ServerRequests("/api/game/doubles"), 0);
}

// A failing load only matters when an interstitial is requested, so it is paired with the setting
// 1.
INSTANTIATE_TEST_SUITE_P(Interstitial, PlainSettlement,
                         ::testing::Values(PlainCase{0, false}, PlainCase{1, false}, PlainCase{1, true}));

TEST_F(SettlementFlow, NoThanksClosesThroughTheInterstitialAndReportsTheCancel) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    Tap(view->closeBtn->gameObject());  // clickable while still transparent
    EXPECT_FALSE(ViewOpen());
    // Declining is reported as a cancel with the page it happened on. It gives up the doubling, so
    // no request for one is sent.
    EXPECT_TRUE(Logged("buttom_click_cancel"));
    EXPECT_TRUE(Logged(R"("page_name":"popbox")"));
    EXPECT_TRUE(Logged("adType = Interstitial"));
    EXPECT_EQ(ServerRequests("/api/game/doubles"), 0);
}

TEST_F(SettlementFlow, TheBackKeyPassesOverAToastAndClosesTheSettlement) {
    sdk::LumoSettlementView* view = Pay();
    ASSERT_NE(view, nullptr);
    sdk::LumoToastView::ShowLimitTips();
    Frames(30);  // the toast is on screen above the settlement
    // The toast lies above the settlement but does not take the key. The true result comes from
    // the settlement, which closes on this first press.
    EXPECT_TRUE(sdk::CloseTopView());
    EXPECT_FALSE(ViewOpen()) << "the first press closes the settlement";
    EXPECT_NE(sdk::LumoToastView::Instance, nullptr) << "the toast stays to serve the next message";
}

TEST_F(SettlementFlow, ShowWithoutDataOnlyLogsAndADoublingWithoutSettlementCallsNobody) {
    // No data is passed here, which is different from empty data: the call logs its message and
    // opens nothing.
    SettlementModel::Show(std::nullopt, SceneType::PopupBox, nullptr);
    EXPECT_TRUE(Logged("postData is null"));
    EXPECT_FALSE(ViewOpen());
    int calls = 0;
    // Both callbacks raise the same counter, so 0 shows that neither success nor failure was
    // reported.
    SettlementModel::ReqDouble([&] { ++calls; }, [&](const std::string&) { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);

    // A scene without a game code keeps the previous settlement's code for a later doubling.
    SettlementModel::Show(sdk::HVDataCommon{}, SceneType::PopupBox, nullptr);
    // Empty but present data is accepted in both calls. The first sets the popup box's game code,
    // and the second has no code of its own to put in its place.
    SettlementModel::Show(sdk::HVDataCommon{}, SceneType::None, nullptr);
    EXPECT_EQ(SettlementModel::gameCode, sdk::GameCode::Openbox__popup);
}

}  // namespace
}  // namespace feature_test
