/*
 * Runs the two-card scratch screen: it binds the erase events of both cards, pays a cleared card
 * and animates the swap to the next one. A cleared card leads from CardScratched through PayCard
 * and the model's finished request to NextCard, either directly or once the settlement has closed,
 * and FinishSwap then sets the locks and texts anew. Lock state and counts are read from
 * ScratchCardModel, while the view keeps its own card indices. The isLockView flag is shared by
 * the advertisement, the payment and the swap, and while it is set both Close and Unlock do
 * nothing.
 */
#include "sdk/features/scratch_card/lumo_scratcher_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/core/sdk_log.h"
#include "sdk/features/scratch_card/erase_mask.h"
#include "sdk/features/scratch_card/scratch_card_model.h"
#include "sdk/features/scratch_card/scratcher_card.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/settlement_model.h"

namespace sdk {

namespace {
// Seconds between the award animation starting and the finished request going out.
constexpr float kPayDelay = 2.0f;
// The old card turns first, then both cards slide, so a swap takes about one second in all.
constexpr float kTurnTime = 0.5f, kSlideTime = 0.5f;
constexpr float kBackScale = 0.92f;
constexpr float kGuidePass = 2.0f;
const char* kAdPlacement = "ScratchCard";
}  // namespace

void LumoScratcherView::Start() {
    SetLocalText(transform(), "content/title/text", "ScratchCard");
    SetLocalText(transform(), "content/tips", "ScratchTips");
    SetLocalText(transform(), "content/lockView/videoBtn/row/label", "Unlock");
    SetLocalText(transform(), "content/left/row/caption", "CardsLeft");
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    if (videoBtn) {
        videoBtn->onClick.AddListener([this] { Unlock(); });
        videoBtn->isOpenClickScale = true;
    }
    // The resting places are taken before any tween moves the cards. NextCard slides the cards to
    // these two points whichever card object holds which role.
    if (currentCard) currentCardPos = currentCard->transform()->localPosition();
    if (nextCard) nextCardPos = nextCard->transform()->localPosition();
    engine::Ref<LumoScratcherView> self(this);
    if (currentCard) {
        currentCard->Layout(curCardIndex, true);
        currentCard->SetCurCardEraseLock(FrontLocked());
    }
    if (nextCard) {
        nextCard->Layout(nextCardIndex, false);
        nextCard->SetCurCardEraseLock(true);
    }
    // Both cards are bound because they trade roles at every swap. The handlers work on whichever
    // card is currentCard at that moment, so no rebinding is needed later.
    for (ScratcherCard* card : {currentCard, nextCard})
        if (card)
            card->BindEraseEvent(
                [self] {
                    if (self) self->ScratchStarted();
                },
                [self] {
                    if (self) self->CardScratched();
                },
                [](double) {});
    LockView();
    GuideCheck(false);
    CardsLeft();
}

void LumoScratcherView::OnEnable() {
    // A token of 0 or more means the callback is already registered; adding it again would leave
    // one registration that OnDisable cannot remove.
    if (settlementToken_ >= 0) return;
    engine::Ref<LumoScratcherView> self(this);
    settlementToken_ = SettlementModel::closeCallback.Add([self] {
        if (self) self->SettlementClosed();
    });
}

void LumoScratcherView::OnDisable() {
    if (settlementToken_ >= 0) SettlementModel::closeCallback.Remove(settlementToken_);
    settlementToken_ = -1;
    for (ScratcherCard* card : {currentCard, nextCard})
        if (card) engine::DOKill(card->transform());
    if (handObj) engine::DOKill(handObj->transform());
}

bool LumoScratcherView::FrontLocked() const {
    const ScratchCardModel& model = ScratchCardModel::Instance();
    return model.IsUpLimit() || model.IsAdPlay();
}

void LumoScratcherView::LockView() {
    if (!lockView) return;
    const ScratchCardModel& model = ScratchCardModel::Instance();
    // The daily limit is tested before the advertisement: when both hold, the button must stay
    // hidden, since no advertisement can bring another card today.
    if (model.IsUpLimit()) {
        lockView->SetActive(true);
        if (videoBtn) videoBtn->gameObject()->SetActive(false);
        if (tipsText) tipsText->SetText(LanguagesTool::Ins().GetTextByKey("ComeBackTomorrow"));
    } else if (model.IsAdPlay()) {
        lockView->SetActive(true);
        if (videoBtn) videoBtn->gameObject()->SetActive(true);
        if (tipsText) tipsText->SetText(LanguagesTool::Ins().GetTextByKey("UnlockThisCard"));
    } else {
        lockView->SetActive(false);
    }
}

void LumoScratcherView::GuideCheck(bool isAdBack) {
    // After a rewarded advertisement the lock test is skipped, because Unlock opens the card in
    // the view without asking the model again.
    if (!isAdBack && FrontLocked()) return;
    if (engine::Settings::HasKey(kGuideKey)) {
        if (guideView) guideView->SetActive(false);
        return;
    }
    StartCoroutine(Guide());
}

engine::Task LumoScratcherView::Guide() {
    if (!guideView || !handObj) co_return;
    guideView->SetActive(true);
    // The hand stays hidden until the frame has ended and it stands on the first point of the
    // path; with an empty path it is never shown.
    handObj->SetActive(false);
    co_await engine::EndOfFrame{};
    if (path.empty()) co_return;
    engine::Transform* hand = handObj->transform();
    hand->SetLocalPosition(path.front());
    handObj->SetActive(true);
    // The loop count of -1 repeats without end, so the tween runs until ScratchStarted or
    // OnDisable kills it.
    engine::DOLocalPath(hand, path, kGuidePass, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetTarget(hand);
}

void LumoScratcherView::CardsLeft() {
    const ScratchCardModel& model = ScratchCardModel::Instance();
    // Computed once and then kept until Refresh sets it back to -1. With 8 cards per round, a
    // daily maximum of 10 and a current level of 4, the round gets min(8, 10 - 4) = 6 cards; at
    // index 0 the text then shows 6.
    if (levelMaxPerRound < 0) {
        const HVAds ads = model.commonData.ads.value_or(HVAds{});
        levelMaxPerRound = std::max(0, std::min(ads.levelMaxPerRound, ads.levelMax - ads.currentLevel));
        totalCardNum = levelMaxPerRound - playTimes;
    }
    if (cardsLeftText) cardsLeftText->SetText(std::to_string(std::max(0, totalCardNum - curCardIndex)));
}

void LumoScratcherView::Unlock() {
    if (isLockView) return;
    isLockView = true;
    // Cleared for each attempt, so that a reward from an earlier advertisement cannot unlock this
    // card.
    isReward = false;
    if (videoBtn) videoBtn->SetInteractable(false);
    engine::Ref<LumoScratcherView> self(this);
    auto release = [self] {
        if (!self) return;
        self->isLockView = false;
        if (self->videoBtn) self->videoBtn->SetInteractable(true);
    };
    // Only notes the reward. The card is unlocked in the close callback, once the advertisement
    // has gone.
    auto rewarded = [self] {
        if (self) self->isReward = true;
    };
    AdCallbacks callbacks{
        {adCallbackType::loadShow, [] {}},
        {adCallbackType::loadFail,
         [self, release] {
             release();
             if (self) ReportFeatureEvent("scratch_buttom_click", {{"is_sucessful", "0"}});
         }},
        {adCallbackType::willShowFail, release},
        {adCallbackType::playFinish, rewarded},
        {adCallbackType::rewardFinish, rewarded},
        {adCallbackType::close,
         [self, release] {
             release();
             if (!self || !self->isReward) return;
             if (self->lockView) self->lockView->SetActive(false);
             if (self->currentCard) self->currentCard->SetCurCardEraseLock(false);
             self->GuideCheck(true);
             ReportFeatureEvent("scratch_buttom_click", {{"is_sucessful", "1"}});
         }},
    };
    AdModel::Play(kAdPlacement, AdType::reward, BannerType::size_smart, std::move(callbacks));
}

void LumoScratcherView::Report(const char* event, bool finished) {
    const ScratchCardModel& model = ScratchCardModel::Instance();
    EventValues values{{"cards_num", std::to_string(curCardIndex)},
                       {"card_coin_type", model.config ? model.config->sysCode : ""},
                       {"card_coin_amount", foundation::DoubleExtensions::ToCurrencyString(
                                                model.config ? model.config->amount : 0, true)}};
    if (finished) values["page_name"] = "scratchcard";
    ReportFeatureEvent(event, values);
}

void LumoScratcherView::ScratchStarted() {
    if (guideView) guideView->SetActive(false);
    if (handObj) engine::DOKill(handObj->transform());
    engine::Settings::SetInt(kGuideKey, 1);
    Report("scratch_start", false);
}

void LumoScratcherView::CardScratched() {
    // The finished request waits for kPayDelay and only its reply replaces the model's config, so
    // the report below still carries the prize of the card just scratched.
    StartCoroutine(PayCard());
    Report("scartch_finished", true);
}

engine::Task LumoScratcherView::PayCard() {
    // Set before the wait, so the view cannot be closed by its button or the back key between the
    // scratch and the reply.
    isLockView = true;
    AudioManager::Play(SoundName::GameScratchComplete, 1.0f);
    if (currentCard) currentCard->PlayCardAwardAni();
    co_await engine::WaitForSeconds{kPayDelay};
    engine::Ref<LumoScratcherView> self(this);
    ScratchCardModel::Instance().ReqFinished(
        [self] {
            if (!self) return;  // closed meanwhile: the model has paid and shown the settlement
            // Must be released before the Close call below, which returns at once while the flag
            // is set.
            self->isLockView = false;
            ++self->playTimes;
            const bool paid = ScratchCardModel::Instance().lastPaid;
            // With 6 cards in the round, the sixth payment closes the view instead of bringing a
            // seventh card.
            if (self->playTimes >= self->levelMaxPerRound) {
                self->Close();
                return;
            }
            // The next card comes when the settlement closes, or at once when none opened.
            if (paid)
                self->awaitingSettlement_ = true;
            else
                self->NextCard();
        },
        [self] {
            // A failed request counts no card: playTimes and the front card stay as they are, and
            // the view can be closed again.
            if (self) self->isLockView = false;
        });
}

void LumoScratcherView::SettlementClosed() {
    if (!awaitingSettlement_) return;  // a settlement of another feature
    // Cleared before moving on, so one payment advances the stack by one card only.
    awaitingSettlement_ = false;
    NextCard();
}

void LumoScratcherView::NextCard() {
    if (!currentCard || !nextCard) return;
    isLockView = true;
    // From here on currentCard is the card coming forward and nextCard the one just scratched.
    std::swap(currentCard, nextCard);
    curCardIndex = nextCardIndex;
    nextCardIndex = curCardIndex + 1;
    // Wraps round the stack: with 6 cards, when card 5 comes to the front the one behind it is 6 -
    // 6 = 0.
    if (nextCardIndex >= totalCardNum) nextCardIndex -= totalCardNum;
    if (nextCardIndex < 0) nextCardIndex = 0;
    currentCard->Layout(curCardIndex, true);
    // Locked while it moves; FinishSwap decides whether it may be scratched.
    currentCard->SetCurCardEraseLock(true);

    engine::Transform* front = currentCard->transform();
    engine::Transform* back = nextCard->transform();
    engine::Ref<LumoScratcherView> self(this);
    engine::DOLocalRotate(back, back->localRotation() + 90, kTurnTime)
        .SetTarget(back)
        .OnComplete([self, front, back] {
            if (!self) return;
            // The incoming card takes the old one's place among the siblings only after the turn,
            // so the drawing order does not change while the old card is still turning away.
            front->SetSiblingIndex(back->GetSiblingIndex());
            engine::DOScale(front, 1.0f, kSlideTime).SetTarget(front);
            engine::DOLocalMove(front, self->currentCardPos, kSlideTime).SetTarget(front);
            engine::DOScale(back, kBackScale, kSlideTime).SetTarget(back);
            // Takes back the 90 degrees of the first step, so the card returns to the rotation it
            // had before.
            engine::DOLocalRotate(back, back->localRotation() - 90, kSlideTime).SetTarget(back);
            // The slide tweens all last kSlideTime; this one, started last, carries the completion
            // for the whole swap.
            engine::DOLocalMove(back, self->nextCardPos, kSlideTime).SetTarget(back).OnComplete([self] {
                if (self) self->FinishSwap();
            });
        });
}

void LumoScratcherView::FinishSwap() {
    // Both pointers were checked in NextCard, the only way here. Tweens still alive on either card
    // are ended before the cards are laid out and locked.
    for (ScratcherCard* card : {currentCard, nextCard}) engine::DOKill(card->transform());
    nextCard->Layout(nextCardIndex, false);
    nextCard->SetCurCardEraseLock(true);
    LockView();
    currentCard->SetCurCardEraseLock(FrontLocked());
    CardsLeft();
    // Released last, when indices, locks and texts agree again.
    isLockView = false;
}

void LumoScratcherView::Refresh() {
    // Makes CardsLeft compute the round anew from the model's present data.
    levelMaxPerRound = -1;
    LockView();
    if (currentCard) currentCard->SetCurCardEraseLock(FrontLocked());
    CardsLeft();
}

bool LumoScratcherView::OnBackKey() {
    Close();
    // Returned even when Close refuses because a payment or swap is running.
    return true;
}

void LumoScratcherView::Close() {
    // The closed_ flag keeps a second call from destroying the view and reporting the exit twice.
    if (isLockView || closed_) return;
    closed_ = true;
    LumoView::Destroy();
    ReportEvent_pageQuitClick();
}

}  // namespace sdk
