// The prize wheel against the sandbox server: opened through its entrance, spun until the round or
// the day ends, behind a rewarded advertisement when the server asks for one; the wheel lands on the
// prize the server names and the settlement pays it.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/turntable/lumo_turntable_item.h"
#include "sdk/features/turntable/lumo_turntable_pointer.h"
#include "sdk/features/turntable/lumo_turntable_view.h"
#include "sdk/features/turntable/turntable_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_entrance.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;
using sdk::TurntableModel;

// Eight prizes that all pay, in both coins.
const char* kPayingPrizes = R"([
    {"id": "11", "sysCode": "GOLD_COIN", "amount": 0.01, "weight": 1, "doubles": 1},
    {"id": "12", "sysCode": "SILVER_COIN", "amount": 100, "weight": 1, "doubles": 1},
    {"id": "13", "sysCode": "GOLD_COIN", "amount": 0.02, "weight": 1, "doubles": 1},
    {"id": "14", "sysCode": "SILVER_COIN", "amount": 300, "weight": 1, "doubles": 1},
    {"id": "15", "sysCode": "GOLD_COIN", "amount": 0.05, "weight": 1, "doubles": 1},
    {"id": "16", "sysCode": "SILVER_COIN", "amount": 50, "weight": 1, "doubles": 1},
    {"id": "17", "sysCode": "GOLD_COIN", "amount": 0.10, "weight": 1, "doubles": 0},
    {"id": "18", "sysCode": "GOLD_COIN", "amount": 1.00, "weight": 1, "doubles": 0}])";

// Shared fixture for the wheel. Variants change the fields in their constructors, and the helpers
// open the view through a real entrance button instead of calling the registry.
class TurntableTest : public BoxesTest {
protected:
    int video = 0, levelMax = 20, perRound = 2;
    // Kept as JSON text so that a variant can swap the whole list in one assignment. It is parsed
    // in ServerPatch(), so it must be valid JSON.
    std::string prizes = kPayingPrizes;
    std::string ServerPatch() const override {
        nlohmann::json game = {{"video", video},
                               {"levelMax", levelMax},
                               {"levelMaxPerRound", perRound},
                               {"interstitial", 0},
                               {"prizes", nlohmann::json::parse(prizes)}};
        return nlohmann::json{{"games", {{"LuckyWheel", game}}}}.dump();
    }

    // A play-screen entrance button for the wheel, as the game's prefab carries one.
    engine::GameObject* MakeEntrance() {
        // The entrance gets its own canvas, since the test has no game screen to hold it. It needs
        // an image, a button and a size so that Tap() has something to hit.
        engine::GameObject* canvas = engine::GameObject::Create("EntranceCanvas", nullptr, true);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("WheelEntrance", canvas->transform(), true);
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<engine::ui::Button>();
        go->rectTransform()->sizeDelta = {124, 124};
        // The scene type is set before the next step runs, so the entrance already knows its
        // feature when it decides whether to show itself.
        go->AddComponent<sdk::LumoEntrance>()->sceneType = SceneType::Turntable;
        return go;
    }

    // Pass false to open the wheel again in the same test: it keeps the session and taps the
    // entrance made the first time, so a call with true must have come before. Null means the view
    // did not appear.
    sdk::LumoTurntableView* Open(bool login = true) {
        if (login) {
            Login();
            entrance = MakeEntrance();
            // One step lets the entrance start up before its state is read.
            Step(1);
            EXPECT_TRUE(entrance->activeSelf()) << "the switch of the wheel is on";
        }
        Tap(entrance);
        EXPECT_TRUE(StepUntil([&] { return ShownView(SceneType::Turntable) != nullptr; })) << LogText();
        Step(40);  // the panel has scaled in
        engine::GameObject* view = ShownView(SceneType::Turntable);
        return view ? view->GetComponent<sdk::LumoTurntableView>() : nullptr;
    }

    // Finds the pointer by its path in the view's template. Null if that path or the component is
    // not there, so the caller checks it.
    sdk::LumoTurntablePointer* PointerOf(sdk::LumoTurntableView* v) {
        engine::Transform* t = v->transform()->Find("content/wheelRoot/pointer");
        return t ? t->gameObject()->GetComponent<sdk::LumoTurntablePointer>() : nullptr;
    }

