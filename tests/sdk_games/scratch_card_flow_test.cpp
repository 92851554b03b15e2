// The scratch card against the sandbox server: opened through its entrance, scratched by pointer
// strokes across the cover, paid through the settlement card after card until the round or the
// day ends, behind a rewarded advertisement when the server asks for one.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/desktop/desktop_ad_screen.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/features/scratch_card/card_layout.h"
#include "sdk/features/scratch_card/erase_mask.h"
#include "sdk/features/scratch_card/lumo_scratcher_view.h"
#include "sdk/features/scratch_card/scratch_card_model.h"
#include "sdk/features/scratch_card/scratcher_card.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_entrance.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_boxes/boxes_fixture.h"

namespace boxes_test {
namespace {

using sdk::SceneType;

// Every scratch-card test but the prize check builds on this fixture. The three numbers go into
// the server's settings through ServerPatch, and derived fixtures change them in their
// constructors, so they are in place before gtest runs SetUp or a test body.
class ScratchCardTest : public BoxesTest {
protected:
    // By default no advertisement guards a card, and a round of 2 cards ends well before the daily
    // limit of 15.
    int video = 0, levelMax = 15, perRound = 2;
    std::string ServerPatch() const override {
        // nlohmann turns a braced list into an object only if each of its elements is a pair that
        // starts with a string. The doubled braces keep "games" and "LuckyScratch" objects that
        // hold one pair; with one pair of braces less they would become arrays.
        return nlohmann::json{{"games",
                               {{"LuckyScratch",
                                 {{"video", video},
                                  {"levelMax", levelMax},
                                  {"levelMaxPerRound", perRound},
                                  {"interstitial", 0}}}}}}
            .dump();
    }

    // A play-screen entrance button for the scratch card, as the game's prefab carries one.
    engine::GameObject* MakeEntrance() {
        engine::GameObject* canvas = engine::GameObject::Create("EntranceCanvas", nullptr, true);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("ScratchEntrance", canvas->transform(), true);
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<engine::ui::Button>();
        go->rectTransform()->sizeDelta = {124, 124};
        // The scene is set on the component after it has been added. Open then steps a frame
        // before it checks whether the entrance is still active.
        go->AddComponent<sdk::LumoEntrance>()->sceneType = SceneType::ScratchCard;
        return go;
    }

    // Logs in, taps a new entrance and waits for the view. It returns null if the view did not
    // show, so callers assert on the result first. The checks here are EXPECT because gtest's
    // ASSERT macros return without a value and do not compile in a function that returns a
    // pointer.
    sdk::LumoScratcherView* Open() {
        Login();
        engine::GameObject* entrance = MakeEntrance();
        Step(1);
        EXPECT_TRUE(entrance->activeSelf()) << "the switch of the scratch card is on";
        Tap(entrance);
        EXPECT_TRUE(StepUntil([&] { return ShownView(SceneType::ScratchCard) != nullptr; })) << LogText();
        Step(40);  // the panel has scaled in
        // Looked up again after the 40 frames, so a view that has gone in the meantime gives null
        // and not a stale pointer.
        engine::GameObject* view = ShownView(SceneType::ScratchCard);
        return view ? view->GetComponent<sdk::LumoScratcherView>() : nullptr;
    }

