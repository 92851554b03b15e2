/*
 * Walks through the achievement bar, the sign-in calendar and the offline box and takes
 * screenshots on the way. It is a coroutine timed in frames: open a view, wait until it is shown,
 * let it settle, ask for the picture, then act. A view that does not come up in time stops
 * nothing: the steps that need its component are skipped and the tour goes on. Progress and
 * calendar values set on the way are not put back.
 */
#include "game/play/daily_tour.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "game/achievement/ui_archivement.h"
#include "game/play/auto_player.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/features/components/button_custom.h"
#include "sdk/features/framework/sdk_ui_manager.h"
#include "sdk/features/offline_box/lumo_offline_box_view.h"
#include "sdk/features/offline_box/offline_box_module.h"
#include "sdk/features/sign_in/lumo_sign_in_view.h"
#include "sdk/features/sign_in/sign_in_model.h"

namespace {

using sdk::SceneType;

engine::Task Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

// Gives up silently after limit frames, so code that needs the view has to check for it
// afterwards, as ViewOf does.
engine::Task UntilShown(SceneType type, int limit) {
    for (int i = 0; i < limit && !sdk::SDKUIManager::Instance().IsShow(type); ++i)
        co_await engine::NextFrame{};
}

void Shot(const std::string& folder, const char* name) {
    if (auto* rs = engine::RenderSystem::Get()) rs->RequestScreenshot(folder + "/" + name + ".png");
}

// Null when the view is not shown or its object has no T; callers test for both at once.
template <class T>
T* ViewOf(SceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    engine::GameObject* go = ui.IsShow(type) ? ui.GetView(type) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// The folder is taken by value so that the coroutine holds its own copy across every wait.
engine::Task DailyTour(std::string folder) {
    if (UIArchivement* bar = UIArchivement::I) {
        // 45 and the later Add(5) make 50, where the second shot expects the box to open. InitStep
        // has to come after the step is stored.
        PlayerData::I().SetAchieveStep(45);
        bar->InitStep();
        co_await Frames(10);
        Shot(folder, "achievement_bar");
        // The picture is only requested above; these frames pass before Add changes the bar.
        co_await Frames(2);
        bar->Add(5);
        co_await Frames(20);
        Shot(folder, "achievement_box_opening");
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        Shot(folder, "achievement_settlement");
        co_await Frames(2);
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
        co_await Frames(90);
        Shot(folder, "achievement_bar_after");
        co_await Frames(2);
    }
    SinOSManager::Instance().OpenSignInView();
    co_await UntilShown(SceneType::SignIn, 300);
    co_await Frames(40);
    Shot(folder, "sign_in_today_open");
    if (auto* view = ViewOf<sdk::LumoSignInView>(SceneType::SignIn)) {
        // The tap is queued, not run here, so the wait for the settlement follows it. Without a
        // button that wait runs through its 300 frames.
        if (view->getBtn) AutoPlayer::QueueTapOn(view->getBtn);
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
        co_await Frames(30);
        Shot(folder, "sign_in_today_claimed");
        co_await Frames(2);
        // The seventh day as the calendar shows it at the end of a cycle.
        if ((view = ViewOf<sdk::LumoSignInView>(SceneType::SignIn))) {
            // Days count from 0, so 6 is the seventh. Both values must be set before ShowDays.
            sdk::SignInModel::Instance().config.currentDay = 6;
            sdk::SignInModel::Instance().config.checkedToday = 0;
            view->ShowDays();
            co_await Frames(4);
            Shot(folder, "sign_in_day7");
            co_await Frames(2);
            view->Close();
        }
    }
    co_await Frames(20);
    // The pause has to be simulated before the box opens, since the first shot of it expects gifts
    // to be there.
    sdk::SimulatePause(900);
    SinOSManager::Instance().OpenOfflineBox();
    co_await UntilShown(SceneType::OfflineBox, 300);
    co_await Frames(60);
    Shot(folder, "offline_box_three_gifts");
    if (auto* view = ViewOf<sdk::LumoOfflineBoxView>(SceneType::OfflineBox)) {
        if (view->items[1] && view->items[1]->close) AutoPlayer::QueueTapOn(view->items[1]->close);
        co_await Frames(60 * 2 - 20);
        Shot(folder, "offline_box_opened");
        co_await UntilShown(SceneType::Settlement, 300);
        co_await Frames(40);
        Shot(folder, "offline_box_settlement");
        co_await Frames(2);
        sdk::SDKUIManager::Instance().DestroyView(SceneType::Settlement);
    }
    co_await Frames(10);
}
