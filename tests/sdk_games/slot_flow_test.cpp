// The slot machine against the sandbox server: opened through the feature registry, played with its
// button until the round or the day ends, behind a rewarded advertisement when the server asks for
// one; the reels stop on the prize the server paid, or on a losing line.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/ui/text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/slot/lumo_slot_view.h"
#include "sdk/features/slot/scroll_machine.h"
#include "sdk/features/slot/slot_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_log.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

// Six prizes; `winner` (1-based) is the only one drawn, 0 draws the zero prize 6.
std::string Prizes(int winner) {
    // Amounts are stored from index 0 and ids from 1, so id 3 takes amounts[2], the 200 in
    // SILVER_COIN, and id 6 takes the final 0. With winner 2 the weights are 0, 1, 0, 0, 0, 0.
    // Winner 0 matches no id, so the weight goes to id 6 instead; without that case the weights
    // would all be 0.
    nlohmann::json prizes = nlohmann::json::array();
    const double amounts[] = {0.01, 0.02, 200, 0.05, 0.2, 0};
    for (int i = 1; i <= 6; ++i)
        prizes.push_back({{"id", std::to_string(i)},
                          {"sysCode", i == 3 ? "SILVER_COIN" : "GOLD_COIN"},
                          {"amount", amounts[i - 1]},
                          {"weight", (winner == 0 ? i == 6 : i == winner) ? 1 : 0},
                          {"doubles", 0}});
    return prizes.dump();
}

// Shared fixture for the slot tests. Variants either set the fields below in their constructors or
// replace ServerPatch(), and the helpers drive the view the same way whichever settings were sent.
class SlotTest : public BoxesTest {
protected:
    // The defaults ask for no advertisement, leave 20 plays a day and 2 in one opening, and make
    // prize 2 the certain win. The labels such as "Free spins:0/2" in the tests depend on these
    // values.
    int video = 0, levelMax = 20, perRound = 2, winner = 2;
    // The text is joined by hand: the numbers go in unquoted and Prizes() already returns JSON, so
    // it must not be quoted either. The three closing braces end Slot, games and the whole object.
    std::string ServerPatch() const override {
        return R"({"games": {"Slot": {"video": )" + std::to_string(video) + R"(, "levelMax": )" +
               std::to_string(levelMax) + R"(, "levelMaxPerRound": )" + std::to_string(perRound) +
               R"(, "interstitial": 0, "prizes": )" + Prizes(winner) + "}}}";
    }

    // Logs in first, so call it once in a test. The checks are EXPECT because an ASSERT cannot
    // return from a function with a result; a failed opening therefore comes back as null, and
    // callers must test the pointer before using it.
    sdk::LumoSlotView* Open(sdk::ListenerPtr listener = nullptr) {
        Login();
        EXPECT_TRUE(sdk::FeatureRegistry::Open(SceneType::Slot, std::move(listener)));
        EXPECT_TRUE(StepUntil([&] { return ShownView(SceneType::Slot) != nullptr; })) << LogText();
        Step(40);  // the panel has scaled in
        engine::GameObject* view = ShownView(SceneType::Slot);
        return view ? view->GetComponent<sdk::LumoSlotView>() : nullptr;
    }

    // The prize ids in the window's centre of reels 1, 2, 3.
    std::vector<std::string> Line(sdk::LumoSlotView* v) {
        // A reel without a centre item adds "-" instead of being skipped, so the result has three
        // entries and a comparison fails readably rather than through a null pointer.
        std::vector<std::string> ids;
        for (sdk::ScrollMachine* reel : {v->match1, v->match2, v->match3}) {
            sdk::MachineItem* item = reel->CentreItem();
            ids.push_back(item ? item->data.id : "-");
            if (item) {
                // Having the right symbol is not enough: it must also rest on the centre line,
                // within 0.05, so a reel that ends between two symbols is caught.
                EXPECT_NEAR(item->transform()->localPosition().y, 0, 0.05) << "reel " << reel->curIndex;
            }
        }
        return ids;
    }

