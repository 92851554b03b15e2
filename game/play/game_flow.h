// Moves between the screens of the game: the play screen, the panels around a level (opened only
// here, each given its actions), and the menu and mask that the start-up screens provide (when they
// are not there, the play screen stands in for the menu).
#pragma once
#include <functional>

/// Screen changes shared by the play screen and its popups.
struct GameFlow {
    /// Shows the main menu (set by the menu screen); empty: the play screen starts instead.
    static inline std::function<void()> showMainMenu;
    /// Shows the transition mask between levels (set by the menu screen); empty: none.
    static inline std::function<void()> showMask;

    /// Shows the main menu, or the play screen when there is none.
    static void ShowMainMenu();
    /// Shows the play screen (a new one starts the current level) and moves the pooled effect
    /// parents above it.
    static void ShowPlayScreen();
    /// Destroys the play screen at once, if there is one.
    static void DestroyPlayScreen();
    /// Moves GameManager's two effect parents to the last places among their siblings.
    static void EffectParentsLast();

    /// Opens the level banner with the level number and its goal.
    static void ShowLevelBanner(int level, int goal);
    /// Opens the pause popup: again restarts the level, main goes to the menu.
    static void ShowPause();
    /// The level was won: closes the pause popup and opens the win panel with the play screen's result.
    static void ShowWin();
    /// The level was lost: closes the pause popup and opens the revival offer.
    static void ShowRevival();
    /// Opens the restart popup with the play screen's goal (the revival was declined or ran out).
    static void ShowRestart();
    /// Opens the settings panel.
    static void ShowSettings();
};
