// The leaderboard module: its view component, registry entry and model reset.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "sdk/social/leaderboard/leaderboard_model.h"
#include "sdk/social/leaderboard/leaderboard_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"

namespace sdk {

// Ties the leaderboard to the engine by name, to the state reset and to the feature registry.
void InstallLeaderboardModule() {
    namespace jr = engine::json_read;
    // RefIf fills the view's pointers from the prefab's keys; the view checks each one for null
    // before use.
    engine::RegisterComponent<LeaderboardView>(
        "LeaderboardView", [](LeaderboardView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "closeBtn", v.closeBtn);
            ctx.RefIf(j, "itemParent", v.itemParent);
            ctx.RefIf(j, "scroll", v.scroll);
            ctx.RefIf(j, "emptyTips", v.emptyTips);
        });
    // Assigning a fresh model drops the loaded entries and puts isLoading and pageSize back to
    // their defaults.
    engine::RegisterStateReset("sdk.social.leaderboard",
                               [] { social::LeaderboardModel::Instance() = social::LeaderboardModel(); });
    // Opening goes through plain Show, so the overlay follows the model's current isLoading.
    FeatureRegistry::Register(
        ExtendsSceneType::LeaderboardView,
        {.open = [](ListenerPtr l) { social::LeaderboardModel::Instance().Show(std::move(l)); },
         .remove = {}});
}

}  // namespace sdk