    // Presses play and steps until reel 3 has stopped (the view unlocks a second later).
    void PlayOnce(sdk::LumoSlotView* v) {
        // A failed ASSERT in this helper leaves the helper and not the calling test, so the
        // caller's next checks still run.
        Tap(v->playBtn->gameObject());
        // Reel 3 is idle until the answer has come and its delay has passed. Waiting for it to
        // start first is needed, since a wait for "not scrolling" alone would succeed straight
        // after the tap.
        ASSERT_TRUE(StepUntil([&] { return v->match3->scrolling(); })) << LogText();
        ASSERT_TRUE(StepUntil([&] { return !v->match3->scrolling(); }, 600)) << LogText();
        // The lock has to outlast the last reel; otherwise another play could begin before this
        // one's result is dealt with.
        EXPECT_TRUE(v->isLockView);
    }

    void CloseSettlement() {
        // The settlement must already be on screen. Callers wait for it first, because it comes
        // some time after the reels have stopped.
        engine::GameObject* s = ShownView(SceneType::Settlement);
        ASSERT_NE(s, nullptr);
        s->GetComponent<sdk::LumoSettlementView>()->NoThanks();
        ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) == nullptr; }));
        StepSeconds(1);  // its panel has faded out
    }

    // Found by name on each call, and null while no advertisement is up. Tests call it again after
    // stepping rather than keep a pointer to a screen that may have gone.
    sdk::DesktopAdScreen* AdScreen() {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(SlotTest, AWinStopsTheReelsInTurnOnThePaidPrizeAndTheViewClosesAfterTheRound) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    // The raw pointer cannot tell whether the view still exists. This reference turns false when
    // the view is destroyed, which is how the end of the test sees the closing without touching
    // the view.
    engine::Ref<sdk::LumoSlotView> alive(view);
    EXPECT_EQ(view->currentText->text(), "Free spins:0/2");
    EXPECT_FALSE(view->videoObj->activeSelf());
    EXPECT_FALSE(view->tipsText->gameObject()->activeSelf());
    // Symbols lie on the reel in prize order, so index 1 is the prize with id 2. It is in the
    // centre before any play, and it is also the prize this fixture draws.
    ASSERT_EQ(view->match1->machineItemList.size(), 6u);
    EXPECT_EQ(view->match1->machineItemList[1]->transform()->localPosition().y, 0)
        << "symbol 1 in the centre";

    // A double tap sends one request; the button stays off until the play has ended.
    Tap(view->playBtn->gameObject());
    // The second tap goes through the button, while the direct Play() goes round it. Both must be
    // ignored, so the view's own lock matters as well as the disabled button.
    Tap(view->playBtn->gameObject());
    view->Play();
    EXPECT_TRUE(view->isLockView);
    EXPECT_FALSE(view->playBtn->interactable());
    ASSERT_TRUE(StepUntil([&] { return view->match1->scrolling(); })) << LogText();
    // Three attempts were made above, and exactly one request may have finished by the time reel 1
    // moves.
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Slot"}));
    // The check leaves open whether a waiting reel already reports itself as scrolling; what it
    // forbids is that its scroll time has begun to run.
    EXPECT_FALSE(view->match2->scrolling() && view->match2->curTime > 0) << "reel 2 waits 0.3 s";
    // 0.45 s falls between the two delays: past the 0.3 s of reel 2 and short of the 0.6 s of reel
    // 3, so one must have moved and the other not.
    StepSeconds(0.45);
    EXPECT_GT(view->match2->curTime, 0);
    EXPECT_EQ(view->match3->curTime, 0) << "reel 3 waits 0.6 s";
    // -1 means "not stopped yet", so each time is written once, at the first step that finds the
    // reel at rest.
    double stopped1 = -1, stopped3 = -1;
    // A curTime of 0 means reel 3 is still in its delay. Without that half of the condition the
    // loop could end before the reel had started.
    while (view->match3->scrolling() || view->match3->curTime == 0) {
        // Single steps keep the two recorded times exact to one step, which the 0.05 s tolerance
        // below relies on.
        Step(1);
        if (stopped1 < 0 && !view->match1->scrolling()) stopped1 = sdk::ViewModelBase::Now();
        if (stopped3 < 0 && !view->match3->scrolling() && view->match3->curTime > 0)
            stopped3 = sdk::ViewModelBase::Now();
        // A reel 3 still running after 10 s of scroll time fails the test here instead of keeping
        // the loop going.
        ASSERT_LT(view->match3->curTime, 10) << "reel 3 stops";
    }
    // The stops are as far apart as the starts, 0.6 s between reels 1 and 3, so the scrolls must
    // last equally long although each reel has its own delay.
    EXPECT_NEAR(stopped3 - stopped1, 0.6, 0.05) << "the reels stop one after the other";
    EXPECT_EQ(Line(view), (std::vector<std::string>{"2", "2", "2"}));
    EXPECT_TRUE(view->isLockView) << "a second passes before the prize";
    EXPECT_TRUE(view->winObj->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->playBtn->interactable());
    const sdk::HVDataCommon& paid = *sdk::SettlementModel::data;
    // Both parts are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(paid.award && paid.userCoin);
    EXPECT_EQ(paid.award->id, "2");
    EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::Slot);
    ASSERT_FALSE(balances.empty());
    // The last balance announced must be the one in the server's answer, coin code and total
    // alike, not a sum worked out by the client.
    EXPECT_EQ(balances.back(), std::make_pair(paid.userCoin->sysCode, paid.userCoin->coin));
    EXPECT_EQ(view->currentText->text(), "Free spins:1/2");
    CloseSettlement();

    // The second play is the last of the round: it starts from where the reels stopped.
    PlayOnce(view);
    EXPECT_EQ(Line(view), (std::vector<std::string>{"2", "2", "2"}));
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    Step(2);
    // The second play reaches perRound, which is 2, so the view is gone even though the settlement
    // is still open. From here on the raw view pointer must not be used.
    EXPECT_FALSE(alive) << "the view closes after the plays of this opening";
    // The server's own count is compared as well as the client's finished requests, so a play
    // booked twice behind one request would show.
    EXPECT_EQ(ServerPlaysToday("Slot"), 2);
    EXPECT_EQ(FinishedCodes().size(), 2u);
    EXPECT_TRUE(Logged("page_quit_click"));
    const std::vector<std::string> clips = PlayedClips();
    for (const char* clip : {"GameEnsure", "GameSlotStop", "GameAward"})
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const std::string& c) {
            return c.find(clip) != std::string::npos;
        })) << clip;
}

