/*
 * Takes a cash-out order from its entry point to the server request. The static ShowView settles
 * the amount, then the account's currency picks the route: a wallet panel for IDR, a direct
 * request for USD, an e-mail panel otherwise. Both panels have an input page and a confirm page,
 * and SetOrder must run before either is shown. Sending first binds the e-mail or wallet account
 * if none is stored, then RunApply submits the order. Between BeginSend and EndSend the flag
 * sending_ holds off further presses and closing, and the request callbacks keep a Ref because the
 * view may be gone when the answer comes.
 */
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/cashout/withdraw/withdraw_requests.h"
#include "sdk/cashout/withdraw/withdraw_rules.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// Upper case lets "idr" and "IDR" choose the same route. Without login info the result is empty,
// which leads to the e-mail panel.
std::string AccountCurrency() {
    return FrameConst::loginInfo ? Upper(FrameConst::loginInfo->accountDto.currency) : std::string();
}

std::string AccountEmail() {
    return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.email : std::string();
}

void Wire(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetField(engine::ui::InputField* field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

std::string FieldText(engine::ui::InputField* field) {
    return field ? field->text() : std::string();
}

LumoWithdrawView* OpenWithdrawView() {
    engine::GameObject* go = SDKUIManager::Instance().ShowView(SceneCommonType::Withdraw, nullptr);
    return go ? go->GetComponent<LumoWithdrawView>() : nullptr;
}

void ShowEmailView(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    if (LumoWithdrawView* view = OpenWithdrawView()) {
        view->SetOrder(std::move(info), std::move(withdrawSuccess));
        view->ShowEmail();
    }
}

void ShowAccountView(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    // The view opens only once the accounts have arrived, because ShowAccount picks its first page
    // by whether the list is empty. The order and callback are captured by value, as they must
    // outlast this call.
    GetAccountInfo([info, withdrawSuccess](std::vector<LumoAccountInfo> accounts) {
        if (LumoWithdrawView* view = OpenWithdrawView()) {
            view->SetOrder(info, withdrawSuccess);
            view->ShowAccount(std::move(accounts));
        }
    });
}

// US-dollar orders go to the credit card at once.
void ApplyToCreditCard(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    // Tested before the loading display and the new key, so a rejected second order changes
    // nothing on screen.
    if (WithdrawInFlight()) {
        SdkLog::Warning("提现进行中: a second order while one is under way sends nothing");
        return;
    }
    info.withdrawType = "CreditCard";
    LumoSDKCommon::ShowLoading();
    OnWithdraw(info, NewIdempotencyKey(), [withdrawSuccess](bool ok) {
        if (ok && withdrawSuccess) withdrawSuccess();
    });
}

void ShowViewByCountry(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    const std::string currency = AccountCurrency();
    if (currency == "IDR")
        ShowAccountView(std::move(info), std::move(withdrawSuccess));
    else if (currency == "USD")
        ApplyToCreditCard(std::move(info), std::move(withdrawSuccess));
    else
        ShowEmailView(std::move(info), std::move(withdrawSuccess));
}

}  // namespace

void LumoWithdrawView::ShowView(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    if (info.type != LumoWithdrawType::invitation) {
        ShowViewByCountry(std::move(info), std::move(withdrawSuccess));
        return;
    }
    LumoWithdrawUtils::GetWithDrawList(
        [info, withdrawSuccess](const std::vector<HVData_WithdrawInfo>& list) mutable {
            // An invitation order takes its amount and id from the server's list: the first tier
            // with status 1 wins. With tier statuses 0, 1, 1 the second tier is used.
            for (const HVData_WithdrawInfo& business : list) {
                if (business.businessCode != "invitation") continue;
                for (const WithdrawAmount& tier : business.amounts) {
                    if (tier.status != 1) continue;
                    info.amount = tier.amount;
                    info.id = tier.id;
                    // The order and callback are moved from here, so the loops must end right
                    // after; another pass would hand on emptied values.
                    ShowViewByCountry(std::move(info), std::move(withdrawSuccess));
                    return;
                }
                // The search ends with the first "invitation" business; if none of its tiers has
                // status 1, the limit toast follows.
                break;
            }
            LumoToastView::ShowWithdrawLimit();
        },
        [](const std::string&) { LumoToastView::ShowNetworkError(); });
}

void LumoWithdrawView::Awake() {
    // Scale 0 keeps both panels out of sight until ShowEmail or ShowAccount sets its own to 1, by
    // which time the page and texts are chosen.
    if (emailContent) emailContent->SetLocalScale(0.0f);
    if (accountContent) accountContent->SetLocalScale(0.0f);
    // This test must agree with ShowViewByCountry: only the buttons of the panel that route shows
    // are wired, so a mismatch would bring up a panel whose buttons do nothing.
    if (AccountCurrency() == "IDR") {
        Wire(account_btn_ok, [this] { OnAccountOkClick(); });
        Wire(account_btn_cancel, [this] { CloseView(); });
        Wire(account_btn_send, [this] { OnAccountSendClick(); });
        Wire(account_btn_back, [this] { OnAccountBackClick(); });
        Wire(btn_ovo, [this] { OnOvoClick(); });
        Wire(btn_dana, [this] { OnDanaClick(); });
    } else {
        Wire(btn_ok, [this] { OnOkClick(); });
        Wire(btn_cancel, [this] { CloseView(); });
        Wire(btn_send, [this] { OnSendClick(); });
        Wire(btn_back, [this] { OnBackClick(); });
    }
    // Template labels in the player's language.
    engine::Transform* root = transform();
    for (const char* panel : {"emailContent", "accountContent"}) {
        const std::string p = panel;
        SetLocalText(root, (p + "/title").c_str(), "WithdrawTitle");
        SetLocalText(root, (p + "/amountCaption").c_str(), "Amount");
    }
    SetLocalText(root, "emailContent/inputBg/caption", "EnterEmail");
    SetLocalText(root, "emailContent/inputBg/emailInput/Placeholder", "EmailPlaceholder");
    SetLocalText(root, "emailContent/sendBg/caption", "ConfirmEmail");
    SetLocalText(root, "emailContent/inputBg/btn_ok/label", "OK");
    SetLocalText(root, "emailContent/inputBg/btn_cancel/label", "Cancel");
    SetLocalText(root, "emailContent/sendBg/btn_send/label", "Send");
    SetLocalText(root, "emailContent/sendBg/btn_back/label", "Back");
    SetLocalText(root, "accountContent/accountInputBg/caption", "ChooseWallet");
    SetLocalText(root, "accountContent/accountInputBg/accountCaption", "AccountNumber");
    SetLocalText(root, "accountContent/accountInputBg/accountInput/Placeholder", "AccountPlaceholder");
    SetLocalText(root, "accountContent/accountInputBg/nameCaption", "AccountName");
    SetLocalText(root, "accountContent/accountInputBg/nameInput/Placeholder", "NamePlaceholder");
    SetLocalText(root, "accountContent/accountInputBg/account_btn_ok/label", "OK");
    SetLocalText(root, "accountContent/accountInputBg/account_btn_cancel/label", "Cancel");
    SetLocalText(root, "accountContent/accountSendBg/caption", "ConfirmAccount");
    SetLocalText(root, "accountContent/accountSendBg/accountCaption", "AccountNumber");
    SetLocalText(root, "accountContent/accountSendBg/nameCaption", "AccountName");
    SetLocalText(root, "accountContent/accountSendBg/account_btn_send/label", "Send");
    SetLocalText(root, "accountContent/accountSendBg/account_btn_back/label", "Back");
}

void LumoWithdrawView::SetOrder(LumoWithdrawInfo info, std::function<void()> withdrawSuccess) {
    _withdrawInfo = std::move(info);
    _withdrawSuccess = std::move(withdrawSuccess);
    SetAmountTexts();
}

void LumoWithdrawView::SetAmountTexts() {
    const std::string amount = foundation::DoubleExtensions::ToCurrencyString(_withdrawInfo.amount, true);
    // Both panels get the amount, since at this point the view does not know which of them will be
    // shown.
    SetLabel(emailAmountText, amount);
    SetLabel(accountAmountText, amount);
}

// ---- E-mail panel ----------------------------------------------------------------------------

void LumoWithdrawView::ShowEmailPage(bool confirm) {
    SetActive(sendBg, confirm);
    SetActive(inputBg, !confirm);
}

void LumoWithdrawView::ShowEmail() {
    // With a stored address the player starts on the confirm page, and OnSendClick, making the
    // same test, goes on without binding.
    const std::string email = AccountEmail();
    if (!email.empty()) {
        SetLabel(emailText, email);
        ShowEmailPage(true);
    } else {
        ShowEmailPage(false);
    }
    if (emailContent) emailContent->SetLocalScale(1.0f);
    ShowWithdrawType();
}

void LumoWithdrawView::ShowWithdrawType() {
    const std::string& url = _withdrawInfo.payIcon;
    // White with alpha 0 hides the icons until the picture is there, so no blank square appears.
    // An order without an icon address leaves them hidden.
    for (engine::ui::Image* icon : {intPutWithdrawType, sendWithdrawType})
        if (icon) icon->color = engine::Color{1, 1, 1, 0};
    if (url.empty() || !intPutWithdrawType) return;
    engine::Ref<LumoWithdrawView> self(this);
    SDKTool::SetNetImage(intPutWithdrawType, url, [self, url] {
        if (!self) return;
        if (self->sendWithdrawType) SDKTool::SetNetImage(self->sendWithdrawType, url);
        for (engine::ui::Image* icon : {self->intPutWithdrawType, self->sendWithdrawType})
            if (icon) icon->color = engine::Color::White();
    });
}

void LumoWithdrawView::OnOkClick() {
    if (sending_) return;
    const std::string address = FieldText(emailInput);
    if (!IsValidEmail(address)) {
        LumoToastView::ShowEmailFail();
        return;
    }
    // The label is where the typed address is kept between the two pages: OnSendClick reads it
    // back from emailText when it binds.
    SetLabel(emailText, address);
    ShowEmailPage(true);
}

void LumoWithdrawView::OnSendClick() {
    if (sending_) return;
    BeginSend(btn_send);
    LumoSDKCommon::ShowLoading();
    // A stored address needs no binding, so the order goes out directly.
    if (!AccountEmail().empty()) {
        RunApply();
        return;
    }
    const std::string address = emailText ? emailText->text() : std::string();
    engine::Ref<LumoWithdrawView> self(this);
    BindEmail(address, sendKey_, [self, address](RequestEnd end, int) {
        // Recorded before the test for the view, because the server has accepted the address even
        // if the view is gone. The next order then finds it stored and skips the binding.
        if (end == RequestEnd::accepted && FrameConst::loginInfo)
            FrameConst::loginInfo->accountDto.email = address;
        if (!self) {  // closed meanwhile: nothing more is sent
            LumoSDKCommon::HideLoading();
            return;
        }
        if (end == RequestEnd::accepted) {
            self->ShowEmailPage(true);
            ReportFeatureEvent(SDKReportEvent::EmailSend,
                               {{"page_name", LumoWithdrawTypeName(self->_withdrawInfo.type)}});
            // sending_ stays set from the binding into the apply, so no press can slip in between;
            // RunApply's callback clears it.
            self->RunApply();
            return;
        }
        LumoSDKCommon::HideLoading();
        // Frees the button and the page for another try, for which BeginSend makes a new key.
        self->EndSend();
        if (end == RequestEnd::refused)
            LumoToastView::ShowEmailFail();
        else
            LumoToastView::ShowNetworkError();
    });
}

void LumoWithdrawView::OnBackClick() {
    if (sending_) return;
    // Without a stored address the player goes back to correct the typed one. With a stored one
    // there is no input step to return to, so Back closes the view.
    if (AccountEmail().empty()) {
        ShowEmailPage(false);
        return;
    }
    ShowEmailPage(true);
    CloseView();
}

// ---- Account panel ---------------------------------------------------------------------------

LumoAccountInfo& LumoWithdrawView::Current() {
    // Gives a reference, so writes through it change the stored list entry or newAccount_ itself.
    // A reference into the list must not be kept across ShowAccount, which replaces the list.
    return currentIndex_ ? _accountInfos[*currentIndex_] : newAccount_;
}

const LumoAccountInfo& LumoWithdrawView::currentAccount() const {
    return currentIndex_ ? _accountInfos[*currentIndex_] : newAccount_;
}

void LumoWithdrawView::ShowAccountPage(bool confirm) {
    SetActive(accountSendBg, confirm);
    SetActive(accountInputBg, !confirm);
}

void LumoWithdrawView::ShowAccount(std::vector<LumoAccountInfo> accounts) {
    _accountInfos = std::move(accounts);
    if (!_accountInfos.empty()) {
        // A set index means the account is already bound: OnAccountSendClick then skips the
        // binding and OnAccountBackClick closes the view. Only the first account of the list is
        // offered.
        currentIndex_ = 0;
        SetLabel(accountText, _accountInfos[0].exts.payeeAccount);
        SetLabel(nameText, _accountInfos[0].exts.payeeName);
        ShowAccountPage(true);
    } else {
        currentIndex_.reset();
        // A new account starts with a wallet already chosen and with name and number blank, so the
        // player may go on without touching the wallet buttons.
        newAccount_ = LumoAccountInfo{"OVO", {}};
        ShowAccountPage(false);
    }
    // Has to follow the choice of currentIndex_, because the call writes the channel through
    // Current().
    OnWithdrawTypeChange(Current().withdrawType);
    if (accountContent) accountContent->SetLocalScale(1.0f);
}

void LumoWithdrawView::OnWithdrawTypeChange(const std::string& channel) {
    if (sending_) return;
    // ShowAccount passes in the very string that is assigned here; assigning a std::string to
    // itself leaves it unchanged.
    Current().withdrawType = channel;
    engine::ui::Image* chosen = nullptr;
    if (channel == "OVO") {
        chosen = img_ovo;
        if (img_ovo) img_ovo->SetSprite(spr_select);
        if (img_dana) img_dana->SetSprite(spr_unselect);
    } else if (channel == "DANA") {
        chosen = img_dana;
        if (img_ovo) img_ovo->SetSprite(spr_unselect);
        if (img_dana) img_dana->SetSprite(spr_select);
    }
    // A channel other than the two above is stored but changes no picture. The logo is read from
    // the Image on the parent of the chosen mark, so the prefab has to keep each mark under its
    // wallet's logo.
    if (!chosen || !img_select || !chosen->transform()->parent()) return;
    if (auto* logo = chosen->transform()->parent()->gameObject()->GetComponent<engine::ui::Image>())
        img_select->SetSprite(logo->sprite());
}

void LumoWithdrawView::OnAccountOkClick() {
    if (sending_) return;
    // The trimmed texts are the ones checked, shown and stored, so all three agree.
    const std::string number = TrimInput(FieldText(accountInput));
    const std::string name = TrimInput(FieldText(nameInput));
    if (!IsValidAccount(number)) {
        LumoToastView::Show("Invalid Account format", false, 2);
        return;
    }
    if (!IsValidPayeeName(name)) {
        LumoToastView::Show("Invalid Name format", false, 2);
        return;
    }
    SetLabel(accountText, number);
    SetLabel(nameText, name);
    // The braces fill the fields by position, name first and number second; swapping them would
    // bind the account with the two exchanged. The values stay here for OnAccountSendClick and for
    // a return to the input page.
    Current().exts = {name, number};
    ShowAccountPage(true);
}

void LumoWithdrawView::OnAccountSendClick() {
    if (sending_) return;
    BeginSend(account_btn_send);
    LumoSDKCommon::ShowLoading();
    if (currentIndex_) {
        // A stored account is already bound, so the order lacks only the wallet channel before it
        // can be applied.
        _withdrawInfo.withdrawType = Current().withdrawType;
        RunApply();
        return;
    }
    const LumoAccountInfo account = Current();
    // The number sent for binding is derived from the channel and the typed number; the typed form
    // stays in the account, so the pages go on showing what the player entered.
    const std::string number = BindAccountNumber(account.withdrawType, account.exts.payeeAccount);
    engine::Ref<LumoWithdrawView> self(this);
    BindAccount(number, account.exts.payeeName, account.withdrawType, sendKey_,
                [self, channel = account.withdrawType](RequestEnd end, int code) {
                    if (!self) {  // closed meanwhile: nothing more is sent
                        LumoSDKCommon::HideLoading();
                        return;
                    }
                    if (end == RequestEnd::accepted) {
                        // Uses the channel captured when the bind request was sent, so the order
                        // names the wallet that was actually bound. It is set only after
                        // acceptance, leaving the order untouched by a failed binding.
                        self->_withdrawInfo.withdrawType = channel;
                        self->RunApply();
                        return;
                    }
                    LumoSDKCommon::HideLoading();
                    self->EndSend();
                    // The code is looked at only when the request did not end in a transport
                    // failure; 101 then brings up the bind limit toast.
                    if (end == RequestEnd::transport)
                        LumoToastView::ShowNetworkError();
                    else if (code == 101)
                        LumoToastView::ShowBindLimit();
                });
}

void LumoWithdrawView::OnAccountBackClick() {
    if (sending_) return;
    if (currentIndex_) {
        CloseView();
        return;
    }
    const LumoAccountInfo& account = Current();
    SetLabel(accountText, account.exts.payeeAccount);
    SetLabel(nameText, account.exts.payeeName);
    // The input fields get the earlier values back, so the player can correct a mistake without
    // typing everything again.
    SetField(accountInput, account.exts.payeeAccount);
    SetField(nameInput, account.exts.payeeName);
    ShowAccountPage(false);
    OnWithdrawTypeChange(account.withdrawType);
}

// ---- Sending ---------------------------------------------------------------------------------

void LumoWithdrawView::BeginSend(engine::ui::Button* button) {
    // Set before any request goes out, because the click handlers test it first and return. Each
    // accepted press gets one key, which the bind request carries.
    sending_ = true;
    sendButton_ = button;
    sendKey_ = NewIdempotencyKey();
    if (button) button->SetInteractable(false);
}

void LumoWithdrawView::EndSend() {
    sending_ = false;
    if (sendButton_) sendButton_->SetInteractable(true);
    sendButton_ = nullptr;
}

void LumoWithdrawView::RunApply() {
    engine::Ref<LumoWithdrawView> self(this);
    // Copied out of the view so that a completed order can still report success after the view is
    // gone. The callback therefore runs it before testing self.
    std::function<void()> success = _withdrawSuccess;
    // The order's own key: the bind request had the action's key, the apply gets another.
    OnWithdraw(
        _withdrawInfo, NewIdempotencyKey(),
        [self, success](bool ok) {
            if (ok && success) success();
            if (!self) return;
            // Must come before CloseView, which returns at once while sending_ is true; in the
            // other order the view would stay open. A failed order takes the same path and closes
            // the view too.
            self->EndSend();
            self->CloseView();
        },
        [self] { return bool(self); });
}

void LumoWithdrawView::CloseView() {
    // Refusing to close during a send also covers the Cancel buttons, which are wired straight to
    // this method.
    if (isLockView || sending_) return;
    LumoCommonView::Destroy();
}

}  // namespace sdk
