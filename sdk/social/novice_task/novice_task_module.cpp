/*
 * Connects the new-user feature to the engine and the SDK. The two readers fill the views from
 * prefab JSON, the state reset returns the static state to its start, and the registry entry lets
 * the feature be opened by type. InstallNoviceTaskModule has to run before FeatureRegistry::Open
 * can find the feature.
 */
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/social/novice_task/lumo_novice_task_views.h"
#include "sdk/social/novice_task/novice_task_model.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

using namespace sdk::social;

namespace {

void ReadRewardView(LumoNoviceTaskRewardView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ctx.RefIf(j, "amountText", v.amountText);
    ctx.RefIf(j, "noThanksBtn", v.noThanksBtn);
    ctx.RefIf(j, "withdrawBtn", v.withdrawBtn);
}

void ReadBoxView(LumoNoviceTaskView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ctx.RefIf(j, "root", v.root);
    ctx.RefIf(j, "title", v.title);
    ctx.RefIf(j, "boxBtn", v.boxBtn);
    ctx.RefIf(j, "openBox", v.openBox);
    // The title sprites are given as resource paths, not as references inside the prefab. A
    // missing key leaves the view's own value; a value that is not a string throws.
    if (j.contains("titleImgEn"))
        v.titleImgEn = engine::Resources::LoadSprite(j["titleImgEn"].get<std::string>());
    if (j.contains("titleImgId"))
        v.titleImgId = engine::Resources::LoadSprite(j["titleImgId"].get<std::string>());
}

}  // namespace

void InstallNoviceTaskModule() {
    engine::RegisterComponent<LumoNoviceTaskRewardView>("LumoNoviceTaskRewardView", ReadRewardView);
    engine::RegisterComponent<LumoNoviceTaskView>("LumoNoviceTaskView", ReadBoxView);
    engine::RegisterStateReset("sdk.social.novice_task", [] {
        // Assigning over the instance resets its fields but keeps its address, so a request
        // callback that captured this still points at the live model.
        NoviceTaskModel::Instance() = NoviceTaskModel();
        // A static of the view class, which the model's reset does not reach.
        LumoNoviceTaskRewardView::withdrawAmount.reset();
    });
    // Opening by type goes through plain Show, so isLoading stays as it was last set.
    FeatureRegistry::Register(
        ExtendsSceneType::NoviceTask,
        {.open = [](ListenerPtr l) { NoviceTaskModel::Instance().Show(std::move(l)); }, .remove = {}});
}

}  // namespace sdk