    // Returns as soon as the settlement is no longer shown, while it may still be fading and
    // catching taps. Tests that tap again afterwards step on first.
    void CloseSettlement() {
        engine::GameObject* s = ShownView(SceneType::Settlement);
        ASSERT_NE(s, nullptr);
        s->GetComponent<sdk::LumoSettlementView>()->NoThanks();
        ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) == nullptr; }));
    }

    // The wheel's angle within one turn, in [0, 360).
    static float Turned(const sdk::LumoTurntableView* v) {
        // fmod keeps the sign of its first argument: 725 gives 5, but -90 stays -90 and needs a
        // full turn added to become 270.
        float a = std::fmod(v->itemParent->localRotation(), 360.0f);
        return a < 0 ? a + 360 : a;
    }

    // Null until the first Open(); later openings in the same test reuse it.
    engine::GameObject* entrance = nullptr;
};

TEST_F(TurntableTest, EachSpinLandsOnTheServersPrizePaysItAndTheViewClosesAfterTheRound) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    // Turns false when the view is destroyed, so the closing can be checked at the end without
    // reading through a dead pointer.
    engine::Ref<sdk::LumoTurntableView> alive(view);
    ASSERT_EQ(view->items.size(), 8u);
    EXPECT_FALSE(view->videoObj->activeSelf());
    EXPECT_EQ(view->currentText->text(), "Free spins:0/2");
    EXPECT_FALSE(view->tipsText->gameObject()->activeSelf());
    // Slices must follow the order of the configured prizes, because the winning prize is found as
    // an index and that index picks the slice.
    for (size_t i = 0; i < view->items.size(); ++i) {
        EXPECT_EQ(view->items[i]->data.id, TurntableModel::Instance().config.awards[i].id);
        EXPECT_EQ(view->items[i]->awardText->transform()->parent(), view->textParent)
            << "labels draw above every slice";
    }
    sdk::LumoTurntablePointer* pointer = PointerOf(view);
    ASSERT_NE(pointer, nullptr);

    // The second spin starts from wherever the first one left the wheel, so the landing check also
    // covers a start angle other than zero.
    for (int spin = 1; spin <= 2; ++spin) {
        SCOPED_TRACE(spin);
        Tap(view->playBtn->gameObject());
        EXPECT_TRUE(view->isLockView);
        EXPECT_FALSE(view->playBtn->interactable()) << "held off until the answer";
        Tap(view->playBtn->gameObject());  // a double tap
        // Calling Spin() directly goes round the disabled button, so the view's own lock has to
        // refuse it.
        view->Spin();
        ASSERT_TRUE(StepUntil([&] { return view->Spinning(); })) << LogText();
        // The count must equal the number of the spin; the extra tap and the direct call above
        // would otherwise push it higher.
        EXPECT_EQ(FinishedCodes().size(), size_t(spin)) << "one request per spin";
        const int k = TurntableModel::Instance().WonSlice();
        // Checked before it is used as an index: -1 stands for a prize on no slice and would turn
        // into a huge size_t.
        ASSERT_GE(k, 0);
        // Copied now, because on the second spin the view may already be closing when the paid
        // prize is compared.
        const std::string wonId = view->items[size_t(k)]->data.id;
        EXPECT_EQ(view->currentText->text(), "Free spins:" + std::to_string(spin - 1) + "/2")
            << "the counter moves once the prize is paid";
        // A close during the turn must be ignored, or the player would lose sight of the result.
        view->Close();
        EXPECT_TRUE(alive) << "no closing while the wheel turns";

        const int ticksBefore = pointer->ticks;
        StepSeconds(sdk::LumoTurntableView::kTurnTime + 0.1);
        EXPECT_FALSE(view->Spinning());
        // Eight slices are 45 degrees each. For slice 3 the wheel must rest at 225, since 225 + 45
        // * 3 = 360, which is a whole turn; for slice 0 it rests at 0.
        EXPECT_NEAR(std::fmod(Turned(view) + 45.0f * float(k), 360.0f), 0, 0.01f)
            << "slice " << k << " stops where slice 0 started, under the pointer";
        // More than 8 ticks is more than one for each slice, so the pointer has to react all along
        // the turn and not just at the end.
        EXPECT_GT(pointer->ticks - ticksBefore, 8) << "the pegs tick the pointer as they pass";
        EXPECT_EQ(ShownView(SceneType::Settlement), nullptr) << "the pay waits 1 s";
        // The limit of 90 leaves room for the one-second wait but would catch a settlement that
        // comes much later.
        ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 90)) << LogText();
        const sdk::HVDataCommon& paid = *sdk::SettlementModel::data;
        ASSERT_TRUE(paid.award && paid.userCoin);
        EXPECT_EQ(paid.award->id, wonId);
        EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::Turntable);
        ASSERT_FALSE(balances.empty());
        // The announced balance must be the total from the server's answer, with its coin code.
        EXPECT_EQ(balances.back(), std::make_pair(paid.userCoin->sysCode, paid.userCoin->coin));
        // Only after the first spin is the view still in use. The second one ends the round, so
        // nothing reads the view after it and the settlement is left open.
        if (spin == 1) {
            EXPECT_EQ(view->currentText->text(), "Free spins:1/2");
            EXPECT_TRUE(view->playBtn->interactable());
            CloseSettlement();
            Step(60);  // the settlement fades out and takes the taps meanwhile
        }
    }
    Step(2);
    EXPECT_FALSE(alive) << "the round's last spin closes the view";
    // Two plays on the server for two spins: the refused attempts in each pass were not booked
    // either.
    EXPECT_EQ(ServerPlaysToday("LuckyWheel"), 2);
    EXPECT_TRUE(Logged("page_quit_click"));
    const std::vector<std::string> clips = PlayedClips();
    for (const char* clip : {"GameEnsure", "GameWheel", "GameAward"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), std::string("Sounds/SDK/") + clip), clips.end())
            << clip;
}

