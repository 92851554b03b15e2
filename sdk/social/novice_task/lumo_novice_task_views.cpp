/*
 * Runs the new-user envelope from the closed box to the withdrawal. LumoNoviceTaskView plays the
 * opening, closes itself and hands the model's amount to LumoNoviceTaskRewardView. That view shows
 * the cash and withdraws it, after a rewarded advertisement if the record asks for one. Both use
 * isLockView to ignore taps while an animation or advertisement runs, and the lock must be cleared
 * before CloseView, which does nothing while it is set.
 */
#include "sdk/social/novice_task/lumo_novice_task_views.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/novice_task/novice_task_model.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk::social {

// Static, so that Show can set the amount before the view's Start reads it.
std::optional<LumoNewUserAmount> LumoNoviceTaskRewardView::withdrawAmount;

void LumoNoviceTaskRewardView::Show(const LumoNewUserAmount& amount) {
    withdrawAmount = amount;
    SDKUIManager::Instance().ShowView(ExtendsSceneType::NoviceTaskReward, nullptr);
}

void LumoNoviceTaskRewardView::Start() {
    // The model's record, when there is one, replaces the amount passed to Show.
    if (const auto* data = NoviceTaskModel::Instance().Data<LumoNewUserAmount>()) withdrawAmount = *data;
    if (withdrawBtn) withdrawBtn->onClick.AddListener([this] { OnWithdrawClick(); });
    if (noThanksBtn) noThanksBtn->onClick.AddListener([this] { OnNoThanksBtnClick(); });
    const auto& login = FrameConst::loginInfo;
    // Without a login the amount is shown with no currency symbol.
    const std::string symbol = login ? login->accountDto.symbol : std::string();
    if (amountText && withdrawAmount)
        amountText->SetText(symbol +
                            foundation::DoubleExtensions::ToCurrencyString(withdrawAmount->cash, true));
    if (noThanksBtn) {
        // Game time: the stepped clock in tests, and a pause holds the delay where it was. The tween
        // dies with the button.
        engine::Transform* t = noThanksBtn->transform();
        // Starts invisible, waits 3 s, then grows for 0.5 s, so the button is at full size after
        // 3.5 s.
        t->SetLocalScale({0, 0});
        engine::DOScale(t, 1.0f, kNoThanksGrow).SetDelay(kNoThanksDelay).SetTarget(t);
    }
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskPageShow);
}

void LumoNoviceTaskRewardView::OnWithdrawClick() {
    if (isLockView || withdrawn_ || !withdrawAmount) return;
    // No advertisement is asked for, so the withdrawal starts at once and the lock is not taken.
    if (withdrawAmount->video == 0) return Withdraw();
    isLockView = true;
    // Shared because the callbacks run after this function has returned: mark writes the flag and
    // close reads it.
    auto rewarded = std::make_shared<bool>(false);
    engine::Ref<LumoNoviceTaskRewardView> self(this);
    // A failed load or show only unlocks the view, so the player can tap again; nothing is
    // withdrawn.
    auto unlock = [self] {
        if (self) self->isLockView = false;
    };
    auto mark = [rewarded] { *rewarded = true; };
    AdModel::Play(ExtendsSceneTypeName(ExtendsSceneType::NoviceTask), AdType::reward, BannerType::size_smart,
                  {{adCallbackType::loadShow, [] {}},
                   {adCallbackType::loadFail, unlock},
                   {adCallbackType::willShowFail, unlock},
                   {adCallbackType::playFinish, mark},
                   {adCallbackType::rewardFinish, mark},
                   {adCallbackType::close, [self, rewarded] {
                        if (!self) return;
                        self->isLockView = false;
                        if (*rewarded) self->Withdraw();
                    }}});
}

