/*
 * Runs the press, advertisement and request cycle for views that offer a few plays per opening.
 * Press sets isLockView, which blocks both further presses and closing, then calls Request
 * directly or after the advertisement. The subclass must call Unlock once its request has ended.
 */
#include "sdk/ui/lumo_round_view.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/view_model.h"

namespace sdk {

void LumoRoundView::ConnectButtons() {
    if (backBtn) backBtn->onClick.AddListener([this] { Close(); });
    if (playBtn) {
        playBtn->onClick.AddListener([this] { Press(); });
        playBtn->isOpenClickScale = true;
    }
}

void LumoRoundView::UpdateBtn() {
    const ViewModelBase& model = Model();
    if (levelMaxPerRound < 0) {
        const HVAds ads = model.commonData.ads.value_or(HVAds{});
        // With 5 plays per round, 10 per day and 8 used, this opening gets min(5, 2) = 2. It is
        // computed once, so later changes to currentLevel do not shrink it.
        levelMaxPerRound = std::max(0, std::min(ads.levelMaxPerRound, ads.levelMax - ads.currentLevel));
    }
    // The playTimes > 0 test lets a view with 0 plays allowed stay open and show its limit line.
    // Close does nothing while the view is locked, so Unlock must come before this call.
    if (playTimes > 0 && playTimes >= levelMaxPerRound) {
        Close();
        return;
    }
    if (videoObj) videoObj->SetActive(model.IsAdPlay());
    if (currentText)
        currentText->SetText(LanguagesTool::Ins().GetTextByKey("Freetimes") + ":" +
                             std::to_string(playTimes) + "/" + std::to_string(levelMaxPerRound));
    if (tipsText) {
        tipsText->gameObject()->SetActive(model.IsUpLimit());
        tipsText->SetText(LanguagesTool::Ins().GetTextByKey(LimitTextKey()));
    }
}

void LumoRoundView::Press() {
    AudioManager::Play(SoundName::GameEnsure, 1.0f);
    if (isLockView) return;
    ViewModelBase& model = Model();
    model.ReportEvent_spinClick();
    if (model.IsUpLimit()) {
        LumoToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    if (playBtn) playBtn->SetInteractable(false);
    if (!model.IsAdPlay()) {
        Request();
        return;
    }
    // The advertisement may end after the view is gone, so the callbacks test a Ref instead of
    // using this.
    engine::Ref<LumoRoundView> self(this);
    AdModel::PlayRewarded(
        AdPlacement(),
        [self] {
            if (self) self->Request();
        },
        [self] {
            if (self) self->Unlock();
        });
}

void LumoRoundView::Unlock() {
    isLockView = false;
    if (playBtn) playBtn->SetInteractable(true);
}

bool LumoRoundView::OnBackKey() {
    Close();
    return true;
}

void LumoRoundView::Close() {
    if (isLockView || closed_) return;
    closed_ = true;
    LumoView::Destroy();
    ReportEvent_pageQuitClick();
}

}  // namespace sdk