// One spin left today, three offered per round.
class TurntableLimitTest : public TurntableTest {
protected:
    // Fewer spins are left today than a round offers, so the round has to shrink from 3 to 1.
    TurntableLimitTest() {
        levelMax = 1;
        perRound = 3;
    }
};

TEST_F(TurntableLimitTest, PlaysUntilTheDailyLimitThenSaysComeBackTomorrow) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->levelMaxPerRound, 1) << "one spin is left today";
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 600)) << LogText();
    Step(2);
    // The single spin was the whole round, so the view has closed itself and the settlement is
    // left to be dismissed.
    EXPECT_EQ(ShownView(SceneType::Turntable), nullptr);
    CloseSettlement();
    Step(60);  // the settlement fades out

    // The old pointer is dead by now and is replaced by the view of the second opening, made
    // without a new login.
    view = Open(false);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->tipsText->gameObject()->activeSelf());
    EXPECT_EQ(view->tipsText->text(), "No spins left today. Come back tomorrow!");
    EXPECT_EQ(view->currentText->text(), "Free spins:0/0");
    Tap(view->playBtn->gameObject());
    Step(5);
    // Must exist before its text is read on the next line.
    ASSERT_NE(sdk::LumoToastView::Instance, nullptr);
    EXPECT_EQ(sdk::LumoToastView::Instance->contentText->text(), "The number has been used up")
        << "the limit toast";
    EXPECT_FALSE(view->isLockView);
    // The one finished request belongs to the first opening; a tap at the limit gives a toast and
    // asks the server for nothing.
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_NE(ShownView(SceneType::Turntable), nullptr) << "the view stays open";
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::Turntable), nullptr);
}

class TurntableAdTest : public TurntableTest {
protected:
    // A video value of 1 puts an advertisement in front of each spin and makes the view show its
    // video mark.
    TurntableAdTest() { video = 1; }
    // Looks the screen up anew on each call and gives null when none is showing, so no pointer is
    // kept past its closing.
    sdk::DesktopAdScreen* AdScreen() {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(TurntableAdTest, TheWheelSpinsOnlyAfterARewardedAdvertisement) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->videoObj->activeSelf());