    // The screen points of the cover's rectangle: left, bottom, right, top.
    engine::Rect CoverOnScreen(sdk::ScratcherCard* card) {
        // Two opposite corners are enough for an upright rectangle. They are converted through the
        // root canvas, as pointer events are given in screen points.
        engine::Vec2 c[4];
        card->scratchers->gameObject()->rectTransform()->GetWorldCorners(c);
        auto* canvas = card->gameObject()->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        const engine::Vec2 a = canvas->WorldToScreen(c[0]), b = canvas->WorldToScreen(c[2]);
        // The result holds the lower left corner and then the size. Corners at (300, 200) and
        // (100, 500) give x 100, y 200, width 200, height 300, whichever corner comes first.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // One finger stroke: down at the first point, moves along the rest (a few per frame), up.
    void Stroke(const std::vector<engine::Vec2>& points, int movesPerFrame = 3) {
        // The list must hold at least one point, since front() and back() are read unchecked, and
        // movesPerFrame must not be 0, since it is a divisor. The press gets a frame of its own
        // before the first move.
        engine::Input::PushPointer({0, engine::PointerPhase::Down, points.front()});
        Step(1);
        for (size_t i = 1; i < points.size(); ++i) {
            engine::Input::PushPointer({0, engine::PointerPhase::Move, points[i]});
            // With 3 moves a frame, points 1 to 3 share a frame, then 4 to 6, and so on.
            if (i % size_t(movesPerFrame) == 0) Step(1);
        }
        // Handles the moves left over from an incomplete group while the finger is still down; the
        // release follows in its own frame.
        Step(1);
        engine::Input::PushPointer({0, engine::PointerPhase::Up, points.back()});
        Step(1);
    }

    // Zigzag rows across a share of the cover's height (0..1 from the top), 6 screen px a move.
    std::vector<engine::Vec2> Zigzag(engine::Rect r, float fromShare, float toShare, float rowGap) {
        // Screen y grows upwards, so rows start near yMax and go down. For a cover 100 high,
        // shares 0.02 to 0.98 and a gap of 100/7, the rows lie at about 98, 83.7, 69.4, 55.1,
        // 40.9, 26.6 and 12.3 above the bottom: seven rows. rowGap must be above 0 or the loop
        // does not end.
        std::vector<engine::Vec2> pts;
        bool right = true;
        for (float y = r.yMax() - r.height * fromShare; y >= r.yMax() - r.height * toShare; y -= rowGap) {
            // A step is 2 % of the width, which makes 6 px on a cover 300 px wide.
            for (float t = 0; t <= 1.0f; t += 0.02f) {
                const float x = right ? r.x + r.width * t : r.xMax() - r.width * t;
                pts.push_back({x, y});
            }
            // The next row starts on the side where this one ended, so the finger moves down along
            // the edge and does not cut diagonally across the cover.
            right = !right;
        }
        return pts;
    }

    // One stroke of seven rows, about 350 points and so well over a hundred frames. Tests also use
    // it on locked cards, to show that the same stroke has no effect there.
    void ScratchAll(sdk::ScratcherCard* card) {
        const engine::Rect r = CoverOnScreen(card);
        Stroke(Zigzag(r, 0.02f, 0.98f, r.height / 7));
    }

    // Declines through the settlement's own NoThanks and waits until the view is gone. A failed
    // ASSERT in here ends only this helper; the calling test runs on.
    void CloseSettlement() {
        engine::GameObject* s = ShownView(SceneType::Settlement);
        ASSERT_NE(s, nullptr);
        s->GetComponent<sdk::LumoSettlementView>()->NoThanks();
        ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) == nullptr; }));
    }

    std::string CardsLeft(sdk::LumoScratcherView* v) { return v->cardsLeftText->text(); }
};

