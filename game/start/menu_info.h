// The main menu's player summary: the level the play button starts and the cash balance (hidden in
// audit mode or when the login hides balances, as on the play screen).
#pragma once
#include "engine/core/component.h"

namespace engine::ui {
class Text;
}

/// Fills the menu's level caption and balance counter while the menu is shown.
class MenuInfo : public engine::Component {
public:
    const char* TypeName() const override { return "MenuInfo"; }
    engine::ui::Text* level = nullptr;         // "Level N"
    engine::ui::Text* balance = nullptr;       // the gold (cash) balance
    engine::GameObject* balanceRow = nullptr;  // hidden with the balance

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    float shownGold_ = -1;
    int shownLevel_ = -1;
};

/// Registers MenuInfo with the prefab loader.
void RegisterMenuInfo();
