/*
 * Puts the daily task and the new-user envelope into the states the tour needs, working directly
 * on the SDK's views. The two functions that can find nothing to show return false and change
 * nothing.
 */
#include "game/sdk_facade/tasks_tour_steps.h"

#include "sdk/social/daily_task/daily_task_model.h"
#include "sdk/social/daily_task/lumo_daily_task_view.h"
#include "sdk/social/novice_task/novice_task_data.h"
#include "sdk/social/novice_task/novice_task_model.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace tasks_tour_steps {

namespace {

// Null when the view is not on show, has no live entry in the dictionary, or lacks a component of
// the requested class, so View must match the type passed in.
template <class View>
View* Shown(sdk::ExtendsSceneType type) {
    auto& ui = sdk::SDKUIManager::Instance();
    if (!ui.IsShow(type)) return nullptr;
    auto it = ui.extendsViewDic.find(type);
    return it != ui.extendsViewDic.end() && it->second ? it->second->GetComponent<View>() : nullptr;
}

}  // namespace

void ShowDailyTaskGuide() {
    sdk::FeatureRegistry::Open(sdk::ExtendsSceneType::DailyTaskGuide, nullptr);
}

bool ShowEmptyDailyTask() {
    auto* view = Shown<sdk::social::LumoDailyTaskView>(sdk::ExtendsSceneType::DailyTask);
    if (!view) return false;
    // Emptied before UpdateView, so that the redraw works from a list without tasks.
    view->Record().tasks.clear();
    view->UpdateView();
    return true;
}

void CloseDailyTask() {
    sdk::SDKUIManager::Instance().DestroyView(sdk::ExtendsSceneType::DailyTask);
}

bool ShowNoviceBox() {
    // Without a received amount there is nothing to put in the box, so the view is not opened.
    if (!sdk::social::NoviceTaskModel::Instance().Data<sdk::social::LumoNewUserAmount>()) return false;
    sdk::SDKUIManager::Instance().ShowView(sdk::ExtendsSceneType::NoviceTask, nullptr);
    return true;
}

void CloseNovice() {
    // The reward view is closed before the task view it belongs with.
    sdk::SDKUIManager::Instance().DestroyView(sdk::ExtendsSceneType::NoviceTaskReward);
    sdk::SDKUIManager::Instance().DestroyView(sdk::ExtendsSceneType::NoviceTask);
}

}  // namespace tasks_tour_steps
