/*
 * Teaches the prefab loader to build two component types from JSON. Each callback looks up one
 * optional key and passes its value to the PrefabContext together with the place the reference
 * belongs.
 */
#include "foundation/register.h"

#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "foundation/events/event_permeate.h"
#include "foundation/overlay/game_util.h"

namespace foundation {

void RegisterFoundationComponents() {
    engine::RegisterComponent<EventPermeate>(
        "EventPermeate", [](EventPermeate& e, const nlohmann::json& j, engine::PrefabContext& ctx) {
            // A missing key leaves target untouched.
            if (auto it = j.find("target"); it != j.end())
                ctx.RefObject(*it, [&e](engine::GameObject* go) { e.target = go; });
        });
    engine::RegisterComponent<GameUtil>("GameUtil",
                                        [](GameUtil& g, const nlohmann::json& j, engine::PrefabContext& ctx) {
                                            if (auto it = j.find("loading"); it != j.end())
                                                ctx.Ref(*it, g.loading);
                                        });
}

}  // namespace foundation
