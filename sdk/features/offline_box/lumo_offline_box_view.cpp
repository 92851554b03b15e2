/*
 * Takes one click on a gift through to the settlement. Each gift passes its index to Get, which
 * goes on to Pay directly or after a rewarded advertisement; Pay asks the server, Open plays the
 * reveal and Settle shows the prize and closes the view. isLockView is held from the accepted pick
 * until a failure or the settlement, so a second pick or no-thanks has no effect in between.
 */
#include "sdk/features/offline_box/lumo_offline_box_view.h"

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/features/offline_box/offline_box_model.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_toast_view.h"

namespace sdk {

namespace {
constexpr float kMoveSeconds = 1.0f;  // the picked box flies to the centre
constexpr float kShowSeconds = 1.0f;  // the opened box shows before the settlement
}  // namespace

void GiftItem::Init(int i, std::function<void(int)> cb) {
    index = i;
    callback = std::move(cb);
}

void GiftItem::Start() {
    // The callback is looked up when the click comes, so Init may run after this listener is
    // added.
    if (close)
        close->onClick.AddListener([this] {
            if (callback) callback(index);
        });
}

void LumoOfflineBoxView::Start() {
    if (noThankBtn) noThankBtn->onClick.AddListener([this] { Close(); });
    // Init replaces the index read from the prefab with the position in items, which Open later
    // uses to find the box again.
    for (int i = 0; i < int(items.size()); ++i)
        if (items[size_t(i)]) items[size_t(i)]->Init(i, [this](int index) { Get(index); });
}

void LumoOfflineBoxView::Get(int index) {
    if (isLockView) return;
    OfflineBoxModel& model = OfflineBoxModel::Instance();
    model.ReportEvent_spinClick();
    // Checked before the lock is taken: a pick over the limit shows the tip and leaves the view
    // usable, though the click has already been reported.
    if (model.IsUpLimit()) {
        LumoToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    if (!model.IsAdPlay()) {
        Pay(index);
        return;
    }
    // Cleared for each advertisement, so a reward left from an earlier try whose payment failed
    // cannot pay this pick.
    isReward = false;
    engine::Ref<LumoOfflineBoxView> self(this);
    auto unlock = [self] {
        if (self) self->isLockView = false;
    };
    auto rewarded = [self] {
        if (self) self->isReward = true;
    };
    // Either finish event only marks the reward; payment waits for close. A close that arrives
    // with isReward still false just unlocks the boxes, as do both failure events.
    AdCallbacks callbacks{
        {adCallbackType::loadShow, [] {}},
        {adCallbackType::loadFail, unlock},
        {adCallbackType::willShowFail, unlock},
        {adCallbackType::playFinish, rewarded},
        {adCallbackType::rewardFinish, rewarded},
        {adCallbackType::close,
         [self, index] {
             if (!self) return;
             if (self->isReward)
                 self->Pay(index);
             else
                 self->isLockView = false;
         }},
    };
    AdModel::Play("OfflineBox", AdType::reward, BannerType::size_smart, std::move(callbacks));
}

// The lock stays on during the request. Success goes on to Open, failure releases it so that the
// player can pick again.
void LumoOfflineBoxView::Pay(int index) {
    engine::Ref<LumoOfflineBoxView> self(this);
    OfflineBoxModel::Instance().ReqFinished(
        [self, index] {
            if (self) self->Open(index);
        },
        [self] {
            if (self) self->isLockView = false;
        });
}

void LumoOfflineBoxView::Open(int index) {
    picked = index;
    GiftItem* box = items[size_t(index)];
    for (GiftItem* other : items)
        if (other && other != box) other->gameObject()->SetActive(false);
    // With no gift object to animate, the prize is still settled, at once.
    if (!box) {
        Settle();
        return;
    }
    if (box->idle) box->idle->Stop();
    if (box->bg) box->bg->SetEnabled(false);
    engine::Ref<LumoOfflineBoxView> self(this);
    engine::Ref<GiftItem> gift(box);
    engine::Sequence open = engine::Tweens::NewSequence();
    // The move takes the first second, the closed box is swapped for the opened one at 1 s, and
    // the settlement follows at 2 s.
    open.Append(engine::DOLocalMove(box->transform(), openAwardPos, kMoveSeconds))
        .AppendCallback([gift] {
            if (gift && gift->open) gift->open->SetActive(true);
            if (gift && gift->close) gift->close->gameObject()->SetActive(false);
        })
        .AppendInterval(kShowSeconds)
        .AppendCallback([self] {
            if (self) self->Settle();
        });
    open.SetTarget(box->transform());
}

void LumoOfflineBoxView::Settle() {
    OfflineBoxModel::Instance().ShowSettlement();
    isLockView = false;
    LumoView::Destroy();
}

void LumoOfflineBoxView::Close() {
    if (isLockView) return;
    LumoView::Destroy();
    ReportEvent_buttomClickCancel();
}

}  // namespace sdk