TEST_F(ScratchCardTest, ScratchingAlongAPathPaysEachCardAndTheViewClosesAfterTheRound) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    // The view may be destroyed while the settlement is open. This reference is checked before the
    // raw pointer is used again.
    engine::Ref<sdk::LumoScratcherView> alive(view);
    EXPECT_FALSE(view->lockView->activeSelf());
    EXPECT_TRUE(view->guideView->activeSelf()) << "the finger guide shows until the first scratch";
    EXPECT_EQ(CardsLeft(view), "2");
    // A copy, so that the amount paid can be compared with the prize this card showed, whatever
    // the model holds by then.
    const sdk::HVAward prize = *sdk::ScratchCardModel::Instance().config;
    EXPECT_EQ(view->currentCard->leftCount->text(),
              foundation::DoubleExtensions::ToCurrencyString(prize.amount, true));

    // Half the cover is not enough.
    sdk::ScratcherCard* first = view->currentCard;
    sdk::EraseMask* mask = first->scratchers;
    const engine::Rect r = CoverOnScreen(first);
    // Four rows, from 2 % down to about 45 % of the height. The share cleared depends on the brush
    // as well, hence the wide bounds of 20 and 70 below; 70 is also the least that the finished
    // card must reach.
    Stroke(Zigzag(r, 0.02f, 0.45f, r.height / 7));
    StepSeconds(0.3);
    EXPECT_TRUE(mask->isStartEraser);
    EXPECT_FALSE(mask->isEndEraser);
    EXPECT_GT(mask->curFate, 20);
    EXPECT_LT(mask->curFate, 70);
    EXPECT_FALSE(view->guideView->activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoScratcherView::kGuideKey), 1);
    EXPECT_TRUE(Logged("scratch_start"));
    EXPECT_TRUE(FinishedCodes().empty());

    // The rest of it: the card counts as scratched at a check and pays 2 s later.
    double endedAt = -1;
    // Added beside the listeners already there, so the view still gets the event. The -1 set
    // before shows whether it came at all. The lambda holds a reference to a local of this test.
    mask->eraserEndEvent.push_back([&] { endedAt = sdk::ViewModelBase::Now(); });
    Stroke(Zigzag(r, 0.45f, 0.98f, r.height / 7));
    StepSeconds(0.25);
    EXPECT_TRUE(mask->isEndEraser);
    ASSERT_GE(endedAt, 0);
    EXPECT_GE(mask->curFate, 70);
    EXPECT_FALSE(mask->gameObject()->activeSelf()) << "the cover is gone";
    EXPECT_TRUE(view->isLockView);
    EXPECT_TRUE(Logged("scartch_finished"));
    // The view is locked from the end of the scratching until the payment is settled, and Close
    // has no effect in that time.
    view->Close();
    EXPECT_NE(ShownView(SceneType::ScratchCard), nullptr) << "no closing while the card is paid";
    ASSERT_TRUE(StepUntil([&] { return !FinishedCodes().empty(); })) << LogText();
    // Only a lower bound: the code is listed once the request has ended, so the time measured
    // includes the answer's way. The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(sdk::ViewModelBase::Now() - endedAt, 2.0 - 1e-6) << "the pay waits 2 s";
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"LuckyScratch"}));
    // Read while the settlement is still open, before CloseSettlement below.
    const sdk::HVDataCommon& paid = *sdk::SettlementModel::data;
    ASSERT_TRUE(paid.award && paid.userCoin);
    EXPECT_EQ(paid.award->amount, prize.amount) << "the server pays the prize the card showed";
    EXPECT_EQ(sdk::SettlementModel::sceneType, SceneType::ScratchCard);
    ASSERT_FALSE(balances.empty());
    EXPECT_EQ(balances.back(), std::make_pair(paid.userCoin->sysCode, paid.userCoin->coin));

    // The settlement closes: the back card comes to the front with the next prize.
    CloseSettlement();
    // Time for the two cards to change places, so that the scales and the order checked below are
    // final.
    StepSeconds(1.1);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(view->isLockView);
    EXPECT_NE(view->currentCard, first);
    // The index counts from 0, so 1 is the second card; of the two cards in the round, one is
    // left.
    EXPECT_EQ(view->curCardIndex, 1);
    EXPECT_EQ(CardsLeft(view), "1");
    EXPECT_TRUE(view->currentCard->scratchers->gameObject()->activeSelf());
    EXPECT_FALSE(view->currentCard->scratchers->isLock);
    EXPECT_TRUE(view->nextCard->scratchers->isLock);
    EXPECT_NEAR(view->currentCard->transform()->localScale().x, 1, 1e-3);
    EXPECT_NEAR(view->nextCard->transform()->localScale().x, 0.92, 1e-3);
    EXPECT_GT(view->currentCard->transform()->GetSiblingIndex(),
              view->nextCard->transform()->GetSiblingIndex());

    // The second card is the last of the round: the view closes once it is paid.
    ScratchAll(view->currentCard);
    // The limit of 400 is given because this wait covers the rest of the check, the 2 s before the
    // payment and the server's answer.
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 400)) << LogText();
    Step(2);
    // The settlement is still up while the card's view has already gone. The view pointer must not
    // be used from here on.
    EXPECT_EQ(ShownView(SceneType::ScratchCard), nullptr);
    EXPECT_EQ(FinishedCodes().size(), 2u);
    EXPECT_EQ(ServerPlaysToday("LuckyScratch"), 2);
    EXPECT_TRUE(Logged("page_quit_click"));
}

