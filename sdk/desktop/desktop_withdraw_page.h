// A stand-in for the native withdrawal page on desktop runs, plainly marked as simulated: it shows
// a coin's balance and its withdrawable amounts from the pay server, sends the chosen amount to the
// withdrawal endpoint, and answers the bridge when the player closes it ("1" after at least one
// accepted withdrawal, "0" otherwise), so the SDK reads the balances again.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/stand_in_screen.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace sdk {

/// The simulated native withdrawal page (prefab "Prefabs/SDK/Cashout/DesktopWithdrawPage").
class DesktopWithdrawPage : public engine::Component, public StandInScreen {
public:
    const char* TypeName() const override { return "DesktopWithdrawPage"; }
    static constexpr const char* kPrefab = "Prefabs/SDK/Cashout/DesktopWithdrawPage";

    /// Builds the page for one coin; false when the template is missing.
    static bool Open(const std::string& sysCode, TextCallback answer);
    /// The page on screen, or null.
    static DesktopWithdrawPage* Current();

    /// Editor: coin name and balance, the status line, up to three amount buttons with labels,
    /// and the close button.
    engine::ui::Text* coinText = nullptr;
    engine::ui::Text* balanceText = nullptr;
    engine::ui::Text* statusText = nullptr;
    std::vector<engine::ui::Button*> tierButtons;
    std::vector<engine::ui::Text*> tierLabels;
    engine::ui::Button* closeButton = nullptr;

    /// Withdraws the amount of button index (what the amount buttons do).
    void Withdraw(size_t index);
    /// Closes the page and answers the bridge.
    void Close();
    /// A request is under way.
    bool busy() const { return busy_; }

    const char* ScreenName() const override { return "withdraw_page"; }
    engine::GameObject* ScreenObject() const override { return gameObject(); }
    bool ScreenBusy() const override { return busy_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Tier {
        int id = 0;
        double amount = 0;
    };
    void Load();
    void ShowTiers();
    std::string Channel() const;

    std::string sysCode_;
    TextCallback answer_;
    std::vector<Tier> tiers_;
    std::string boundChannel_;  // an e-wallet bound on the server (rupiah accounts)
    bool busy_ = false, withdrawn_ = false, closed_ = false;
    static constexpr double kTapGapSeconds = 0.5;  // taps closer than this are one tap
    double lastWithdrawTap_ = -1e9;
};

}  // namespace sdk
