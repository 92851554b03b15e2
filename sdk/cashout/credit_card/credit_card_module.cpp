// The credit card module: its view component, its registry entry and the reset of its cached card.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/cashout/credit_card/lumo_credit_card_view.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

template <class T>
void Ref(const json& j, const char* key, PrefabContext& ctx, T*& field) {
    if (jr::Has(j, key)) ctx.Ref(j[key], field);
}

}  // namespace

void InstallCreditCardModule() {
    engine::RegisterComponent<LumoCreditCardView>(
        "LumoCreditCardView", [](LumoCreditCardView& v, const json& j, PrefabContext& ctx) {
            Ref(j, "btn_close", ctx, v.btn_close);
            Ref(j, "btn_card_number", ctx, v.btn_card_number);
            Ref(j, "labBalance", ctx, v.labBalance);
            Ref(j, "labCardNumber", ctx, v.labCardNumber);
            Ref(j, "labDeadLine", ctx, v.labDeadLine);
            Ref(j, "labCVV", ctx, v.labCVV);
            Ref(j, "billGrid", ctx, v.billGrid);
            Ref(j, "ScrollRectControl", ctx, v.ScrollRectControl);
            if (jr::Has(j, "Root"))
                ctx.RefObject(j["Root"],
                              [&v](engine::GameObject* go) { v.Root = go ? go->rectTransform() : nullptr; });
        });
    engine::RegisterStateReset("sdk.cashout.credit_card", [] { LumoCreditCardView::creditCardInfo.reset(); });
    FeatureRegistry::Register(SceneCommonType::CreditCard,
                              {.open = [](ListenerPtr) { LumoCreditCardView::ShowView(); }, .remove = {}});
}

}  // namespace sdk
