/*
 * Plays one round of the slot machine after the server has answered. Request asks for the play,
 * Spin turns the answer into reel stops, and PlayEnd shows the win, unlocks the view and opens the
 * settlement. paying_ marks a prize that is won but not yet shown, so that OnDestroy can still
 * open the settlement if the view goes away first.
 */
#include "sdk/features/slot/lumo_slot_view.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "sdk/core/sdk_log.h"
#include "sdk/features/slot/scroll_machine.h"
#include "sdk/features/slot/slot_model.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_log.h"

namespace sdk {

namespace {
constexpr float kEndWait = 1.0f;

// The reel's stop id; -1 (on no symbol) for an id that is not a plain decimal integer.
int StopIdOf(const std::string& id) {
    int value = -1;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // Both tests are needed: "12a" parses as 12 but ends before the last character, while an empty
    // or overflowing id reports an error code. Each of these yields -1.
    return ec == std::errc() && end == id.data() + id.size() ? value : -1;
}
}  // namespace

void LumoSlotView::Start() {
    SetLocalText(transform(), "content/title/text", "LuckySlots");
    SetLocalText(transform(), "content/playBtn/row/label", "Spin");
    ConnectButtons();
    if (debugBtn) debugBtn->onClick.AddListener([this] { OpenDebug(); });
    if (winObj) winObj->SetActive(false);
    UpdateBtn();
    const std::vector<HVAward>& awards = SlotModel::Instance().config.awards;
    int index = 1;
    for (ScrollMachine* reel : {match1, match2, match3}) {
        if (reel) reel->Layout(index, awards);
        // Counted even for a missing reel, so the others keep their own numbers.
        ++index;
    }
}

ViewModelBase& LumoSlotView::Model() const {
    return SlotModel::Instance();
}

void LumoSlotView::Request() {
    engine::Ref<LumoSlotView> self(this);
    SlotModel::Instance().ReqFinished(
        [self] {
            if (self) {
                self->Spin();
                return;
            }
            // Closed meanwhile: the server has paid, so the prize is still shown.
            SlotModel& model = SlotModel::Instance();
            SdkLog::Info("Slot: the play was answered after the view closed");
            if (model.IsPayable()) model.ShowSettlement();
        },
        [self] {
            SdkLog::Error("Slot: the play was not paid; the reels stay");
            // Only failure unlocks here; after a success the view stays locked until PlayEnd.
            if (self) self->Unlock();
        });
}

void LumoSlotView::Spin() {
    const SlotModel& model = SlotModel::Instance();
    const std::vector<HVAward>& awards = model.config.awards;
    paying_ = model.IsPayable();
    // Kept apart from paying_: a prize that cannot be shown on the reels clears onReels alone, and
    // the settlement still opens.
    bool onReels = paying_;
    if (paying_) {
        const std::string problem = StopProblem(awards, model.commonData.award->id);
        if (!problem.empty()) {
            SdkLog::Error("Slot: " + problem + "; the reels stop on a losing line, the prize is still paid");
            onReels = false;
        }
    }
    // With one symbol or none there is nothing to draw, so 0 is passed without asking for a random
    // number.
    const int n = int(std::min(awards.size(), size_t(kMaxReelSymbols)));
    const SlotStops stops =
        ChooseStops(awards, model.commonData.award, onReels, n > 1 ? engine::Random::Range(0, n - 1) : 0);
    engine::Ref<LumoSlotView> self(this);
    auto end = [self] {
        if (self) self->StartCoroutine(self->PlayEnd());
    };
    if (!match1 || !match2 || !match3) {
        SdkLog::Error("Slot: the view lacks a reel");
        // Without all three reels the round goes straight to its end, so the view is still
        // unlocked and a prize still paid.
        end();
        return;
    }
    match1->StartScroll(StopIdOf(stops.id1), nullptr);
    match2->StartScroll(StopIdOf(stops.id1), nullptr);
    // Only the third reel carries the callback, so PlayEnd starts once per round.
    match3->StartScroll(StopIdOf(stops.id3), end);
}

engine::Task LumoSlotView::PlayEnd() {
    if (paying_ && winObj) winObj->SetActive(true);
    // paying_ is still set during this wait, so a view destroyed now leaves the settlement to
    // OnDestroy.
    co_await engine::WaitForSeconds{kEndWait};
    Unlock();
    if (winObj) winObj->SetActive(false);
    if (paying_) SlotModel::Instance().ShowSettlement();
    paying_ = false;
    playTimes += 1;
    UpdateBtn();
}

void LumoSlotView::OnDestroy() {
    // Taken off the screen while the reels ran: the server has paid, so the prize still shows.
    if (!paying_) return;
    paying_ = false;
    SdkLog::Info("Slot: the view closed before the reels stopped");
    SlotModel::Instance().ShowSettlement();
}

void LumoSlotView::OpenDebug() {
    const double now = ViewModelBase::Now();
    if (now - lastClickTime <= kQuickTap) {
        const int before = click++;
        // before is the count without this tap: the first tap sets click to 1, the second sees 1,
        // and the eighth sees 7 and opens the log.
        if (before >= 7) {
            click = 0;
            LumoLog::OpenByGesture();
            return;
        }
    } else {
        // A slow tap is itself the first of a new series, hence 1 and not 0. The very first tap
        // also lands here, because lastClickTime starts far in the past.
        click = 1;
    }
    lastClickTime = now;
}

}  // namespace sdk
