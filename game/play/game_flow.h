// Moves between the screens of the game: the play screen, and the menu and mask that the start-up
// screens provide (when they are not there, the play screen stands in for the menu).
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
};
