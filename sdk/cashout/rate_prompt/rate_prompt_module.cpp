// The rate prompt module: the prompt and guide components, their registry entries, the bridges' way
// to the prompt and the reset of the prompt's cached configuration.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"
#include "sdk/cashout/rate_prompt/lumo_rate_view.h"
#include "sdk/core/feature_actions.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

template <class T, size_t N>
void RefArray(const json& j, const char* key, PrefabContext& ctx, std::array<T*, N>& list) {
    if (!jr::Has(j, key) || !j[key].is_array()) return;
    for (size_t i = 0; i < N && i < j[key].size(); ++i) ctx.Ref(j[key][i], list[i]);
}

void SpriteField(const json& j, const char* key, PrefabContext& ctx, std::shared_ptr<engine::Sprite>& field) {
    if (!jr::Has(j, key)) return;
    field = engine::Resources::LoadSprite(jr::String(j, key));
    if (!field) ctx.Warn(std::string(key) + ": no sprite " + jr::String(j, key));
}

}  // namespace

void InstallRatePromptModule() {
    engine::RegisterComponent<LumoRateView>("LumoRateView",
                                            [](LumoRateView& v, const json& j, PrefabContext& ctx) {
                                                ctx.RefIf(j, "btn_close", v.btn_close);
                                                ctx.RefIf(j, "btn_ok", v.btn_ok);
                                                RefArray(j, "img_stars", ctx, v.img_stars);
                                                RefArray(j, "btn_stars", ctx, v.btn_stars);
                                                SpriteField(j, "img_star", ctx, v.img_star);
                                                SpriteField(j, "img_star_grey", ctx, v.img_star_grey);
                                                ctx.RefIf(j, "titleText", v.titleText);
                                                ctx.RefIf(j, "contentText", v.contentText);
                                            });
    engine::RegisterComponent<LumoGuideView>("LumoGuideView",
                                             [](LumoGuideView& v, const json& j, PrefabContext& ctx) {
                                                 ctx.RefIf(j, "target", v.target);
                                                 ctx.RefIf(j, "hand", v.hand);
                                             });
    engine::RegisterStateReset("sdk.cashout.rate_prompt", [] {
        LumoRateView::rateModel.reset();
        LumoRateView::dayCount = 0;
        LumoRateView::totalCount = 0;
    });
    // Opening asks the bridge, which decides and comes back through the show action; the show
    // action is therefore the prompt itself (registered after, so the open does not loop).
    FeatureRegistry::Register(SceneCommonType::RateView,
                              {.open = [](ListenerPtr) { RateGuideModel::OpenRateGuide(); }, .remove = {}});
    FeatureActions::SetShow(SceneCommonType::RateView, [] { LumoRateView::ShowView(); });
}

}  // namespace sdk
