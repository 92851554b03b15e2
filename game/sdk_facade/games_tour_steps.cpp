/*
 * Reads and stages the wheel, the scratch card and the toast for the tour. The daily-limit steps
 * first change the feature's shared model, then have the shown view redraw from it; the remaining
 * functions only look.
 */
#include "game/sdk_facade/games_tour_steps.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "sdk/features/scratch_card/lumo_scratcher_view.h"
#include "sdk/features/scratch_card/scratch_card_model.h"
#include "sdk/features/turntable/lumo_turntable_view.h"
#include "sdk/features/turntable/turntable_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace games_tour_steps {

namespace {

template <class T>
T* ViewOf(sdk::SceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    engine::GameObject* go = ui.IsShow(type) ? ui.GetView(type) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

// The day's plays as the server reports them once they are all used.
void UseUpDay(sdk::ViewModelBase& model) {
    // A model without an ads record gets a default one, since levelMax is read from it next.
    if (!model.commonData.ads) model.commonData.ads = sdk::HVAds{};
    model.commonData.ads->currentLevel = model.commonData.ads->levelMax;
}

}  // namespace

engine::Component* WheelSpinButton() {
    auto* view = ViewOf<sdk::LumoTurntableView>(sdk::SceneType::Turntable);
    return view ? view->playBtn : nullptr;
}

bool WheelSpinning() {
    auto* view = ViewOf<sdk::LumoTurntableView>(sdk::SceneType::Turntable);
    return view && view->Spinning();
}

bool WheelIdle() {
    auto* view = ViewOf<sdk::LumoTurntableView>(sdk::SceneType::Turntable);
    // Not the inverse of WheelSpinning: with no wheel shown both are false, and a locked view is
    // not idle even when the wheel stands still.
    return view && !view->isLockView;
}

bool ShowWheelAtDailyLimit() {
    auto* view = ViewOf<sdk::LumoTurntableView>(sdk::SceneType::Turntable);
    // A locked view is refused as well, so false can also mean busy, and the model stays unchanged
    // in that case.
    if (!view || view->isLockView) return false;
    UseUpDay(sdk::TurntableModel::Instance());
    view->UpdateBtn();
    return true;
}

bool ShowScratchCardAtDailyLimit() {
    auto* view = ViewOf<sdk::LumoScratcherView>(sdk::SceneType::ScratchCard);
    if (!view || view->isLockView) return false;
    UseUpDay(sdk::ScratchCardModel::Instance());
    view->Refresh();
    return true;
}

bool ToastRunning() {
    const sdk::LumoToastView* toast = sdk::LumoToastView::Instance;
    return toast && toast->running && toast->gameObject()->activeInHierarchy();
}

bool ToastInFullView() {
    const sdk::LumoToastView* toast = sdk::LumoToastView::Instance;
    // Alpha must have reached 1: at 0.6 during a fade ToastRunning is true but this is false.
    return ToastRunning() && toast->canvasGroup && toast->canvasGroup->alpha >= 1.0f;
}

}  // namespace games_tour_steps
