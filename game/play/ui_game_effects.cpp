#include "game/play/ui_game_effects.h"

#include "game/play/ui_game.h"

// The character and the coin flights join when the engine's effects land.
void UIGame::PlayRoleState(const std::string&) {}
void UIGame::PlayCoinEffect() {}
void UIGame::PlayGoldCoinEffect() {}
void UIGame::PlayCoinFlight(const char*, const char*, engine::ui::Text*) {}
