#include "game/play/game_flow.h"

#include "engine/core/game_object.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"

void GameFlow::ShowMainMenu() {
    if (showMainMenu)
        showMainMenu();
    else
        ShowPlayScreen();
}

void GameFlow::ShowPlayScreen() {
    UIGame::Show();
    EffectParentsLast();
}

void GameFlow::DestroyPlayScreen() {
    if (UIGame* game = UIGame::Instance()) engine::DestroyImmediate(game->gameObject());
}

void GameFlow::EffectParentsLast() {
    if (!GameManager::I) return;
    if (GameManager::I->bubbleBombParent) GameManager::I->bubbleBombParent->SetAsLastSibling();
    if (GameManager::I->explosionParent) GameManager::I->explosionParent->SetAsLastSibling();
}
