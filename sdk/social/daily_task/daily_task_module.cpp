/*
 * Makes the daily task's components known to the prefab loader and its two scenes known to the
 * feature registry. The readers fill the views' references from prefab data by key. Both scenes
 * lead to the same DailyTaskModel, one through Show, which requests the tasks first, and the other
 * through ShowGuideView. InstallDailyTaskModule performs all the registrations.
 */
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/social/daily_task/daily_task_model.h"
#include "sdk/social/daily_task/lumo_daily_task_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"

namespace sdk {

using namespace sdk::social;

namespace {

// The keys must match the prefab's spelling; the views test these references for null before use,
// so a part left out of the prefab just goes undrawn.
void ReadDailyTaskView(LumoDailyTaskView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ctx.RefIf(j, "closeBtn", v.closeBtn);
    ctx.RefIf(j, "btn_credit", v.btn_credit);
    ctx.RefIf(j, "remainDaysText", v.remainDaysText);
    ctx.RefIf(j, "progress", v.progress);
    ctx.RefIf(j, "lineItem", v.lineItem);
    ctx.RefIf(j, "taskItemContent", v.taskItemContent);
    ctx.RefIf(j, "taskItem", v.taskItem);
    ctx.RefIf(j, "emptyTips", v.emptyTips);
    ctx.RefIf(j, "lineItemContent", v.lineItemContent);
}

void ReadGuideView(LumoDailyTaskGuideView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ctx.RefIf(j, "btn", v.btn);
    ctx.RefIf(j, "closeBtn", v.closeBtn);
}

}  // namespace

void InstallDailyTaskModule() {
    // The row and marker types have no reader because they look up their own parts by child name
    // in Awake.
    engine::RegisterComponent<TaskItem>("TaskItem");
    engine::RegisterComponent<LineItem>("LineItem");
    engine::RegisterComponent<LumoDailyTaskView>("LumoDailyTaskView", ReadDailyTaskView);
    engine::RegisterComponent<LumoDailyTaskGuideView>("LumoDailyTaskGuideView", ReadGuideView);
    // The singleton is overwritten in place, which drops the last record and keeps its address.
    engine::RegisterStateReset("sdk.social.daily_task",
                               [] { DailyTaskModel::Instance() = DailyTaskModel(); });
    FeatureRegistry::Register(
        ExtendsSceneType::DailyTask,
        {.open = [](ListenerPtr l) { DailyTaskModel::Instance().Show(std::move(l)); }, .remove = {}});
    FeatureRegistry::Register(
        ExtendsSceneType::DailyTaskGuide,
        {.open = [](ListenerPtr l) { DailyTaskModel::Instance().ShowGuideView(std::move(l)); },
         .remove = {}});
}

}  // namespace sdk
