/*
 * Wires the screens around a level together: each popup is opened here and handed closures that
 * tear the play screen down and lead to the next one. No level number is passed along, because a
 * new UIGame reads the current level from GameManager when it starts. A win has raised that number
 * by then and a loss has not, so "again" and "next" can both destroy the play screen and show a
 * fresh one.
 */
#include "game/play/game_flow.h"

#include "engine/core/game_object.h"
#include "foundation/events/state_event.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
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

void GameFlow::ShowLevelBanner(int level, int goal) {
    UINewLevel::Show(level, goal);
}

void GameFlow::ShowPause() {
    PopupPause* pause = PopupPause::Show();
    if (!pause) return;
    pause->onAgain = [] {
        DestroyPlayScreen();
        PopupPause::Hide();
        ShowPlayScreen();
    };
    pause->onMain = [] {
        DestroyPlayScreen();
        PopupPause::Hide();
        ShowMainMenu();
    };
}

void GameFlow::ShowWin() {
    PopupPause::Hide();
    UIWin* win = UIWin::Show();
    if (!win) return;
    // The result is handed to the panel now, because onNext destroys the screen that holds it.
    if (UIGame* game = UIGame::Instance()) win->ShowResult(game->remaining, game->remainingScore);
    win->onNext = [] {
        DestroyPlayScreen();
        UIWin::Hide();
        if (showMask) showMask();
        // The next level is built only after kNextDelay, so the mask, if one is set, is asked for
        // before the new screen appears.
        foundation::StateEvent::AddEvent(UIWin::kNextDelay, [] { ShowPlayScreen(); });
    };
}

void GameFlow::ShowRevival() {
    PopupPause::Hide();
    UIRevival* revival = UIRevival::Show();
    if (!revival) return;
    revival->onContinue = [] {
        DestroyPlayScreen();
        UIRevival::Hide();
        // A restart popup that opened while the advertisement played goes with the old level.
        PopupRestart::Hide();
        ShowPlayScreen();
    };
    revival->onGiveUp = [] { ShowRestart(); };
}

void GameFlow::ShowRestart() {
    PopupRestart* restart = PopupRestart::Show();
    if (!restart) return;
    if (UIGame* game = UIGame::Instance()) restart->ShowGoal(game->level.score);
    restart->onRestart = [] {
        DestroyPlayScreen();
        ShowMainMenu();
    };
}

void GameFlow::ShowSettings() {
    UISet::Show();
}
