/*
 * Keeps the menu's captions current by polling: enabling the menu clears the remembered values,
 * and each update compares the live ones with them. Text is set only when a value differs, so most
 * frames cost a few comparisons.
 */
#include "game/start/menu_info.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/ui/text.h"
#include "game/records/game_manager.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "localisation/i18n.h"

void MenuInfo::OnEnable() {
    // -1 stands for nothing written yet, so the Refresh below writes both texts again for any
    // value from zero up.
    shownGold_ = -1;
    shownLevel_ = -1;
    Refresh();
}

void MenuInfo::Update() {
    // The balance arrives with the login, possibly after the menu opened.
    Refresh();
}

void MenuInfo::Refresh() {
    // currLevel counts from zero: a stored 4 is shown as 5, and without a GameManager the caption
    // says 1.
    const int levelNumber = GameManager::I ? GameManager::I->gameData.currLevel + 1 : 1;
    if (level && levelNumber != shownLevel_) {
        level->SetText(i18n::t("22", std::to_string(levelNumber)));
        shownLevel_ = levelNumber;
    }
    SinOSManager& sdk = SinOSManager::Instance();
    const bool hidden = GameManager::mAuditMode || sdk.BalanceStatus() == 0;
    // Equal values mean the row is in the wrong state: active while hidden is true, or inactive
    // while it is false. SetActive is thus called only on a change.
    if (balanceRow && balanceRow->activeSelf() == hidden) balanceRow->SetActive(!hidden);
    const float gold = PlayerData::I().GoldCoin();
    // Runs even while the row is hidden, so the text is already right when the row appears.
    if (balance && gold != shownGold_) {
        balance->SetText(sdk.GetCurrencyString(gold));
        shownGold_ = gold;
    }
}

void RegisterMenuInfo() {
    using nlohmann::json;
    engine::RegisterComponent<MenuInfo>("MenuInfo",
                                        [](MenuInfo& m, const json& j, engine::PrefabContext& ctx) {
                                            // A key absent from the prefab leaves its pointer
                                            // null, which Refresh tests before use.
                                            if (auto it = j.find("level"); it != j.end())
                                                ctx.Ref(*it, m.level);
                                            if (auto it = j.find("balance"); it != j.end())
                                                ctx.Ref(*it, m.balance);
                                            if (auto it = j.find("balanceRow"); it != j.end())
                                                ctx.Ref(*it, m.balanceRow);
                                        });
}