class SlotLossTest : public SlotTest {
protected:
    // Winner 0 puts the only weight on prize 6, whose amount is 0: the server answers properly,
    // but there is nothing to pay.
    SlotLossTest() { winner = 0; }
};

TEST_F(SlotLossTest, AZeroPrizeStopsOnALosingLineAndPaysNothing) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    PlayOnce(view);
    const std::vector<std::string> line = Line(view);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0], line[1]);
    // With six symbols the first two reels show an id from 1 to 5 and reel 3 the one after it. If
    // they show 5, then 5 % 6 + 1 = 6; if they show 1, reel 3 shows 2. Stopping at 5 leaves a next
    // symbol without wrapping.
    const int a = std::stoi(line[0]);
    EXPECT_LE(a, 5) << "a is drawn from 0 .. n - 2";
    EXPECT_EQ(line[2], std::to_string(a % 6 + 1)) << "reel 3 shows the next symbol";
    EXPECT_FALSE(view->winObj->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    // A few more steps after the unlock give a wrongly opened settlement time to appear before its
    // absence is checked.
    Step(5);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    // A losing play still uses up one of the round's plays, on the label and on the server.
    EXPECT_EQ(view->currentText->text(), "Free spins:1/2");
    EXPECT_EQ(ServerPlaysToday("Slot"), 1);
}

// One play left today, three offered per round.
class SlotLimitTest : public SlotTest {
protected:
    // The daily rest is smaller than the round, so the view must take the lower of the two: 1
    // play, not 3.
    SlotLimitTest() {
        levelMax = 1;
        perRound = 3;
    }
};

