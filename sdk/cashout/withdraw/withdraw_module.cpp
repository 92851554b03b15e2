// The withdrawal module: its view components and the reset of its withdrawal list.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "sdk/cashout/withdraw/desktop_withdraw_page.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

template <class T>
void Ref(const json& j, const char* key, PrefabContext& ctx, T*& field) {
    if (jr::Has(j, key)) ctx.Ref(j[key], field);
}

void RefTransform(const json& j, const char* key, PrefabContext& ctx, engine::Transform*& field) {
    if (jr::Has(j, key))
        ctx.RefObject(j[key], [&field](engine::GameObject* go) { field = go ? go->transform() : nullptr; });
}

void RefObject(const json& j, const char* key, PrefabContext& ctx, engine::GameObject*& field) {
    if (jr::Has(j, key)) ctx.RefObject(j[key], [&field](engine::GameObject* go) { field = go; });
}

void SpriteField(const json& j, const char* key, PrefabContext& ctx, std::shared_ptr<engine::Sprite>& field) {
    if (!jr::Has(j, key)) return;
    field = engine::Resources::LoadSprite(jr::String(j, key));
    if (!field) ctx.Warn(std::string(key) + ": no sprite " + jr::String(j, key));
}

template <class T>
void RefList(const json& j, const char* key, PrefabContext& ctx, std::vector<T*>& list) {
    if (!jr::Has(j, key) || !j[key].is_array()) return;
    list.assign(j[key].size(), nullptr);
    for (size_t i = 0; i < j[key].size(); ++i) ctx.Ref(j[key][i], list[i]);
}

void ReadWithdrawView(LumoWithdrawView& v, const json& j, PrefabContext& ctx) {
    RefTransform(j, "emailContent", ctx, v.emailContent);
    RefObject(j, "inputBg", ctx, v.inputBg);
    RefObject(j, "sendBg", ctx, v.sendBg);
    Ref(j, "intPutWithdrawType", ctx, v.intPutWithdrawType);
    Ref(j, "sendWithdrawType", ctx, v.sendWithdrawType);
    Ref(j, "btn_ok", ctx, v.btn_ok);
    Ref(j, "btn_cancel", ctx, v.btn_cancel);
    Ref(j, "btn_send", ctx, v.btn_send);
    Ref(j, "btn_back", ctx, v.btn_back);
    Ref(j, "emailText", ctx, v.emailText);
    Ref(j, "emailInput", ctx, v.emailInput);
    RefTransform(j, "accountContent", ctx, v.accountContent);
    RefObject(j, "accountInputBg", ctx, v.accountInputBg);
    RefObject(j, "accountSendBg", ctx, v.accountSendBg);
    Ref(j, "accountInput", ctx, v.accountInput);
    Ref(j, "nameInput", ctx, v.nameInput);
    Ref(j, "accountText", ctx, v.accountText);
    Ref(j, "nameText", ctx, v.nameText);
    Ref(j, "account_btn_ok", ctx, v.account_btn_ok);
    Ref(j, "account_btn_cancel", ctx, v.account_btn_cancel);
    Ref(j, "account_btn_send", ctx, v.account_btn_send);
    Ref(j, "account_btn_back", ctx, v.account_btn_back);
    Ref(j, "btn_ovo", ctx, v.btn_ovo);
    Ref(j, "btn_dana", ctx, v.btn_dana);
    Ref(j, "img_ovo", ctx, v.img_ovo);
    Ref(j, "img_dana", ctx, v.img_dana);
    Ref(j, "img_select", ctx, v.img_select);
    SpriteField(j, "spr_select", ctx, v.spr_select);
    SpriteField(j, "spr_unselect", ctx, v.spr_unselect);
    Ref(j, "emailAmountText", ctx, v.emailAmountText);
    Ref(j, "accountAmountText", ctx, v.accountAmountText);
}

void ReadDesktopWithdrawPage(DesktopWithdrawPage& p, const json& j, PrefabContext& ctx) {
    Ref(j, "coinText", ctx, p.coinText);
    Ref(j, "balanceText", ctx, p.balanceText);
    Ref(j, "statusText", ctx, p.statusText);
    RefList(j, "tierButtons", ctx, p.tierButtons);
    RefList(j, "tierLabels", ctx, p.tierLabels);
    Ref(j, "closeButton", ctx, p.closeButton);
}

}  // namespace

void InstallWithdrawModule() {
    engine::RegisterComponent<LumoWithdrawView>("LumoWithdrawView", ReadWithdrawView);
    engine::RegisterComponent<DesktopWithdrawPage>("DesktopWithdrawPage", ReadDesktopWithdrawPage);
    engine::RegisterStateReset("sdk.cashout.withdraw", [] { LumoWithdrawUtils::withdrawList.clear(); });
    // No registry entry: the view needs an order (LumoWithdrawView::ShowView), the coin cash-out a
    // currency (WithdrawModel::OpenWithdraw); an open with only a listener can do neither.
}

}  // namespace sdk