    // Advertisements fail to load: nothing is asked, the button works again.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    Tap(view->playBtn->gameObject());
    Step(5);
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->playBtn->interactable());
    // The stored switch would otherwise make the next two advertisements fail as well.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 0);

    // Closed before its end: no reward, no spin.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    // Loading is over but just half a second has been watched, too little for the reward; 5.5 s is
    // enough in the last part below.
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 0.5);
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    // Leaves time for a request or a turn that should not have begun to show up before the two
    // checks.
    Step(30);
    EXPECT_TRUE(FinishedCodes().empty());
    EXPECT_FALSE(view->Spinning());

    // Watched to the end: the spin is asked for and the wheel turns.
    Step(1);
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 5.5);
    ASSERT_NE(AdScreen(), nullptr);
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil([&] { return view->Spinning(); })) << LogText();
    // A single request for three taps: the failed load and the early close never got as far as the
    // server.
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"LuckyWheel"}));
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 600)) << LogText();
}

TEST_F(TurntableTest, ARefusedSpinUnlocksTheViewAndTurnsNothing) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    // The header is static state shared with the other tests, so the old value is kept and put
    // back once the refusal has been handled.
    const auto keep = sdk::FrameConst::AdHeader;
    sdk::FrameConst::AdHeader = "not-a-real-token";
    const float before = view->itemParent->localRotation();
    Tap(view->playBtn->gameObject());
    // Refused requests are counted as finished too, so this proves the spin was sent and turned
    // down, not held back in the client.
    ASSERT_TRUE(StepUntil([&] { return FinishedCodes().size() == 1; }, 400));
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    sdk::FrameConst::AdHeader = keep;
    Step(30);
    EXPECT_TRUE(view->playBtn->interactable());
    EXPECT_FALSE(view->Spinning());
    // An exact comparison is right here, since a wheel that never began to turn keeps the very
    // same angle.
    EXPECT_EQ(view->itemParent->localRotation(), before);
    EXPECT_EQ(view->playTimes, 0);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    EXPECT_EQ(ServerPlaysToday("LuckyWheel"), 0);
}

TEST_F(TurntableTest, APrizeThatIsOnNoSliceIsLoggedAndTheViewStaysUsable) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    // Renames the prizes on the client alone. The server still answers with an id such as 11,
    // while the list now holds gone-11, so the lookup finds no slice.
    for (sdk::HVAward& a : TurntableModel::Instance().config.awards) a.id = "gone-" + a.id;
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return Logged("not find awardid->"); }, 400)) << LogText();
    Step(2);
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->playBtn->interactable());
    EXPECT_FALSE(view->Spinning());
    // Without a slice there is nothing to land on, so neither the turn nor the settlement follows,
    // but the lock must still be released.
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    // The spin was booked on the server, so its new total has to be passed on even though the view
    // could not show the prize.
    const sdk::HVUserCoin coin = *TurntableModel::Instance().commonData.userCoin;
    ASSERT_FALSE(balances.empty());
    EXPECT_EQ(balances.back(), std::make_pair(coin.sysCode, coin.coin)) << "the server's balance shows";
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::Turntable), nullptr);
}

TEST_F(TurntableTest, ASpinAnsweredAfterTheViewClosedPaysOnce) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(view->playBtn->gameObject());
    // The view must disappear between asking and answering. Destroying it before the request is
    // under way would not test that case.
    ASSERT_TRUE(StepUntil([&] { return engine::net::HttpClient::Shared().InFlight() > 0; }, 400));
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Turntable);  // gone while the request flies
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    // Dismissed first, so that a second settlement for the same prize would be noticed after the
    // steps below.
    CloseSettlement();
    Step(60);
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_EQ(ServerPlaysToday("LuckyWheel"), 1);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr) << "the prize is shown once";
}