TEST_F(ScratchCardTest, TheWinningPictureShowsThreeTimesAmongSixDifferentGreyOnes) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    // Layout is called directly, so the 300 arrangements need no server and no scratching.
    sdk::CardLayout* layout = view->currentCard->cardLayout;
    std::set<int> lastSlotPictures, shown;
    for (int round = 0; round < 300; ++round) {
        // Runs through the awards 0 to 7 again and again, so each comes up at least 37 times in
        // 300 rounds.
        const int award = round % 8;
        layout->Layout(award);
        ASSERT_EQ(layout->cardDic.size(), 9u);
        std::multiset<int> pictures;
        // The multiset keeps repeats, to count the winner's three places. The plain set below
        // drops them: nine slots with one picture three times and six others once leave 7
        // different ones.
        for (auto [slot, picture] : layout->cardDic) pictures.insert(picture);
        EXPECT_EQ(pictures.count(award), 3u);
        EXPECT_EQ(std::set<int>(pictures.begin(), pictures.end()).size(), 7u)
            << "six different losing pictures";
        // Slots count from 0, so 8 is the ninth.
        EXPECT_NE(layout->cardDic.at(8), award) << "the last slot never holds the winner";
        // The winner's icon carries no material and the losers' icons carry one, which is how the
        // grey is told here.
        for (sdk::CardItem* item : layout->items)
            EXPECT_EQ(item->cardIcon()->material == nullptr, item->cardId == award);
    }
}

// One card left today, three offered per round.
class ScratchCardLimitTest : public ScratchCardTest {
protected:
    ScratchCardLimitTest() {
        levelMax = 1;
        perRound = 3;
    }
};

TEST_F(ScratchCardLimitTest, PlaysUntilTheDailyLimitThenSaysComeBackTomorrow) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    // The round offers the smaller of the two numbers: 3 per round, but only 1 left today, gives
    // 1.
    EXPECT_EQ(view->levelMaxPerRound, 1) << "one card is left today";
    EXPECT_EQ(CardsLeft(view), "1");
    ScratchAll(view->currentCard);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 400)) << LogText();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::ScratchCard), nullptr);
    CloseSettlement();

    // Opened again: the card is locked behind the limit text and scratching does nothing.
    sdk::ScratchCardModel::Instance().Show(nullptr);
    // Opened through the model this time, without a listener and without the entrance.
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::ScratchCard) != nullptr; })) << LogText();
    Step(40);
    // The first view closed after its card, so the old pointer is replaced before anything is read
    // from it.
    view = ShownView(SceneType::ScratchCard)->GetComponent<sdk::LumoScratcherView>();
    EXPECT_TRUE(view->lockView->activeSelf());
    // The lock is the same as the one before an advertisement, but no button is offered, because
    // watching one would not give another card today.
    EXPECT_FALSE(view->videoBtn->gameObject()->activeSelf());
    EXPECT_EQ(view->tipsText->text(), "No more cards today. Come back tomorrow!");
    EXPECT_EQ(CardsLeft(view), "0");
    ScratchAll(view->currentCard);
    // Longer than the 2 s between a finished card and its payment, so a payment started by mistake
    // would show up in the count below. The one code there is the first card's.
    StepSeconds(2.5);
    EXPECT_FALSE(view->currentCard->scratchers->isStartEraser);
    EXPECT_EQ(FinishedCodes().size(), 1u);
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::ScratchCard), nullptr);
}

// With video at 1 each card starts locked. The test goes through an advertisement that fails to
// load, one closed too early and one watched to its end, all on the same first card.
class ScratchCardAdTest : public ScratchCardTest {
protected:
    ScratchCardAdTest() { video = 1; }
    // Looked up by name on each call, because every advertisement brings its own screen; null
    // while none is shown.
    sdk::DesktopAdScreen* AdScreen() {
        engine::GameObject* go = engine::GameObject::Find("DesktopAdScreen(Clone)");
        return go ? go->GetComponent<sdk::DesktopAdScreen>() : nullptr;
    }
};

