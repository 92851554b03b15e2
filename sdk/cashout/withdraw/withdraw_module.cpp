// The withdrawal module: its view components and the reset of its withdrawal list.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

// Loads an optional sprite from the path under key. An absent key leaves the field as it is; a
// path that yields no sprite leaves the field null and adds a warning with the key and the path,
// so the rest of the prefab is still read.
void SpriteField(const json& j, const char* key, PrefabContext& ctx, std::shared_ptr<engine::Sprite>& field) {
    if (!jr::Has(j, key)) return;
    field = engine::Resources::LoadSprite(jr::String(j, key));
    if (!field) ctx.Warn(std::string(key) + ": no sprite " + jr::String(j, key));
}

// Each JSON key is spelled exactly like the member it fills, odd spellings such as
// intPutWithdrawType included, so a key renamed in the prefab data has to be renamed here too. The
// two sprites are resources loaded by path, not references inside the prefab, and therefore go
// through SpriteField.
void ReadWithdrawView(LumoWithdrawView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "emailContent", v.emailContent);
    ctx.RefIf(j, "inputBg", v.inputBg);
    ctx.RefIf(j, "sendBg", v.sendBg);
    ctx.RefIf(j, "intPutWithdrawType", v.intPutWithdrawType);
    ctx.RefIf(j, "sendWithdrawType", v.sendWithdrawType);
    ctx.RefIf(j, "btn_ok", v.btn_ok);
    ctx.RefIf(j, "btn_cancel", v.btn_cancel);
    ctx.RefIf(j, "btn_send", v.btn_send);
    ctx.RefIf(j, "btn_back", v.btn_back);
    ctx.RefIf(j, "emailText", v.emailText);
    ctx.RefIf(j, "emailInput", v.emailInput);
    ctx.RefIf(j, "accountContent", v.accountContent);
    ctx.RefIf(j, "accountInputBg", v.accountInputBg);
    ctx.RefIf(j, "accountSendBg", v.accountSendBg);
    ctx.RefIf(j, "accountInput", v.accountInput);
    ctx.RefIf(j, "nameInput", v.nameInput);
    ctx.RefIf(j, "accountText", v.accountText);
    ctx.RefIf(j, "nameText", v.nameText);
    ctx.RefIf(j, "account_btn_ok", v.account_btn_ok);
    ctx.RefIf(j, "account_btn_cancel", v.account_btn_cancel);
    ctx.RefIf(j, "account_btn_send", v.account_btn_send);
    ctx.RefIf(j, "account_btn_back", v.account_btn_back);
    ctx.RefIf(j, "btn_ovo", v.btn_ovo);
    ctx.RefIf(j, "btn_dana", v.btn_dana);
    ctx.RefIf(j, "img_ovo", v.img_ovo);
    ctx.RefIf(j, "img_dana", v.img_dana);
    ctx.RefIf(j, "img_select", v.img_select);
    SpriteField(j, "spr_select", ctx, v.spr_select);
    SpriteField(j, "spr_unselect", ctx, v.spr_unselect);
    ctx.RefIf(j, "emailAmountText", v.emailAmountText);
    ctx.RefIf(j, "accountAmountText", v.accountAmountText);
}

}  // namespace

// Ties the component name to its reader, so that a prefab naming LumoWithdrawView gets its fields
// filled by ReadWithdrawView.
void InstallWithdrawModule() {
    engine::RegisterComponent<LumoWithdrawView>("LumoWithdrawView", ReadWithdrawView);
    // withdrawList is a static member and outlives the views, so without this reset a list fetched
    // earlier would still be there after the process state is reset.
    engine::RegisterStateReset("sdk.cashout.withdraw", [] { LumoWithdrawUtils::withdrawList.clear(); });
    // No registry entry: the view needs an order (LumoWithdrawView::ShowView), the coin cash-out a
    // currency (WithdrawModel::OpenWithdraw); an open with only a listener can do neither.
}

}  // namespace sdk