TEST_F(SlotLimitTest, PlaysUntilTheDailyLimitThenShowsTheLimit) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->levelMaxPerRound, 1) << "one play is left today";
    PlayOnce(view);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    Step(2);
    // One play was the whole round, so the slot view has closed by itself while the settlement
    // stays up for CloseSettlement().
    EXPECT_EQ(ShownView(SceneType::Slot), nullptr);
    CloseSettlement();

    // Opened again: the limit shows, and the button only shows the limit toast.
    ASSERT_TRUE(sdk::FeatureRegistry::Open(SceneType::Slot, nullptr));
    // The opening steps are repeated here because Open() would log in a second time. The earlier
    // view was destroyed, so the pointer is fetched anew below.
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Slot) != nullptr; })) << LogText();
    Step(40);
    view = ShownView(SceneType::Slot)->GetComponent<sdk::LumoSlotView>();
    // With nothing left today the round shrinks to 0 plays, which gives 0/0 instead of 0/3.
    EXPECT_EQ(view->currentText->text(), "Free spins:0/0");
    ASSERT_TRUE(view->tipsText->gameObject()->activeSelf());
    EXPECT_EQ(view->tipsText->text(), "No more spins today. Come back tomorrow!");
    Tap(view->playBtn->gameObject());
    Step(3);
    EXPECT_FALSE(view->isLockView);
    // The toast may not exist yet, or may lack its text, in the first steps; both pointers are
    // tested before the text is read.
    ASSERT_TRUE(StepUntil([&] {
        return sdk::LumoToastView::Instance && sdk::LumoToastView::Instance->contentText &&
               sdk::LumoToastView::Instance->contentText->text() == "The number has been used up";
    })) << "the limit toast";
    // The single finished request is the play made before the view was reopened, so the tap at the
    // limit sent nothing.
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_FALSE(view->match1->scrolling());
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::Slot), nullptr);
}

class SlotAdTest : public SlotTest {
protected:
    // A video value of 1 makes the server ask for an advertisement before a play; the other
    // settings stay as in the base fixture.
    SlotAdTest() { video = 1; }
};

TEST_F(SlotAdTest, EachPlayNeedsARewardedAdvertisement) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->videoObj->activeSelf());

    // Advertisements fail to load: unlocked, nothing asked.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    Tap(view->playBtn->gameObject());
    Step(5);
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->playBtn->interactable());
    // The failure switch is a stored setting and stays on until it is cleared, which would make
    // the later advertisements in this test fail too.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 0);

    // Closed before its end: no reward, no play.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    // The screen setting is left on for the rest of the test, so both this tap and the last one
    // bring up an advertisement that has to be closed by hand.
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    // Half a second past loading the advertisement is showing but has not earned its reward; the
    // last part of this test waits 5.5 s for that.
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 0.5);
    EXPECT_TRUE(view->isLockView);
    view->Play();
    // One call comes from the tap whose advertisement failed to load and one from this tap. The
    // direct Play() during the advertisement must not add a third.
    EXPECT_EQ(CountLogged("广告播放调用->"), 2) << "one advertisement at a time";
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    Step(10);
    EXPECT_TRUE(FinishedCodes().empty());
    EXPECT_FALSE(view->match1->scrolling());
    EXPECT_EQ(view->currentText->text(), "Free spins:0/2");

    // Watched to the end: the play is asked and the reels run.
    Tap(view->playBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 5.5);
    // The advertisement does not close by itself at the end; the reward leads to a play once
    // Close() is called on it.
    ASSERT_NE(AdScreen(), nullptr);
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil([&] { return view->match3->scrolling(); })) << LogText();
    // One request in the whole test: neither the failed load nor the early close reached the
    // server.
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"Slot"}));
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    EXPECT_EQ(Line(view), (std::vector<std::string>{"2", "2", "2"}));
    EXPECT_EQ(view->currentText->text(), "Free spins:1/2");
}

TEST_F(SlotTest, ARefusedPlayUnlocksTheViewAndTheReelsStay) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    // The header is static and shared with other tests, so it is kept here and put back below.
    const auto keep = sdk::FrameConst::AdHeader;
    sdk::FrameConst::AdHeader = "not-a-real-token";
    Tap(view->playBtn->gameObject());
    // A refused request counts as finished too, so this shows that the play was really asked for
    // and not stopped earlier in the client.
    ASSERT_TRUE(StepUntil([&] { return FinishedCodes().size() == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    // Restored after the answer has been handled, so the whole request ran with the bad header.
    sdk::FrameConst::AdHeader = keep;
    Step(30);
    EXPECT_TRUE(view->playBtn->interactable());
    EXPECT_FALSE(view->match1->scrolling());
    // Compared exactly, since a reel that was never started must not have moved at all.
    EXPECT_EQ(view->match1->machineItemList[1]->transform()->localPosition().y, 0);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    EXPECT_EQ(view->playTimes, 0);
    EXPECT_EQ(ServerPlaysToday("Slot"), 0);
    EXPECT_TRUE(Logged("Slot: the play was not paid"));
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::Slot), nullptr);
}

