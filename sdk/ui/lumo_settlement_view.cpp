/*
 * Drives the reward screen from the static SettlementModel, which outlives the view. Start wires
 * the buttons and lays out the data; Claim then either closes or plays a rewarded advertisement,
 * asks the server for the doubling and lays out again. Close may put an interstitial in front of
 * DestroyView, which ends the view and runs the close callback. isLockView spans each
 * advertisement and request, and the callbacks hold a Ref they test, because the view can be gone
 * when they run.
 */
#include "sdk/ui/lumo_settlement_view.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/settlement_model.h"
#include "sdk/ui/view_model.h"

namespace sdk {

namespace {

// False also when the data or its award is missing, so Claim then simply closes.
bool Doublable() {
    const auto& d = SettlementModel::data;
    return d && d->award && d->award->doubles == 1;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void LumoSettlementView::Awake() {
    SetLocalText(transform(), "root/title/Text", "Congratulations");
    SetLocalText(transform(), "root/panel/caption", "YourReward");
    SetLocalText(transform(), "root/panel/balanceLine/caption", "Balance");
    SetLocalText(transform(), "root/getBtn/getLayout/label", "Claim");
    SetLocalText(transform(), "root/closeBtn", "NoThanks");
}

void LumoSettlementView::Start() {
    if (getBtn) {
        getBtn->onClick.AddListener([this] { Claim(); });
        getBtn->isOpenClickScale = true;
    }
    if (closeBtn) closeBtn->onClick.AddListener([this] { NoThanks(); });
    Layout(false);
}

void LumoSettlementView::Layout(bool success) {
    const bool doublable = Doublable();
    SetActive(playIcon, doublable);
    SetActive(doubleIcon, doublable);
    // After a doubling the button stays hidden even if the award still says doubles == 1, since
    // there is nothing left to decline.
    if (closeBtn) closeBtn->gameObject()->SetActive(doublable && !success);
    if (getLayout) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(getLayout);

    const auto& d = SettlementModel::data;
    if (d && d->award && awardTxt)
        awardTxt->SetText(foundation::DoubleExtensions::ToCurrencyString(d->award->amount, true));
    if (d && d->userCoin && balanceTxt)
        balanceTxt->SetText(foundation::DoubleExtensions::ToCurrencyString(d->userCoin->coin, true));
    if (d && d->award && awardIcon) SDKTool::SetCurrencyIcon(awardIcon, d->award->sysCode, d->award->sysIcon);
    if (awardLayout) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(awardLayout);
    if (balanceLayout) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(balanceLayout);
    // Sounds on each layout, so again after a doubling and after a refused one.
    AudioManager::Play(SoundName::GameSettle, 1.0f);
}

void LumoSettlementView::Claim() {
    AudioManager::Play(SoundName::GameEnsure, 1.0f);
    // Tested after the click sound, so a press on a locked view is heard but does nothing else.
    if (isLockView) return;
    SettlementModel::ReportEvent_rewardButtomClick(false);
    if (!Doublable()) {
        Close();
        return;
    }
    // Locked before Play, so that a failure reported during the call still leaves the view
    // unlocked.
    isLockView = true;
    // The claim button looks disabled while the advertisement loads or plays.
    if (getBtn) getBtn->SetInteractable(false);
    engine::Ref<LumoSettlementView> self(this);
    // The reward and close callbacks are separate closures, so they share this flag through the
    // pointer. The reward must be reported before the close; a close that finds it false counts as
    // an advertisement left early.
    auto isReward = std::make_shared<bool>(false);
    auto unlock = [self] {
        if (!self) return;
        self->isLockView = false;
        if (self->getBtn) self->getBtn->SetInteractable(true);
    };
    auto failed = [unlock] {
        unlock();
        LumoToastView::ShowNoAdvertisement();
    };
    auto rewarded = [isReward] { *isReward = true; };
    // Without a reward the view is unlocked and no request goes out. With one, the button looks
    // enabled again but isLockView stays set until the request answers, so a second press cannot
    // start another doubling.
    auto closed = [self, isReward, unlock] {
        if (!*isReward) {
            unlock();
            return;
        }
        if (self && self->getBtn) self->getBtn->SetInteractable(true);
        const double startedAt = ViewModelBase::Now();
        SettlementModel::ReqDouble(
            [self, startedAt] {
                // Tracked before the view test, so the time is reported even when the view has
                // gone.
                SDKReport::TrackDoubleReward(ViewModelBase::Now() - startedAt,
                                             PageName(SettlementModel::sceneType));
                if (!self) return;  // the settlement closed meanwhile: the model and balance are updated
                self->Layout(true);
                self->isLockView = false;
            },
            [self](const std::string& text) {
                // This answer withdraws the offer: doubles becomes 0 in the shared model even
                // without a view, the icons and the no-thanks button go, and the next Claim
                // closes. Other failures leave doubles alone, so the player can try again.
                if (text == "202104" && SettlementModel::data && SettlementModel::data->award) {
                    SettlementModel::data->award->doubles = 0;
                    if (self) self->Layout(true);
                }
                if (self) self->isLockView = false;
            });
    };
    // Both finish events set the same flag, so either one is enough and getting both changes
    // nothing.
    AdModel::Play(SceneTypeName(SettlementModel::sceneType), AdType::reward, BannerType::size_smart,
                  {{adCallbackType::loadShow, [] {}},
                   {adCallbackType::loadFail, failed},
                   {adCallbackType::willShowFail, failed},
                   {adCallbackType::playFinish, rewarded},
                   {adCallbackType::rewardFinish, rewarded},
                   {adCallbackType::close, closed}});
}

void LumoSettlementView::NoThanks() {
    SettlementModel::ReportEvent_rewardButtomClick(true);
    Close();
}

bool LumoSettlementView::OnBackKey() {
    // Uses DestroyView rather than the inherited Destroy, which would skip the close callback.
    if (!isLockView) DestroyView();
    return true;
}

void LumoSettlementView::Close() {
    const auto& d = SettlementModel::data;
    // The interstitial plays only when the data asks for it with 1 and isGetDoubleAward is false;
    // otherwise the view goes at once.
    if (!d || !d->ads || d->ads->interstitial != 1 || SettlementModel::isGetDoubleAward) {
        DestroyView();
        return;
    }
    isLockView = true;
    engine::Ref<LumoSettlementView> self(this);
    // Serves failure and close alike, so a missing advertisement cannot keep the screen open.
    // playFinish does nothing because the close event ends the view.
    auto destroy = [self] {
        if (self) self->DestroyView();
    };
    AdModel::Play(SceneTypeName(SettlementModel::sceneType), AdType::Interstitial, BannerType::size_smart,
                  {{adCallbackType::loadShow, [] {}},
                   {adCallbackType::loadFail, destroy},
                   {adCallbackType::willShowFail, destroy},
                   {adCallbackType::close, destroy},
                   {adCallbackType::playFinish, [] {}}});
}

void LumoSettlementView::DestroyView() {
    // The callback runs after the view has been given up, and it is static, so nothing of this
    // object is touched after Destroy.
    Destroy();
    SettlementModel::closeCallback.Invoke();
}

}  // namespace sdk