TEST_F(TurntableTest, AViewTakenAwayMidSpinShowsThePrizeAtOnceAndOnlyOnce) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return view->Spinning(); })) << LogText();
    StepSeconds(1);
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Turntable);
    // The small limit of 10 shows that the prize comes up straight away and does not wait for the
    // rest of the turn or the one-second pause.
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 10)) << LogText();
    CloseSettlement();
    // Long enough for leftover work of the interrupted spin to open a second settlement, if there
    // were any.
    StepSeconds(5);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr) << "the prize is shown once";
    EXPECT_EQ(FinishedCodes().size(), 1u);
}

class TurntableZeroPrizeTest : public TurntableTest {
protected:
    TurntableZeroPrizeTest() {
        // Both prizes are worth 0, so the outcome is the same whichever is drawn. Two entries also
        // try a wheel with far fewer slices than eight.
        prizes = R"([{"id": "1", "sysCode": "GOLD_COIN", "amount": 0, "weight": 1, "doubles": 0},
                     {"id": "2", "sysCode": "GOLD_COIN", "amount": 0, "weight": 1, "doubles": 0}])";
    }
};

TEST_F(TurntableZeroPrizeTest, APrizeOfNothingSpinsAndCountsWithoutFlashOrSettlement) {
    sdk::LumoTurntableView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->items.size(), 2u);
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return view->Spinning(); })) << LogText();
    const int k = TurntableModel::Instance().WonSlice();
    StepSeconds(sdk::LumoTurntableView::kTurnTime + 0.1);
    // Read just after the stop, when a paying prize would be flashing, and compared with the
    // slice's own resting colour.
    EXPECT_EQ(view->items[size_t(k)]->bgImage->color, view->items[size_t(k)]->RestColor()) << "no flash";
    // Goes past the one-second pause before a payment, so a settlement would be up by now if one
    // were coming.
    StepSeconds(1.1);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    // A spin that wins nothing still counts against the round.
    EXPECT_EQ(view->playTimes, 1);
    EXPECT_EQ(view->currentText->text(), "Free spins:1/2");
    EXPECT_FALSE(view->isLockView);
}

class TurntableEmptyWheelTest : public TurntableTest {
protected:
    TurntableEmptyWheelTest() { prizes = "[]"; }
};

TEST_F(TurntableEmptyWheelTest, AWheelWithoutPrizesIsNotShown) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    // Opening succeeds as a call; the empty list is found once the start data arrives and is
    // reported through the listener.
    ASSERT_TRUE(sdk::FeatureRegistry::Open(SceneType::Turntable, listener));
    ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty(); })) << LogText();
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_NE(listener->calls[0].find("no prizes on the wheel"), std::string::npos) << listener->calls[0];
    EXPECT_EQ(ShownView(SceneType::Turntable), nullptr);
    // The loading screen must go as well, or it would keep covering the game after the failure.
    EXPECT_EQ(ShownView(SceneType::Loading), nullptr);
}

