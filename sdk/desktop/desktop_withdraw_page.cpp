/*
 * Shows one coin's balance and withdrawable amounts and sends the chosen one to the server. Start
 * wires the buttons and calls Load, whose answer fills tiers_ and lets ShowTiers label the
 * buttons; a tap goes to Withdraw, which loads again after an accepted answer. busy_ spans the
 * balance and withdrawal requests and blocks further taps, while the lookup of a bound e-wallet
 * runs beside them without it. Network answers hold a Ref to the page and do nothing once it is
 * gone.
 */
#include "sdk/desktop/desktop_withdraw_page.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"

namespace sdk {

namespace {

// The one open page. Open sets it and OnDestroy clears it, so a new page can be built only after
// the old one is destroyed.
engine::Ref<DesktopWithdrawPage> current;

// The coin's name from the coin configuration ("Cash"), else its code.
std::string CoinName(const std::string& sysCode) {
    if (const auto& configs = ScoreInfoSys::coinConfigArr)
        for (const QuorraCoinConfig& c : *configs)
            if (c.sysCode == sysCode && !c.configName.empty()) return c.configName;
    return sysCode;
}

std::string Upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // non-ASCII byte can become as a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The template's component, known to the prefab loader only where the stand-in is built.
void RegisterPage() {
    engine::RegisterComponent<DesktopWithdrawPage>(
        "DesktopWithdrawPage",
        [](DesktopWithdrawPage& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "coinText", p.coinText);
            ctx.RefIf(j, "balanceText", p.balanceText);
            ctx.RefIf(j, "statusText", p.statusText);
            ctx.RefList(j, "tierButtons", p.tierButtons);
            ctx.RefList(j, "tierLabels", p.tierLabels);
            ctx.RefIf(j, "closeButton", p.closeButton);
        });
}

}  // namespace

bool DesktopWithdrawPage::Open(const std::string& sysCode, TextCallback answer) {
    if (current) {
        SdkLog::Warning("桌面提现页已打开: a second page is not opened");
        return true;
    }
    RegisterPage();
    engine::GameObject* go = engine::Prefab::Instantiate(kPrefab);
    auto* page = go ? go->GetComponent<DesktopWithdrawPage>() : nullptr;
    if (!page) {
        SdkLog::Error(std::string("the simulated withdrawal page template is missing: ") + kPrefab);
        if (go) engine::Destroy(go);
        return false;
    }
    // Start reads the coin code for its label and its first request, so it is set before
    // activation.
    page->sysCode_ = sysCode;
    page->answer_ = std::move(answer);
    current = engine::Ref<DesktopWithdrawPage>(page);
    go->SetActive(true);
    return true;
}

DesktopWithdrawPage* DesktopWithdrawPage::Current() {
    return current.get();
}

