// The scratch card's module: its prefab components and its open operation.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/text.h"
#include "sdk/features/scratch_card/card_layout.h"
#include "sdk/features/scratch_card/erase_mask.h"
#include "sdk/features/scratch_card/lumo_scratcher_view.h"
#include "sdk/features/scratch_card/scratch_card_model.h"
#include "sdk/features/scratch_card/scratcher_card.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

// A list of paths to components T; entries that do not resolve stay null.
void ReadView(LumoScratcherView& v, const json& j, PrefabContext& ctx) {
    // The keys repeat the field names and form the contract with the prefab files: renaming one
    // here without changing the prefabs leaves that field unset.
    ctx.RefIf(j, "closeBtn", v.closeBtn);
    ctx.RefIf(j, "currentCard", v.currentCard);
    ctx.RefIf(j, "nextCard", v.nextCard);
    ctx.RefIf(j, "cardsLeftText", v.cardsLeftText);
    ctx.RefIf(j, "lockView", v.lockView);
    ctx.RefIf(j, "videoBtn", v.videoBtn);
    ctx.RefIf(j, "tipsText", v.tipsText);
    ctx.RefIf(j, "guideView", v.guideView);
    ctx.RefIf(j, "handObj", v.handObj);
    // A list in the prefab replaces the points already held, otherwise they stay. The order
    // matters, as the guide hand starts at the first point and follows the rest.
    if (jr::Has(j, "path") && j["path"].is_array()) {
        v.path.clear();
        for (const json& p : j["path"]) v.path.push_back(jr::ToVec2(p));
    }
}

void ReadCard(ScratcherCard& c, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "cardLayout", c.cardLayout);
    ctx.RefIf(j, "scratchers", c.scratchers);
    ctx.RefIf(j, "winLayout", c.winLayout);
    ctx.RefIf(j, "coinIcon", c.coinIcon);
    ctx.RefIf(j, "leftCount", c.leftCount);
    if (jr::Has(j, "cards") && j["cards"].is_array()) {
        c.cards.clear();
        for (const json& path : j["cards"]) {
            auto texture =
                path.is_string() ? engine::Resources::LoadTexture(path.get<std::string>()) : nullptr;
            if (!texture) ctx.Warn("cards: no texture " + path.dump());
            // A texture that fails to load is still added as null, which keeps the positions equal
            // to those in the prefab: of three entries with a bad second one, the third stays at
            // index 2.
            c.cards.push_back(std::move(texture));
        }
    }
}

void ReadLayout(CardLayout& l, const json& j, PrefabContext& ctx) {
    if (jr::Has(j, "randomImages") && j["randomImages"].is_array()) {
        l.randomImages.clear();
        for (const json& path : j["randomImages"]) {
            auto sprite = path.is_string() ? engine::Resources::LoadSprite(path.get<std::string>()) : nullptr;
            if (!sprite) ctx.Warn("randomImages: no sprite " + path.dump());
            // Missing sprites keep their place as null too, so the indices match the prefab's
            // list.
            l.randomImages.push_back(std::move(sprite));
        }
    }
    ctx.RefList(j, "items", l.items);
    // The name of a built-in effect ("Grey"), or a material file.
    const std::string gray = jr::String(j, "grayMat", "Grey");
    // Built-in effects are tried first, so an effect's name wins over a material file of the same
    // name. If neither is found, grayMat ends up null and a warning is given.
    if (auto effect = engine::ui::FindMaterialEffect(gray))
        l.grayMat = std::make_shared<engine::ui::Material>(gray, std::move(effect));
    else if (!(l.grayMat = engine::ui::LoadMaterial(gray)))
        ctx.Warn("grayMat: no material or effect " + gray);
}

void ReadMask(EraseMask& m, const json& j, PrefabContext&) {
    // Each value passes itself as the default, so a key absent from the prefab keeps what the
    // component already had.
    m.brushSize = jr::Int(j, "brushSize", m.brushSize);
    m.rate = jr::Int(j, "rate", m.rate);
    m.radius = jr::Float(j, "radius", m.radius);
    m.distance = jr::Float(j, "distance", m.distance);
}

}  // namespace

void InstallScratchCardModule() {
    // The strings are the type names that prefabs use to ask for these components, so they have to
    // stay in step with the prefab files. CardItem is registered without a reader because it takes
    // no settings of its own here.
    engine::RegisterComponent<LumoScratcherView>("LumoScratcherView", ReadView);
    engine::RegisterComponent<ScratcherCard>("ScratcherCard", ReadCard);
    engine::RegisterComponent<CardLayout>("CardLayout", ReadLayout);
    engine::RegisterComponent<CardItem>("CardItem");
    engine::RegisterComponent<EraseMask>("EraseMask", ReadMask);
    // The reset assigns a fresh model into the existing instance, so references to it stay valid
    // while the stored prize and lastPaid return to their defaults.
    engine::RegisterStateReset("sdk.features.scratch_card",
                               [] { ScratchCardModel::Instance() = ScratchCardModel(); });
    // Ties the scene type to the model: opening goes through Show and therefore through its checks
    // and the start request, not straight to the view. The remove operation is left empty.
    FeatureRegistry::Register(
        SceneType::ScratchCard,
        {.open = [](ListenerPtr l) { ScratchCardModel::Instance().Show(std::move(l)); }, .remove = {}});
}

}  // namespace sdk