TEST_F(SlotTest, APlayAnsweredAfterTheViewClosedShowsThePrizeOnce) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap(view->playBtn->gameObject());
    // Waiting until the request is under way makes sure the view goes away between asking and
    // answering. From the next statement on, the view pointer is dead.
    ASSERT_TRUE(StepUntil([&] { return engine::net::HttpClient::Shared().InFlight() > 0; }));
    sdk::SDKUIManager::Instance().DestroyView(SceneType::Slot);  // gone while the request flies
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    // Two messages are accepted, as the view may be found missing when the answer arrives or only
    // when the reels should have stopped.
    EXPECT_TRUE(Logged("Slot: the play was answered after the view closed") ||
                Logged("Slot: the view closed before the reels stopped"));
    CloseSettlement();
    Step(400);  // no reel or view task is left to act
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_EQ(ServerPlaysToday("Slot"), 1);
}

TEST_F(SlotTest, EightQuickTapsOnTheTitleOpenTheLogConsole) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    engine::GameObject* title = view->debugBtn->gameObject();
    for (int i = 0; i < 7; ++i) Tap(title);
    // Without a reset the two series would add up to 14, and the first tap after the pause would
    // already be the eighth.
    StepSeconds(0.5);  // too slow: the series starts again
    for (int i = 0; i < 7; ++i) Tap(title);
    Step(3);
    EXPECT_EQ(sdk::LumoLog::Instance, nullptr) << "seven quick taps are not enough";
    EXPECT_FALSE(engine::Settings::HasKey(sdk::LumoLog::kOpenKey));
    // This is the eighth tap of the second series; the three steps before it are short enough not
    // to break the series.
    Tap(title);
    ASSERT_TRUE(StepUntil([&] { return sdk::LumoLog::Instance != nullptr; })) << LogText();
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoLog::kOpenKey), 1);
    EXPECT_EQ(view->click, 0);
}

// Ten prizes; the tenth, which is not on the reels, is the one drawn.
class SlotOffReelTest : public SlotTest {
protected:
    // Builds its own patch, so the winner, levelMax and perRound members have no effect here.
    // Prize 10 pays 0.01 * 10 = 0.1 and carries all the weight.
    std::string ServerPatch() const override {
        nlohmann::json prizes = nlohmann::json::array();
        for (int i = 1; i <= 10; ++i)
            prizes.push_back({{"id", std::to_string(i)},
                              {"sysCode", "GOLD_COIN"},
                              {"amount", 0.01 * i},
                              {"weight", i == 10 ? 1 : 0},
                              {"doubles", 0}});
        return nlohmann::json{{"games", {{"Slot", {{"video", 0}, {"prizes", prizes}}}}}}.dump();
    }
};

TEST_F(SlotOffReelTest, APrizeOffTheReelsStopsOnALosingLineAndIsStillShown) {
    sdk::LumoSlotView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->match1->machineItemList.size(), 9u) << "only the first nine prizes are on the reels";
    PlayOnce(view);
    const std::vector<std::string> line = Line(view);
    EXPECT_EQ(line[0], line[1]);
    // The first two reels agree and the third differs, so the line does not promise a prize that
    // no reel can show.
    EXPECT_NE(line[1], line[2]);
    EXPECT_TRUE(Logged("Slot: prize id 10 is not on the reels")) << LogText();
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    EXPECT_EQ(sdk::SettlementModel::data->award->id, "10") << "the server paid it";
}

class SlotNoPrizeTest : public SlotTest {
protected:
    std::string ServerPatch() const override { return R"({"games": {"Slot": {"prizes": []}}})"; }
};