void DesktopWithdrawPage::Start() {
    for (size_t i = 0; i < tierButtons.size(); ++i)
        if (tierButtons[i]) tierButtons[i]->onClick.AddListener([this, i] { Withdraw(i); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    SetLabel(coinText, CoinName(sysCode_));
    SetLabel(statusText, "Loading…");
    // tiers_ is still empty here, so this hides the amount buttons until the server has answered.
    ShowTiers();
    Load();
}

void DesktopWithdrawPage::OnDestroy() {
    if (current.get() == this) current = {};
}

void DesktopWithdrawPage::Load() {
    busy_ = true;
    engine::Ref<DesktopWithdrawPage> self(this);
    const std::string body = nlohmann::json{{"data", {{"sysCode", sysCode_}}}}.dump();
    SDKGaming::Run(SDKTool::SendPostRequest(
        FrameConst::PayServerHost() + "/api/pointsWithdraw/page", body,
        [self](const std::string& text) {
            if (!self) return;
            // Cleared before the envelope is examined, so a refusal also ends the busy state; the
            // tiers from an earlier load then stay on the buttons.
            self->busy_ = false;
            ServerEnvelope envelope;
            if (!ParseEnvelope(text, envelope) || !envelope.ok()) {
                SetLabel(self->statusText, "The server refused: " + envelope.msg);
                return;
            }
            const nlohmann::json* points = envelope.DataMember("userPoints");
            if (points && points->is_number())
                SetLabel(self->balanceText, foundation::DoubleExtensions::ToCurrencyString(*points, true));
            // The null default of value() makes a missing id or amount fail the type test, so the
            // t[...] reads find both keys. An entry such as {"id":3,"amount":"5"} is skipped,
            // since its amount is text.
            self->tiers_.clear();
            if (const nlohmann::json* list = envelope.DataMember("pointsWithdrawList");
                list && list->is_array())
                for (const nlohmann::json& t : *list)
                    if (t.is_object() && t.value("id", nlohmann::json()).is_number_integer() &&
                        t.value("amount", nlohmann::json()).is_number())
                        self->tiers_.push_back({t["id"].get<int>(), t["amount"].get<double>()});
            SetLabel(self->statusText, self->tiers_.empty() ? "Nothing to withdraw" : "Choose an amount");
            self->ShowTiers();
        },
        [self](const std::string& error) {
            if (!self) return;
            self->busy_ = false;
            SetLabel(self->statusText, "Network error: " + error);
        }));
    // Rupiah payouts go to an e-wallet the player bound before.
    const std::string currency =
        FrameConst::loginInfo ? Upper(FrameConst::loginInfo->accountDto.currency) : std::string();
    // The currency was put in upper case, so "idr" also counts. As long as no answer has named a
    // wallet, boundChannel_ is empty and Channel falls back to "OVO".
    if (currency == "IDR")
        SDKGaming::Run(SDKTool::SendPostRequest(
            FrameConst::PayServerHost() + "/api/withdraw_account", "",
            [self](const std::string& text) {
                ServerEnvelope envelope;
                if (!self || !ParseEnvelope(text, envelope)) return;
                if (envelope.data && envelope.data->is_array() && !envelope.data->empty() &&
                    (*envelope.data)[0].is_object())
                    self->boundChannel_ = (*envelope.data)[0].value("withdrawType", "");
            },
            {}));
}

void DesktopWithdrawPage::ShowTiers() {
    // Button i stands for tiers_[i]: with two tiers and three buttons the third is hidden, and
    // tiers beyond the last button are not shown.
    for (size_t i = 0; i < tierButtons.size(); ++i) {
        if (!tierButtons[i]) continue;
        const bool shown = i < tiers_.size();
        tierButtons[i]->gameObject()->SetActive(shown);
        if (shown && i < tierLabels.size())
            SetLabel(tierLabels[i], foundation::DoubleExtensions::ToCurrencyString(tiers_[i].amount, true));
    }
}

// The payout method follows the account's currency; without login information the currency is
// empty and the result is "PayPal".
std::string DesktopWithdrawPage::Channel() const {
    const std::string currency =
        FrameConst::loginInfo ? Upper(FrameConst::loginInfo->accountDto.currency) : std::string();
    if (currency == "USD") return "CreditCard";
    if (currency == "IDR") return boundChannel_.empty() ? "OVO" : boundChannel_;
    return "PayPal";
}

void DesktopWithdrawPage::Withdraw(size_t index) {
    if (busy_ || closed_ || index >= tiers_.size()) return;
    // A fast server answers between the two taps of a double tap: the second is still not a second
    // withdrawal.
    const double now = engine::Time::unscaledTime();
    if (now - lastWithdrawTap_ < kTapGapSeconds) return;
    // Stored only for taps that pass: after one at 10.0 s, a tap at 10.3 s is dropped and one at
    // 10.5 s is let through. The start value of -1e9 lets the first tap pass.
    lastWithdrawTap_ = now;
    busy_ = true;
    SetLabel(statusText, "Sending…");
    const nlohmann::json body = {{"amount", tiers_[index].amount},
                                 {"businessCode", sysCode_},
                                 {"id", tiers_[index].id},
                                 {"withdrawType", Channel()}};
    engine::Ref<DesktopWithdrawPage> self(this);
    SDKGaming::Run(CashoutPost(
        FrameConst::ServerHost() + "/api/game/withdraw/apply", body.dump(), NewIdempotencyKey(),
        [self](const std::string& text) {
            if (!self) return;
            // Must come before Load, which sets busy_ again for its own request; clearing it
            // afterwards would let taps through during the reload.
            self->busy_ = false;
            ServerEnvelope envelope;
            if (ParseEnvelope(text, envelope) && envelope.ok()) {
                self->withdrawn_ = true;
                SetLabel(self->statusText, "Withdrawal accepted");
                self->Load();
            } else {
                SetLabel(self->statusText,
                         "Refused (" + std::to_string(envelope.code) + "): " + envelope.msg);
            }
        },
        [self](const std::string& error) {
            if (!self) return;
            self->busy_ = false;
            SetLabel(self->statusText, "Network error: " + error);
        }));
}

void DesktopWithdrawPage::Close() {
    if (closed_) return;
    // Makes a second Close do nothing, so the bridge is answered once, and stops Withdraw from
    // sending after the close.
    closed_ = true;
    SdkLog::Info(std::string("<color=#737373>桌面提现页: closed, ") +
                 (withdrawn_ ? "withdrawn" : "nothing withdrawn") + "</color>");
    // Taken out of the page before its destruction is requested, so the callback called last is a
    // local one.
    TextCallback answer = std::move(answer_);
    engine::Destroy(gameObject());
    if (answer) answer(withdrawn_ ? "1" : "0");
}

}  // namespace sdk