void LumoNoviceTaskRewardView::Withdraw() {
    if (withdrawn_ || !withdrawAmount) return;
    // Never reset, so one view starts at most one withdrawal.
    withdrawn_ = true;
    LumoWithdrawInfo info;
    info.id = 1;
    info.amount = withdrawAmount->cash;
    info.type = LumoWithdrawType::new_user_envelope;
    info.withdrawType = withdrawAmount->withdrawType;
    info.payIcon = withdrawAmount->withdrawTypeIcon;
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskWithdrawClick);
    // The callback captures nothing because this view is closed right below and may be gone when
    // the withdrawal succeeds.
    LumoWithdrawView::ShowView(info, [] {
        SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskWithdrawSuccess);
        SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::NoviceTaskWithdrawSuccess);
    });
    CloseView();
}

void LumoNoviceTaskRewardView::OnNoThanksBtnClick() {
    if (isLockView) return;
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskWithdrawClose);
    CloseView();
}

void LumoNoviceTaskRewardView::CloseView() {
    if (isLockView) return;
    Destroy();
}

// ---- the gift box --------------------------------------------------------------------------------

void LumoNoviceTaskView::Start() {
    if (root) root->onClick.AddListener([this] { OpenBox(); });
    if (title) {
        const bool indonesia = LanguagesTool::Ins().GetCountryCode() == ECountryCode::ID;
        // Indonesia gets its own title and other countries the English one; if the chosen sprite
        // is missing, the title stays as it was.
        if (auto sprite = indonesia ? titleImgId : titleImgEn) {
            title->SetSprite(sprite);
            title->SetNativeSize();
        }
    }
    if (openBox) openBox->SetLocalScale({0, 0});
    // Loops without end, so it has to be killed by StopBoxAnimations, which finds it by its
    // target.
    if (boxBtn)  // the idle sway of the closed box
        engine::DOScale(boxBtn, 1.06f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(boxBtn);
    SDKExtendsReport::Report(SDKExtendsReportEvent::NoviceTaskPageShow);
}

void LumoNoviceTaskView::OnDestroy() {
    StopBoxAnimations();
}

void LumoNoviceTaskView::StopBoxAnimations() {
    if (boxBtn) engine::DOKill(boxBtn);
    if (openBox) engine::DOKill(openBox);
}

void LumoNoviceTaskView::OpenBox() {
    if (isLockView) return;
    // Held until the sequence completes, so further taps cannot start a second opening.
    isLockView = true;
    AudioManager::Play(SoundName::GameEnsure, 1.0f);
    // The idle sway drives the same scale as the sequence and would fight it if left running.
    StopBoxAnimations();
    engine::Sequence s = engine::Tweens::NewSequence();
    if (boxBtn) {
        // The steps run one after another: 1.1 s for the closed box, 0.3 s for the open one and a
        // 1 s hold, 2.4 s in all when both parts are set.
        s.Append(engine::DOScale(boxBtn, 1.05f, 0.2f));
        s.Append(engine::DOScale(boxBtn, 0.7f, 0.3f));
        s.Append(engine::DOScale(boxBtn, 1.2f, 0.3f));
        s.Append(engine::DOScale(boxBtn, 0.0f, 0.3f));
    }
    if (openBox) s.Append(engine::DOScale(openBox, 1.0f, 0.3f));
    s.AppendInterval(1.0f);
    engine::Ref<LumoNoviceTaskView> self(this);
    s.OnComplete([self] {
        if (!self) return;
        self->StopBoxAnimations();
        // Unlocked first, or CloseView would return early. False keeps this close from being
        // reported as a cancel.
        self->isLockView = false;
        self->CloseView(false);
        // Without a record in the model the box just closes and no reward follows.
        if (const auto* data = NoviceTaskModel::Instance().Data<LumoNewUserAmount>())
            LumoNoviceTaskRewardView::Show(*data);
    });
    // Gives the sequence the box as its target, so StopBoxAnimations can also end it if the view
    // is destroyed midway.
    if (boxBtn) s.SetTarget(boxBtn);
}

void LumoNoviceTaskView::CloseView(bool isClickQuit) {
    if (isLockView) return;
    StopBoxAnimations();
    Destroy();
    if (isClickQuit) ReportFeatureEvent("buttom_click_cancel", {{"page_name", PageName(sceneType)}});
}

}  // namespace sdk::social