TEST_F(SlotNoPrizeTest, AStartWithoutPrizesOpensNothing) {
    auto listener = std::make_shared<RecordingListener>();
    Login();
    // Open() reports true even though nothing will be shown: the start data arrives later, and its
    // failure reaches the caller through the listener.
    ASSERT_TRUE(sdk::FeatureRegistry::Open(SceneType::Slot, listener));
    ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty(); })) << LogText();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnFail:no prizes for the reels"}));
    EXPECT_TRUE(Logged("Slot start data unreadable: no prizes for the reels"));
    Step(10);
    EXPECT_EQ(ShownView(SceneType::Slot), nullptr);
}

}  // namespace
}  // namespace boxes_test

namespace boxes_test {
namespace {

// Ids run from "1" to "n" with equal amounts, so tests can work out an id from a position: index 0
// holds "1".
std::vector<sdk::HVAward> Awards(int n) {
    std::vector<sdk::HVAward> awards;
    for (int i = 1; i <= n; ++i)
        awards.push_back({.id = std::to_string(i), .sysCode = "GOLD_COIN", .amount = 0.01});
    return awards;
}

// A reel of the real view template, laid out and scrolled on its own.
class SlotReelTest : public BoxesTest {
protected:
    // Makes a fresh view on each call, with index counted from 1 as in the template's names. Null
    // means the template or the path was not found, so callers check before Layout().
    sdk::ScrollMachine* Reel(int index) {
        engine::GameObject* view = engine::Prefab::Instantiate("Prefabs/SDK/Games/LumoSlotView");
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->SetActive(true);
        Step(1);
        const std::string path = "content/machine/reels/reel" + std::to_string(index);
        engine::Transform* t = view->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<sdk::ScrollMachine>() : nullptr;
    }
};

TEST_F(SlotReelTest, EveryScrollCoversFourCyclesAndStopsOnItsSymbolInTheCentre) {
    // 1 and 2 are fewer than a reel's three symbols, 3 and 6 fit as they are, 9 is the largest
    // number shown, and 12 must be cut.
    for (int n : {1, 2, 3, 6, 9, 12}) {
        SCOPED_TRACE("prizes " + std::to_string(n));
        sdk::ScrollMachine* reel = Reel(2);
        ASSERT_NE(reel, nullptr);
        reel->Layout(2, Awards(n));
        const int symbols = std::max(3, std::min(n, 9));
        ASSERT_EQ(reel->machineItemList.size(), size_t(symbols));
        const float h = 94 + 15;
        // Rows are 109 apart and run downwards: symbol 0 at 109, symbol 1 at 0, symbol 2 at -109.
        // This places the second symbol in the centre at the start.
        for (int a = 0; a < symbols; ++a)
            EXPECT_EQ(reel->machineItemList[size_t(a)]->transform()->localPosition().y, h * float(1 - a));
        // Stops in an order that makes each scroll start where the last one ended.
        for (int stop : {std::min(n, 9), 1, (std::min(n, 9) + 1) / 2, 1, std::min(n, 9)}) {
            // For 12 prizes the stops are 9, 1, 5, 1, 9; for 6 they are 6, 1, 3, 1, 6. The reel is
            // not laid out again between them, so an error in one resting place would carry into
            // the next.
            reel->StartScroll(stop, nullptr);
            const float before = reel->runDis - 4 * reel->frameDis;
            EXPECT_GE(before, 0);
            EXPECT_LT(before, reel->frameDis + 2 * h) << "four cycles plus the way to the symbol";
            bool ended = false;
            // Replaces the null callback given to StartScroll(). It refers to the local flag, and
            // the wait below holds on until it has fired.
            reel->finishCallback = [&] { ended = true; };
            ASSERT_TRUE(StepUntil([&] { return ended; }, 600));
            EXPECT_FALSE(reel->scrolling());
            sdk::MachineItem* centre = reel->CentreItem();
            ASSERT_NE(centre, nullptr);
            EXPECT_EQ(centre->data.id, std::to_string(stop));
            EXPECT_NEAR(centre->transform()->localPosition().y, 0, 0.05);
        }
    }
}

TEST_F(SlotReelTest, AStopOnNoSymbolScrollsWholeCyclesAndStillEnds) {
    sdk::ScrollMachine* reel = Reel(1);
    ASSERT_NE(reel, nullptr);
    reel->Layout(1, Awards(6));
    bool ended = false;
    reel->StartScroll(-1, [&] { ended = true; });
    // No symbol to aim at means a distance of exactly five cycles, which brings the starting
    // symbol back to the centre.
    EXPECT_FLOAT_EQ(reel->runDis, 5 * reel->frameDis);
    ASSERT_TRUE(StepUntil([&] { return ended; }, 600));
    EXPECT_EQ(reel->CentreItem()->data.id, "2") << "back where it started";
}

TEST(SlotStops, WinsLinesUpThePrizeAndLossesDrawANeighbourPair) {
    const std::vector<sdk::HVAward> twelve = Awards(12);
    const sdk::HVAward won{.id = "4", .sysCode = "GOLD_COIN", .amount = 0.05};
    struct Case {
        // A loss takes n = min(prizes, 9) and wraps the draw over n - 1 pairs. For twelve prizes,
        // draw 7 stays 7 and gives 8 and 9, while draw 8 becomes 0 and gives 1 and 2. One prize
        // has no neighbour, so both ids are 1; no prizes give empty ids.
        std::vector<sdk::HVAward> awards;
        bool payable;
        int draw;
        std::string id1, id3;
    } cases[] = {
        {twelve, true, 3, "4", "4"},   // a win: all three on the prize
        {twelve, false, 0, "1", "2"},  // a loss: a, a, a + 1
        {twelve, false, 7, "8", "9"},  // the last pair of the nine on the reels
        {twelve, false, 8, "1", "2"},  // draws wrap within 0 .. n - 2
        {Awards(1), false, 5, "1", "1"}, {Awards(2), false, 3, "1", "2"}, {{}, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        const sdk::SlotStops s = sdk::ChooseStops(c.awards, won, c.payable, c.draw);
        EXPECT_EQ(s.id1, c.id1) << c.awards.size() << " prizes, draw " << c.draw;
        EXPECT_EQ(s.id3, c.id3) << c.awards.size() << " prizes, draw " << c.draw;
    }
    // Fifty draws go round the eight possible pairs more than six times; draw 49, for instance,
    // wraps to 1 and gives 2 and 3.
    for (int draw = 0; draw < 50; ++draw) {
        const sdk::SlotStops s = sdk::ChooseStops(twelve, won, false, draw);
        EXPECT_LE(std::stoi(s.id3), 9) << "losing lines use the first nine prizes only";
        EXPECT_NE(s.id1, s.id3);
    }
}

TEST(SlotStops, ProblemsOfAStopAndOfAPrize) {
    sdk::SDKConfig::Reload();
    const std::vector<sdk::HVAward> twelve = Awards(12);
    // Id 10 is in the list but past the ninth place. 07 and +7 would both read as the number 7, so
    // the form of the text is checked and not just its value.
    for (auto [id, problem] : std::vector<std::pair<std::string, std::string>>{{"9", ""},
                                                                               {"10", "not on the reels"},
                                                                               {"07", "not a plain"},
                                                                               {"+7", "not a plain"},
                                                                               {"7a", "not a plain"},
                                                                               {"", "not a plain"},
                                                                               {"-1", "not a plain"}}) {
        const std::string got = sdk::StopProblem(twelve, id);
        if (problem.empty())
            EXPECT_EQ(got, "") << id;
        else
            EXPECT_NE(got.find(problem), std::string::npos) << id << ": " << got;
    }
    // To be payable a prize must exist, be in a known currency and have an amount above 0. Each
    // refused row breaks one of these.
    struct Prize {
        std::optional<sdk::HVAward> award;
        bool payable;
    } prizes[] = {
        {std::nullopt, false},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = 0.03}, true},
        {sdk::HVAward{.sysCode = "SILVER_COIN", .amount = 200}, true},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = 0}, false},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = -1}, false},
        {sdk::HVAward{.sysCode = "RUBY", .amount = 5}, false},
    };
    sdk::SlotModel& model = sdk::SlotModel::Instance();
    for (const Prize& p : prizes) {
        model.commonData.award = p.award;
        EXPECT_EQ(model.IsPayable(), p.payable)
            << (p.award ? p.award->sysCode + " " + std::to_string(p.award->amount) : "none");
    }
    // The model is a single shared instance; putting a new one in its place keeps the last award
    // from reaching other tests.
    model = sdk::SlotModel();
}

}  // namespace
}  // namespace boxes_test