TEST_F(ScratchCardAdTest, TheCardUnlocksOnlyAfterARewardedAdvertisement) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->lockView->activeSelf());
    EXPECT_TRUE(view->videoBtn->gameObject()->activeSelf());
    EXPECT_EQ(view->tipsText->text(), "Watch a video to unlock this card");
    EXPECT_FALSE(view->guideView->activeSelf()) << "no guide over a locked card";

    // Advertisements fail to load: the lock stays.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 1);
    Tap(view->videoBtn->gameObject());
    Step(5);
    EXPECT_FALSE(view->isLockView);
    EXPECT_TRUE(view->lockView->activeSelf());
    EXPECT_TRUE(Logged("scratch_buttom_click 属性：{\"is_sucessful\":\"0\"}"));
    // The setting stays until it is changed, so it is cleared before the next advertisement is
    // tried.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kFailKey, 0);

    // Closed before its end: no reward, the lock stays, the button works again.
    engine::Settings::SetInt(sdk::PlatformUtilDesktopAds::kScreenKey, 1);
    Tap(view->videoBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    // Past the loading and only half a second into the advertisement, too early for the reward.
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 0.5);
    EXPECT_FALSE(view->videoBtn->interactable()) << "one advertisement at a time";
    // Calls the view directly, past the disabled button. The count stays at 2, the failed
    // advertisement and the one now playing, so the view itself also turns the second request
    // away.
    view->Unlock();
    EXPECT_EQ(CountLogged("广告播放调用->"), 2);
    AdScreen()->Close();
    // The view is locked while the advertisement runs; the wait ends once it has taken in the
    // result.
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    EXPECT_TRUE(view->lockView->activeSelf());
    EXPECT_TRUE(view->currentCard->scratchers->isLock);
    ScratchAll(view->currentCard);
    EXPECT_FALSE(view->currentCard->scratchers->isStartEraser);

    // Watched to the end: the card unlocks, the guide shows, and scratching pays.
    Tap(view->videoBtn->gameObject());
    ASSERT_TRUE(StepUntil([&] { return AdScreen() != nullptr; }));
    // The same wait as before but with 5.5 s of playing, which is enough for the reward. The
    // screen does not close by itself and is closed by hand below.
    StepSeconds(sdk::DesktopAdScreen::kLoadSeconds + 5.5);
    ASSERT_NE(AdScreen(), nullptr);
    AdScreen()->Close();
    ASSERT_TRUE(StepUntil([&] { return !view->lockView->activeSelf(); })) << LogText();
    EXPECT_TRUE(Logged("scratch_buttom_click 属性：{\"is_sucessful\":\"1\"}"));
    EXPECT_FALSE(view->currentCard->scratchers->isLock);
    EXPECT_TRUE(view->guideView->activeSelf());
    Step(1);  // the advertisement's screen is gone
    ScratchAll(view->currentCard);
    EXPECT_TRUE(view->currentCard->scratchers->isStartEraser);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 400)) << LogText();
    EXPECT_EQ(FinishedCodes(), (std::vector<std::string>{"LuckyScratch"}));

    // The next card needs its own advertisement.
    CloseSettlement();
    // After the change of cards the new front card is locked again: the reward opened one card,
    // not the round.
    StepSeconds(1.1);
    EXPECT_TRUE(view->lockView->activeSelf());
    EXPECT_TRUE(view->currentCard->scratchers->isLock);
}

// The same change of cards as after NoThanks, but started by the back key, so both ways out of the
// settlement must lead the scratch card on.
TEST_F(ScratchCardTest, TheBackKeyOnTheSettlementBringsTheNextCard) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr) << LogText();
    engine::Ref<sdk::LumoScratcherView> alive(view);
    sdk::ScratcherCard* first = view->currentCard;
    ScratchAll(first);
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; }, 400)) << LogText();
    Step(30);
    // The settlement lies above the scratch card, so one call closes the settlement and leaves the
    // card's view open.
    EXPECT_TRUE(sdk::CloseTopView());
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) == nullptr; }));
    StepSeconds(1.1);
    ASSERT_TRUE(alive);
    EXPECT_NE(view->currentCard, first) << "the back card comes to the front";
    EXPECT_EQ(view->curCardIndex, 1);
    EXPECT_TRUE(view->currentCard->scratchers->gameObject()->activeSelf());
    EXPECT_FALSE(view->currentCard->scratchers->isLock);
    EXPECT_FALSE(view->isLockView);
}

TEST_F(ScratchCardTest, ARefusedPaymentUnlocksTheViewAndPaysNothing) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    const auto keep = sdk::FrameConst::AdHeader;
    // Changed only after the login and the opening, which need the valid value, so the payment is
    // the request that gets refused.
    sdk::FrameConst::AdHeader = "not-a-real-token";
    ScratchAll(view->currentCard);
    // A refused request is listed as well, so one code here means that the payment was asked for,
    // not that it was made.
    ASSERT_TRUE(StepUntil([&] { return FinishedCodes().size() == 1; }, 400));
    ASSERT_TRUE(StepUntil([&] { return !view->isLockView; }));
    // The header is static and shared by the later tests. It is put back only after the refusal
    // has been handled, so that the payment cannot go out with the valid value.
    sdk::FrameConst::AdHeader = keep;
    // Leaves time for a settlement or a second request to appear by mistake.
    Step(30);
    EXPECT_EQ(ShownView(SceneType::Settlement), nullptr);
    EXPECT_FALSE(view->currentCard->scratchers->gameObject()->activeSelf()) << "the card stays scratched";
    EXPECT_EQ(view->playTimes, 0);
    EXPECT_EQ(ServerPlaysToday("LuckyScratch"), 0);
    EXPECT_EQ(FinishedCodes().size(), 1u) << "scratching on does not ask again";
    view->Close();
    Step(2);
    EXPECT_EQ(ShownView(SceneType::ScratchCard), nullptr);
}

