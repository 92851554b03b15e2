// The slot machine's module: its prefab components, its entrance opener and its open operation.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/features/slot/lumo_slot_view.h"
#include "sdk/features/slot/scroll_machine.h"
#include "sdk/features/slot/slot_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

void ReadView(LumoSlotView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "backBtn", v.backBtn);
    ctx.RefIf(j, "currentText", v.currentText);
    ctx.RefIf(j, "playBtn", v.playBtn);
    ctx.RefIf(j, "videoObj", v.videoObj);
    ctx.RefIf(j, "match1", v.match1);
    ctx.RefIf(j, "match2", v.match2);
    ctx.RefIf(j, "match3", v.match3);
    ctx.RefIf(j, "debugBtn", v.debugBtn);
    ctx.RefIf(j, "tipsText", v.tipsText);
    ctx.RefIf(j, "winObj", v.winObj);
}

// "curve": [[time, value], ...] with Smooth interpolation; anything else keeps the default ease-out.
void ReadCurve(ScrollMachine& m, const json& j, PrefabContext& ctx) {
    if (!jr::Has(j, "curve")) return;
    const json& keys = j["curve"];
    std::vector<engine::Keyframe> out;
    // Malformed keys are skipped one by one, so [[0, 0], "x", [1, 1]] still yields a curve of two
    // keys.
    if (keys.is_array())
        for (const json& k : keys)
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                out.push_back({k[0].get<float>(), k[1].get<float>()});
    // The curve is assigned only after this check, so the reel keeps its previous one when too few
    // keys remain.
    if (out.size() < 2) {
        ctx.Warn("curve: needs at least two [time, value] keys");
        return;
    }
    m.curve = engine::AnimationCurve(std::move(out), engine::KeyInterpolation::Smooth);
}

// Reads a reel's settings from its prefab. Numbers pass their current value as the fallback, so
// the member defaults hold for keys that are left out.
void ReadReel(ScrollMachine& m, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "matchineItem", m.matchineItem);
    if (jr::Has(j, "randomSprites") && j["randomSprites"].is_array()) {
        m.randomSprites.clear();
        for (const json& path : j["randomSprites"]) {
            auto sprite = path.is_string() ? engine::Resources::LoadSprite(path.get<std::string>()) : nullptr;
            if (!sprite) ctx.Warn("randomSprites: no sprite " + path.dump());
            // A sprite that failed to load is stored as null instead of being skipped, because
            // picture i belongs to prize i and a gap would shift all later pictures.
            m.randomSprites.push_back(std::move(sprite));
        }
    }
    m.itemSize = jr::Vec(j, "itemSize", m.itemSize);
    m.interval = jr::Int(j, "interval", m.interval);
    // The scroll distance contains turns - 1 full cycles, so a value below 1 would make that part
    // negative.
    m.turns = std::max(1, jr::Int(j, "turns", m.turns));
    m.scrollTime = jr::Float(j, "scrollTime", m.scrollTime);
    // The scroll divides by this time. The negated test also catches NaN, which a plain "<= 0"
    // would let through.
    if (!(m.scrollTime > 0)) {
        ctx.Warn("scrollTime: must be above 0");
        m.scrollTime = 4;
    }
    ReadCurve(m, j, ctx);
}

}  // namespace

// Makes the slot machine known to the engine and the feature registry. The two readers run on
// prefab data; MachineItem has none, since a reel fills its symbols itself in Layout and adds the
// component to copies that lack it.
void InstallSlotModule() {
    engine::RegisterComponent<LumoSlotView>("LumoSlotView", ReadView);
    engine::RegisterComponent<ScrollMachine>("ScrollMachine", ReadReel);
    engine::RegisterComponent<MachineItem>("MachineItem");
    // Assigning a fresh model clears the singleton in place, so prizes and outcome of an earlier
    // run do not carry over into the next one.
    engine::RegisterStateReset("sdk.features.slot", [] { SlotModel::Instance() = SlotModel(); });
    FeatureRegistry::Register(
        SceneType::Slot,
        {.open = [](ListenerPtr l) { SlotModel::Instance().Show(std::move(l)); }, .remove = {}});
}

}  // namespace sdk
