// The cash-out view of the social features: one withdrawal order, paid out to an e-mail address
// (most currencies) or to a bound OVO or DANA account (Indonesian rupiah); US-dollar orders go
// straight to the credit card without a view. Each panel has an input page and a confirm page.
// Send buttons stay disabled from the press until the answer: one press sends one request.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/cashout/withdraw/withdraw_types.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// View of SceneCommonType::Withdraw.
class LumoWithdrawView : public LumoCommonView {
public:
    const char* TypeName() const override { return "LumoWithdrawView"; }

    /// The one entry of the social features: withdrawSuccess runs once the server accepted the
    /// order, never on failure.
    static void ShowView(LumoWithdrawInfo info, std::function<void()> withdrawSuccess);

    // E-mail panel (editor).
    engine::Transform* emailContent = nullptr;
    engine::GameObject* inputBg = nullptr;
    engine::GameObject* sendBg = nullptr;
    engine::ui::Image* intPutWithdrawType = nullptr;
    engine::ui::Image* sendWithdrawType = nullptr;
    engine::ui::Button* btn_ok = nullptr;
    engine::ui::Button* btn_cancel = nullptr;
    engine::ui::Button* btn_send = nullptr;
    engine::ui::Button* btn_back = nullptr;
    engine::ui::Text* emailText = nullptr;
    engine::ui::InputField* emailInput = nullptr;

    // Account panel (editor).
    engine::Transform* accountContent = nullptr;
    engine::GameObject* accountInputBg = nullptr;
    engine::GameObject* accountSendBg = nullptr;
    engine::ui::InputField* accountInput = nullptr;
    engine::ui::InputField* nameInput = nullptr;
    engine::ui::Text* accountText = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Button* account_btn_ok = nullptr;
    engine::ui::Button* account_btn_cancel = nullptr;
    engine::ui::Button* account_btn_send = nullptr;
    engine::ui::Button* account_btn_back = nullptr;
    engine::ui::Button* btn_ovo = nullptr;
    engine::ui::Button* btn_dana = nullptr;
    engine::ui::Image* img_ovo = nullptr;
    engine::ui::Image* img_dana = nullptr;
    engine::ui::Image* img_select = nullptr;
    std::shared_ptr<engine::Sprite> spr_select;
    std::shared_ptr<engine::Sprite> spr_unselect;

    /// Optional: the order's amount on each panel.
    engine::ui::Text* emailAmountText = nullptr;
    engine::ui::Text* accountAmountText = nullptr;

    // Handlers (public for the buttons and for tests).
    void OnOkClick();
    void OnSendClick();
    void OnBackClick();
    void OnAccountOkClick();
    void OnAccountSendClick();
    void OnAccountBackClick();
    void OnOvoClick() { OnWithdrawTypeChange("OVO"); }
    void OnDanaClick() { OnWithdrawTypeChange("DANA"); }
    void OnWithdrawTypeChange(const std::string& channel);
    void CloseView();

    /// Fills the view for an order and opens a panel.
    void SetOrder(LumoWithdrawInfo info, std::function<void()> withdrawSuccess);
    void ShowEmail();
    void ShowAccount(std::vector<LumoAccountInfo> accounts);

    /// A send is under way (from the press to the answer).
    bool sending() const { return sending_; }
    /// The account shown: one read from the server, or the one being entered.
    const LumoAccountInfo& currentAccount() const;
    bool currentIsBound() const { return currentIndex_.has_value(); }

protected:
    void Awake() override;

private:
    void ShowWithdrawType();
    void ShowEmailPage(bool confirm);
    void ShowAccountPage(bool confirm);
    LumoAccountInfo& Current();
    void BeginSend(engine::ui::Button* button);
    void EndSend();
    void RunApply();
    void SetAmountTexts();

    LumoWithdrawInfo _withdrawInfo;
    std::function<void()> _withdrawSuccess;
    std::vector<LumoAccountInfo> _accountInfos;
    // The current account: an index into _accountInfos, or the new one.
    std::optional<size_t> currentIndex_;
    LumoAccountInfo newAccount_;
    bool sending_ = false;
    engine::ui::Button* sendButton_ = nullptr;
    std::string sendKey_;
};

}  // namespace sdk