TEST_F(ScratchCardTest, APaymentThatAnswersAfterTheViewClosedPaysOnce) {
    sdk::LumoScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    ScratchAll(view->currentCard);
    // Stops in the frames between the sending of the payment and its answer; the empty list of
    // codes confirms that the answer is still to come.
    ASSERT_TRUE(StepUntil([&] { return engine::net::HttpClient::Shared().InFlight() > 0; }, 400));
    EXPECT_TRUE(FinishedCodes().empty());
    // Close would be ignored while the card is being paid, so the view is destroyed through the
    // manager.
    sdk::SDKUIManager::Instance().DestroyView(SceneType::ScratchCard);  // gone while the request flies
    ASSERT_TRUE(StepUntil([&] { return ShownView(SceneType::Settlement) != nullptr; })) << LogText();
    CloseSettlement();
    // Enough frames for a second payment to show itself; both the requests and the server's own
    // count must stay at 1.
    Step(60);
    EXPECT_EQ(FinishedCodes().size(), 1u);
    EXPECT_EQ(ServerPlaysToday("LuckyScratch"), 1);
}

class ScratchCardBadPrizeTest : public ScratchCardTest {
protected:
    // Replaces the base settings completely, so levelMax and perRound have no effect here. The
    // only prize has the amount 0, so whichever draw the server makes is unusable.
    std::string ServerPatch() const override {
        return R"({"games": {"LuckyScratch": {"video": 0, "prizes": [
            {"id": "1", "sysCode": "GOLD_COIN", "amount": 0, "weight": 1, "doubles": 0}]}}})";
    }
};

TEST_F(ScratchCardBadPrizeTest, ACardWithoutAPrizeIsNotShown) {
    Login();
    auto listener = std::make_shared<RecordingListener>();
    // Opening succeeds at first, since the prize is known only after the server's answer; the
    // failure then reaches the listener as its single call. Open() of the fixture does not fit, as
    // it expects the view to show.
    ASSERT_TRUE(sdk::FeatureRegistry::Open(SceneType::ScratchCard, listener));
    ASSERT_TRUE(StepUntil([&] { return !listener->calls.empty(); })) << LogText();
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_NE(listener->calls[0].find("card prize unusable"), std::string::npos) << listener->calls[0];
    EXPECT_TRUE(Logged("card prize unusable: prize amount"));
    EXPECT_EQ(ShownView(SceneType::ScratchCard), nullptr);
    // The loading view must go on this path too, or it would stay over the game.
    EXPECT_EQ(ShownView(SceneType::Loading), nullptr);
}

TEST(ScratchPrize, ProblemsOfAPrize) {
    // This test has no fixture and no login, so it loads the configuration itself before the
    // currencies are judged.
    sdk::SDKConfig::Reload();
    struct Case {
        std::optional<sdk::HVAward> award;
        std::string problem;  // a part of the answer; empty: usable
    } cases[] = {
        {std::nullopt, "no prize"},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = 0.03}, ""},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = 0}, "not above 0"},
        {sdk::HVAward{.sysCode = "GOLD_COIN", .amount = -1}, "not above 0"},
        {sdk::HVAward{.sysCode = "RUBY", .amount = 5}, "unknown currency \"RUBY\""},
    };
    for (const Case& c : cases) {
        const std::string got = sdk::PrizeProblem(c.award);
        // An empty text needs its own comparison: find("") succeeds at position 0 in any string,
        // so the search below would accept every answer for a usable prize.
        if (c.problem.empty())
            EXPECT_EQ(got, "");
        else
            EXPECT_NE(got.find(c.problem), std::string::npos) << got;
    }
}

}  // namespace
}  // namespace boxes_test
