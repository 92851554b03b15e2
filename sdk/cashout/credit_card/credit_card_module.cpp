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

}  // namespace

// Maps the prefab's JSON keys to the view's reference fields. LumoCreditCardView tests these
// references for null before using them, so a prefab that leaves one out loses only that part of
// the screen.
void InstallCreditCardModule() {
    engine::RegisterComponent<LumoCreditCardView>(
        "LumoCreditCardView", [](LumoCreditCardView& v, const json& j, PrefabContext& ctx) {
            ctx.RefIf(j, "btn_close", v.btn_close);
            ctx.RefIf(j, "btn_card_number", v.btn_card_number);
            ctx.RefIf(j, "labBalance", v.labBalance);
            ctx.RefIf(j, "labCardNumber", v.labCardNumber);
            ctx.RefIf(j, "labDeadLine", v.labDeadLine);
            ctx.RefIf(j, "labCVV", v.labCVV);
            ctx.RefIf(j, "billGrid", v.billGrid);
            ctx.RefIf(j, "ScrollRectControl", v.ScrollRectControl);
            ctx.RefIf(j, "Root", v.Root);
        });
    // creditCardInfo is static and outlives any single view, so it needs a reset of its own;
    // otherwise the next view could start from an old card.
    engine::RegisterStateReset("sdk.cashout.credit_card", [] { LumoCreditCardView::creditCardInfo.reset(); });
    // Opening goes through ShowView, so the card is fetched before the view appears. The listener
    // passed in is not used.
    FeatureRegistry::Register(SceneCommonType::CreditCard,
                              {.open = [](ListenerPtr) { LumoCreditCardView::ShowView(); }, .remove = {}});
}

}  // namespace sdk