TEST_F(TurntableTest, SlicesNarrowTheirIconsBeyondSixAndAlternateTheirColours) {
    Login();
    // The slice is put together by hand instead of from the template, so its image, container,
    // icon and text must all be assigned before Layout() uses them.
    engine::GameObject* go = engine::GameObject::Create("slice", nullptr, true);
    auto* item = go->AddComponent<sdk::LumoTurntableItem>();
    item->bgImage =
        engine::GameObject::Create("bg", go->transform(), true)->AddComponent<engine::ui::Image>();
    engine::GameObject* container = engine::GameObject::Create("container", go->transform(), true);
    // Icon and amount hang under one container, so turning that container moves both together.
    item->containerTrans = container->transform();
    item->iconImage =
        engine::GameObject::Create("icon", container->transform(), true)->AddComponent<engine::ui::Image>();
    item->awardText =
        engine::GameObject::Create("amount", container->transform(), true)->AddComponent<engine::ui::Text>();
    struct Case {
        int slices, index;
        float rotation, iconScale;
        bool odd;
    } cases[] = {
        // Up to six slices the icons keep their size; narrower slices scale them by angle / 60.
        {6, 1, 90, 1, true},      {8, 0, 22.5f, 0.75f, false}, {8, 3, 157.5f, 0.75f, true},
        {12, 0, 15, 0.5f, false}, {12, 5, 165, 0.5f, true},
    };
    // The slice is turned by angle * index + angle / 2. Eight slices and index 3 give 45 * 3 +
    // 22.5 = 157.5, with icons at 45 / 60 = 0.75; twelve slices and index 5 give 150 + 15 = 165
    // and 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slices * 100 + c.index);
        // The same slice serves all cases, so both scales go back to 1 to keep one case from
        // influencing the next.
        item->iconImage->transform()->SetLocalScale(1.0f);
        item->awardText->transform()->SetLocalScale(1.0f);
        const float angle = 360.0f / float(c.slices);
        item->Layout(angle, c.index, {.id = "1", .sysCode = "GOLD_COIN", .amount = 0.5});
        EXPECT_FLOAT_EQ(item->bgImage->fillAmount, 1.0f / float(c.slices));
        EXPECT_FLOAT_EQ(go->transform()->localRotation(), c.rotation);
        // The container turns back by half a slice: for eight slices and index 3, 157.5 - 22.5 =
        // 135, which is 45 * 3.
        EXPECT_FLOAT_EQ(item->containerTrans->localRotation(), -angle / 2);
        EXPECT_FLOAT_EQ(item->iconImage->transform()->localScale().x, c.iconScale);
        EXPECT_FLOAT_EQ(item->awardText->transform()->localScale().x, c.iconScale);
        EXPECT_EQ(item->bgImage->color, c.odd ? item->yColor : item->xColor);
        EXPECT_EQ(item->awardText->color, c.odd ? item->yTextColor : item->xTextColor);
        EXPECT_EQ(item->awardText->text(), foundation::DoubleExtensions::ToCurrencyString(0.5, true));
    }
    // The winning flash: the prize colour, then back to the slice's own.
    item->AwardEffect();
    // The last case laid out was an odd slice, which is why the colour expected after the flash is
    // yColor.
    EXPECT_EQ(item->bgImage->color, item->rewardColor);
    StepSeconds(1.1);
    EXPECT_EQ(item->bgImage->color, item->yColor);
}

TEST(TurntablePrize, WhatAWheelCanShowAndPay) {
    sdk::SDKConfig::Reload();
    // Being fit to show and being paid are separate questions: an amount of 0 may sit on the wheel
    // but pays nothing, while a negative amount or an unknown currency fails both.
    struct Case {
        sdk::HVAward award;
        std::string problem;  // a part of the answer; empty: usable
        bool pays;
    } cases[] = {
        {{.id = "1", .sysCode = "GOLD_COIN", .amount = 0.03}, "", true},
        {{.id = "1", .sysCode = "SILVER_COIN", .amount = 100}, "", true},
        {{.id = "1", .sysCode = "GOLD_COIN", .amount = 0}, "", false},
        {{.id = "1", .sysCode = "GOLD_COIN", .amount = -1}, "below 0", false},
        {{.id = "1", .sysCode = "RUBY", .amount = 5}, "unknown currency \"RUBY\"", false},
    };
    // A model of its own, not the shared instance, so nothing has to be reset afterwards.
    TurntableModel model;
    model.config.awards = {{.id = "1", .sysCode = "GOLD_COIN", .amount = 1}};
    for (const Case& c : cases) {
        const std::string got = sdk::WheelPrizeProblem(c.award);
        if (c.problem.empty())
            EXPECT_EQ(got, "");
        else
            EXPECT_NE(got.find(c.problem), std::string::npos) << got;
        model.commonData.award = c.award;
        EXPECT_EQ(model.PaysPrize(), c.pays) << c.award.sysCode << " " << c.award.amount;
        // The slice is found by id alone: each case has id 1, so the answer is 0 even for prizes
        // that do not pay.
        EXPECT_EQ(model.WonSlice(), 0);
    }
    // The wheel holds just id 1, so id 2 is on no slice and the answer is -1, which callers must
    // check before using it as an index.
    model.commonData.award->id = "2";
    EXPECT_EQ(model.WonSlice(), -1);
}

}  // namespace
}  // namespace boxes_test
