/*
 * Runs the popup box from the tap to the settlement, with an advertisement in between when the
 * model asks for one. Open takes the lock isLockView, RequestPayment pays, and Burst plays the
 * opening and then shows the settlement. A failed advertisement or payment goes through Unlock so
 * the player can try again. Close refuses to work while the lock is held, so the back key and the
 * no-thanks button cannot interrupt a payment.
 */
#include "sdk/features/boxes/lumo_popup_box_view.h"

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/effects/particle_system.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/lumo_toast_view.h"

namespace sdk {

namespace {

constexpr const char* kIdleClip = "popupBoxIdle";
// The burst: a little swell, a squeeze, then the box bursts open (seconds and scales).
constexpr float kSwellTime = 0.2f, kSwellScale = 1.05f;
constexpr float kSqueezeTime = 0.3f, kSqueezeScale = 0.7f;
constexpr float kPopTime = 0.3f, kPopScale = 1.2f;

}  // namespace

void LumoPopupBoxView::Start() {
    if (boxBtn) boxBtn->onClick.AddListener([this] { Open(); });
    if (boxTextBtn) boxTextBtn->onClick.AddListener([this] { Open(); });
    if (noThanksBtn) noThanksBtn->onClick.AddListener([this] { NoThanks(); });
}

void LumoPopupBoxView::OnEnable() {
    // Shown again for another box, the dressing follows the new data.
    const PopupBoxModel& model = PopupBoxModel::Instance();
    if (playIcon) playIcon->SetActive(model.IsAdPlay());
    if (coinIcon && model.commonData.userCoin)
        SDKTool::SetCurrencyIcon(coinIcon, model.commonData.userCoin->sysCode, "");
}

void LumoPopupBoxView::Open() {
    AudioManager::Play(SoundName::GameEnsure, 1.0f);
    // Tested after the sound, so a tap on a locked box still clicks but starts nothing.
    if (isLockView) return;
    PopupBoxModel& model = PopupBoxModel::Instance();
    model.ReportEvent_spinClick();
    // Returns before the lock is taken, so the box can still be dismissed after the toast.
    if (model.IsUpLimit()) {
        LumoToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    if (model.IsAdPlay())
        OpenWithAdvertisement();
    else
        RequestPayment();
}

void LumoPopupBoxView::SetWaiting(bool waiting) {
    if (boxBtn) boxBtn->SetInteractable(!waiting);
    if (boxTextBtn) boxTextBtn->SetInteractable(!waiting);
}

// Undoes both the lock and the disabled look; used where an attempt ends without payment.
void LumoPopupBoxView::Unlock() {
    isLockView = false;
    SetWaiting(false);
}

void LumoPopupBoxView::OpenWithAdvertisement() {
    // A reward earned by an earlier advertisement whose payment failed must not pay for this one.
    isReward = false;
    SetWaiting(true);
    engine::Ref<LumoPopupBoxView> self(this);
    auto unlock = [self] {
        if (!self) return;
        self->Unlock();
        LumoToastView::ShowNoAdvertisement();
    };
    // Only records the reward. Payment waits for the close callback, so the burst does not play
    // behind the advertisement, and two reward events still lead to one payment.
    auto rewarded = [self] {
        if (self) self->isReward = true;
    };
    AdCallbacks callbacks{
        {adCallbackType::loadShow, [] {}},
        {adCallbackType::loadFail, unlock},
        {adCallbackType::willShowFail, unlock},
        {adCallbackType::playFinish, rewarded},
        {adCallbackType::rewardFinish, rewarded},
        {adCallbackType::close,
         [self] {
             if (!self) return;
             if (self->isReward) {
                 // The buttons look enabled again, but isLockView stays set through the payment,
                 // so another tap cannot send a second request.
                 self->SetWaiting(false);
                 self->RequestPayment();
             } else {
                 self->Unlock();
             }
         }},
    };
    // Names the kind of box being paid, so a tapped bubble plays its advertisement under BubbleBox
    // rather than PopupBox.
    AdModel::Play(SceneTypeName(PopupBoxModel::Instance().source), AdType::reward, BannerType::size_smart,
                  std::move(callbacks));
}

void LumoPopupBoxView::RequestPayment() {
    engine::Ref<LumoPopupBoxView> self(this);
    // Success keeps the lock, which Burst releases at its end; failure releases it at once.
    PopupBoxModel::Instance().ReqFinished(
        [self] {
            if (self) self->Burst();
        },
        [self] {
            if (self) self->Unlock();
        });
}

void LumoPopupBoxView::Burst() {
    if (boxAni) boxAni->Stop(kIdleClip);
    engine::Ref<LumoPopupBoxView> self(this);
    auto settle = [self] {
        if (!self) return;
        PopupBoxModel::Instance().ShowSettlement();
        if (self->boxBtn) engine::DOKill(self->boxBtn->transform());
        // Must come before Close, which returns early while the lock is held. The false argument
        // keeps a paid box from being reported as cancelled.
        self->isLockView = false;
        self->Close(false);
    };
    if (!boxBtn) {
        settle();
        return;
    }
    engine::Transform* box = boxBtn->transform();
    engine::Sequence burst = engine::Tweens::NewSequence();
    burst.Append(engine::DOScale(box, kSwellScale, kSwellTime))
        .Append(engine::DOScale(box, kSqueezeScale, kSqueezeTime))
        .Append(engine::DOScale(box, kPopScale, kPopTime));
    // Fires 0.2 + 0.3 = 0.5 seconds in, as the squeeze ends and the final pop begins; the whole
    // burst lasts 0.8 seconds.
    if (burstFx)
        burst.InsertCallback(kSwellTime + kSqueezeTime, [self] {
            if (self && self->burstFx) self->burstFx->Play();
        });
    burst.SetTarget(box);
    burst.OnComplete(settle);
}

void LumoPopupBoxView::Close(bool report) {
    if (isLockView || closed_) return;
    closed_ = true;
    if (boxBtn) engine::DOKill(boxBtn->transform());
    // Picks whose interval restarts: closing a popup opened from a bubble stamps BubbleModel and
    // leaves the popup box's own time as it was.
    const SceneType paidFor = PopupBoxModel::Instance().source;
    LumoView::Destroy();
    if (report) ReportEvent_buttomClickCancel();
    BoxModelOf(paidFor).lastShowTime = ViewModelBase::Now();
}

}  // namespace sdk
