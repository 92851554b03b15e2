// The screens before play: the loading screen (network check, SDK start-up, progress bar), the
// main menu (play, settings, first-launch guide) and the plain backdrop shown between levels.
#pragma once
#include <functional>

#include "foundation/singleton.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
}  // namespace engine::ui

/// The loading screen ("Prefabs/UI/UILoad").
class UILoad : public foundation::Singleton<UILoad> {
public:
    static constexpr const char* PanelName = "UILoad";
    const char* TypeName() const override { return "UILoad"; }

    engine::ui::Slider* slider = nullptr;  // progress bar, 0 to 1
    int loop = 0;                          // failed network checks so far
    bool initFinished = false;             // the SDK start-up has answered
    bool loadFinished = false;             // the progress bar has run through
    bool goMain = false;                   // the finish action has run
    std::function<void()> finishAction;    // what to do when both are done

    /// Failed checks after which the dialog replaces the one-second retries.
    static constexpr int kRetriesBeforeDialog = 3;

    /// Checks the network (which starts the SDK), stores finishAction and starts the bar.
    void Load(std::function<void()> action);

protected:
    void Update() override;

private:
    void CheckNetwork();
    void StartSDK();
    engine::Task IELoad();
    bool sdkStarted_ = false;
};

/// The main menu ("Prefabs/UI/UIMain").
class UIMain : public foundation::Singleton<UIMain> {
public:
    static constexpr const char* PanelName = "UIMain";
    const char* TypeName() const override { return "UIMain"; }

    engine::ui::Button* setting = nullptr;
    engine::ui::Button* play = nullptr;

    /// The play button's action: hides the menu and starts a new play screen.
    static void OnPlay();

protected:
    void Start() override;
};

/// The backdrop panel shown behind the next play screen ("Prefabs/UI/UIMask").
class UIMask : public foundation::Singleton<UIMask> {
public:
    static constexpr const char* PanelName = "UIMask";
    const char* TypeName() const override { return "UIMask"; }

    engine::ui::Image* mask = nullptr;
};

/// Shows the loading screen, which hands over to the main menu; sets the game's menu and mask
/// screen changes.
void StartAtLoadingScreen();

/// Registers the three screens with the prefab loader.
void RegisterStartScreenComponents();
