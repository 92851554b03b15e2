// The turntable's module: its prefab components and its open operation.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/features/turntable/lumo_turntable_item.h"
#include "sdk/features/turntable/lumo_turntable_pointer.h"
#include "sdk/features/turntable/lumo_turntable_view.h"
#include "sdk/features/turntable/turntable_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

// The quoted keys are what prefab data is matched on, so a field may be renamed in C++ while its
// key has to stay as the prefabs spell it.
void ReadView(LumoTurntableView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "backBtn", v.backBtn);
    ctx.RefIf(j, "currentText", v.currentText);
    ctx.RefIf(j, "playBtn", v.playBtn);
    ctx.RefIf(j, "videoObj", v.videoObj);
    ctx.RefIf(j, "itemOri", v.itemOri);
    ctx.RefIf(j, "itemParent", v.itemParent);
    ctx.RefIf(j, "textParent", v.textParent);
    ctx.RefIf(j, "light", v.light);
    ctx.RefIf(j, "tipsText", v.tipsText);
}

void ReadItem(LumoTurntableItem& i, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "bgImage", i.bgImage);
    ctx.RefIf(j, "containerTrans", i.containerTrans);
    ctx.RefIf(j, "iconImage", i.iconImage);
    ctx.RefIf(j, "awardText", i.awardText);
    // The field's current value goes in as the third argument, so the colour the component was
    // constructed with is the one handed over as the default.
    i.rewardColor = jr::Colour(j, "rewardColor", i.rewardColor);
    i.xColor = jr::Colour(j, "xColor", i.xColor);
    i.xTextColor = jr::Colour(j, "xTextColor", i.xTextColor);
    i.yColor = jr::Colour(j, "yColor", i.yColor);
    i.yTextColor = jr::Colour(j, "yTextColor", i.yTextColor);
}

void ReadPointer(LumoTurntablePointer& p, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "pointerParticle", p.pointerParticle);
    ctx.RefIf(j, "wheel", p.wheel);
}

}  // namespace

// Ties three component names to their C++ types and readers, then hooks the model into state reset
// and scene opening. A prefab finds a component by the quoted name, so changing one means changing
// the prefabs too.
void InstallTurntableModule() {
    engine::RegisterComponent<LumoTurntableView>("LumoTurntableView", ReadView);
    engine::RegisterComponent<LumoTurntableItem>("LumoTurntableItem", ReadItem);
    engine::RegisterComponent<LumoTurntablePointer>("LumoTurntablePointer", ReadPointer);
    // A fresh model is assigned over the singleton instead of replacing the object, so references
    // to Instance() stay valid while its config goes back to the default.
    engine::RegisterStateReset("sdk.features.turntable",
                               [] { TurntableModel::Instance() = TurntableModel(); });
    // The model is looked up when the scene is opened, not at registration, and the listener is
    // moved through to Show.
    FeatureRegistry::Register(
        SceneType::Turntable,
        {.open = [](ListenerPtr l) { TurntableModel::Instance().Show(std::move(l)); }, .remove = {}});
}

}  // namespace sdk
