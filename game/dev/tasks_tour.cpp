/*
 * Shoots the daily task screens and then the new-user envelope, opening them through the facade or
 * the step helpers. Screens are closed by hand between the two parts, because the next step's wait
 * would otherwise treat a leftover covering one as a popup to dismiss.
 */
#include "game/dev/tasks_tour.h"

#include "engine/ui/button.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
#include "game/sdk_facade/sdk_screens.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/sdk_facade/tasks_tour_steps.h"

namespace {

namespace steps = tasks_tour_steps;

bool SdkShown(const char* name) {
    return FindSdkScreen(ShownSdkScreens(), name) != nullptr;
}

// Pokes every 60 frames for at most 1800; an empty poke just waits.
StepOptions Keeping(std::vector<std::string> keep, std::function<void()> poke, float settle) {
    StepOptions o;
    o.keep = std::move(keep);
    o.poke = std::move(poke);
    o.pokeEvery = 60;
    o.limit = 60 * 30;
    o.settle = settle;
    return o;
}

void TapButton(const char* screenName, const char* button) {
    // The list stays in a local so that the screen found in it remains valid while its button is
    // looked up.
    std::vector<SdkScreen> screens = ShownSdkScreens();
    if (const SdkScreen* screen = FindSdkScreen(screens, screenName))
        if (engine::ui::Button* b = SdkScreenButton(*screen, button)) AutoPlayer::QueueTapOn(b);
}

}  // namespace

engine::Task TasksTour(TourSteps& t) {
    // Options built before each wait (a braced list inside a co_await trips the compiler).
    StepOptions guide = Keeping({"daily_task_guide"}, steps::ShowDailyTaskGuide, 0.8f);
    co_await t.Reach(
        "daily_task_guide", [] { return SdkShown("daily_task_guide"); }, guide);
    // Its button leads into the task list.
    StepOptions list = Keeping(
        {"daily_task_guide", "daily_task"}, [] { TapButton("daily_task_guide", "btn"); }, 1.0f);
    co_await t.Reach(
        "daily_task", [] { return SdkShown("daily_task"); }, list);
    steps::ShowEmptyDailyTask();
    // The list is already up, so the wait ends at once and these 12 settling frames are all the
    // time the emptied list gets to redraw.
    StepOptions empty = Keeping({"daily_task"}, {}, 0.2f);
    co_await t.Reach(
        "daily_task_empty", [] { return SdkShown("daily_task"); }, empty);
    steps::CloseDailyTask();
    // The envelope as the first pop opens it; its decline button grows in after 3 s.
    StepOptions reward = Keeping(
        {"novice_task_reward"}, [] { SinOSManager::Instance().OpenNoviceTask(); }, 3.8f);
    // Settling takes 3.8 * 60 = 228 frames, 48 more than the 180 before the decline button starts
    // to grow.
    co_await t.Reach(
        "novice_task_reward", [] { return SdkShown("novice_task_reward"); }, reward);
    steps::CloseNovice();
    StepOptions box = Keeping(
        {"novice_task"}, [] { steps::ShowNoviceBox(); }, 1.0f);
    co_await t.Reach(
        "novice_task", [] { return SdkShown("novice_task"); }, box);
    steps::CloseNovice();
    // Gives the closing some frames to take effect before the caller's next tour begins.
    co_await WaitFrames(10);
}
