// The panels around a level: the level banner, the win panel, the revival offer, the restart
// popup, the pause popup and the settings panel.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "foundation/singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

/// The level banner: shows the level and its goal, blocks taps, and destroys itself 1.5 s later.
class UINewLevel : public foundation::Singleton<UINewLevel> {
public:
    static constexpr const char* PanelName = "UINewLevel";
    const char* TypeName() const override { return "UINewLevel"; }
    engine::ui::Text* level = nullptr;
    engine::ui::Text* score = nullptr;
    /// Seconds the banner stays.
    static constexpr float kLife = 1.5f;
    /// Shows a new banner with the level number and the goal.
    static UINewLevel* Show(int levelNumber, int goal);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// The win panel: bubbles left, their bonus, and the way to the next level.
class UIWin : public foundation::Singleton<UIWin> {
public:
    static constexpr const char* PanelName = "UIWin";
    const char* TypeName() const override { return "UIWin"; }
    engine::ui::Text* remainingGems = nullptr;
    engine::ui::Text* rewardScore = nullptr;
    engine::ui::Button* nextBtn = nullptr;
    /// Set by the game flow that opens the panel: the next-level button's action.
    std::function<void()> onNext;
    /// Shows the bubbles left and their bonus.
    void ShowResult(int remaining, int bonus);
    /// Seconds between leaving the panel and the next level's screen.
    static constexpr float kNextDelay = 0.3f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Next();
};

/// The revival offer after a lost level, counting down five seconds.
class UIRevival : public foundation::Singleton<UIRevival> {
public:
    static constexpr const char* PanelName = "UIRevival";
    const char* TypeName() const override { return "UIRevival"; }
    engine::ui::Image* image = nullptr;  // radial fill
    engine::ui::Text* text = nullptr;    // whole seconds left
    engine::ui::Button* btnContinue = nullptr;
    engine::ui::Button* btnSkip = nullptr;
    float time = 0;  // seconds left
    /// Set by the game flow that opens the panel: after the rewarded advertisement, and when the
    /// offer is skipped or runs out (the panel has hidden itself by then).
    std::function<void()> onContinue, onGiveUp;
    static constexpr float kCountdown = 5;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Continue();
    void Skip();
    void ShowTime();
    bool adPending_ = false;  // the Continue button's advertisement has not answered yet
};

/// The restart popup: the run is over; both buttons reset the progress to level 1.
class PopupRestart : public foundation::Singleton<PopupRestart> {
public:
    static constexpr const char* PanelName = "PopupRestart";
    const char* TypeName() const override { return "PopupRestart"; }
    engine::ui::Text* goal = nullptr;
    engine::ui::Text* now = nullptr;
    engine::ui::Button* again = nullptr;
    engine::ui::Button* close = nullptr;
    /// Set by the game flow that opens the popup: after the progress was reset and the popup hid.
    std::function<void()> onRestart;
    /// Shows the level's goal.
    void ShowGoal(int score);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Restart();
};

/// The pause popup: again, continue, main menu, and the sound and vibration switches.
class PopupPause : public foundation::Singleton<PopupPause> {
public:
    static constexpr const char* PanelName = "PopupPause";
    const char* TypeName() const override { return "PopupPause"; }
    engine::ui::Button* btnAgain = nullptr;
    engine::ui::Button* btnContinue = nullptr;
    engine::ui::Button* btnMain = nullptr;
    engine::ui::Button* btnClose = nullptr;
    engine::ui::Toggle* btnShake = nullptr;
    engine::ui::Toggle* btnMusic = nullptr;
    /// Set by the game flow that opens the popup: the again and main-menu buttons' actions.
    std::function<void()> onAgain, onMain;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The settings panel: music and vibration switches, policy links.
class UISet : public foundation::Singleton<UISet> {
public:
    static constexpr const char* PanelName = "UISet";
    const char* TypeName() const override { return "UISet"; }
    engine::ui::Toggle* music = nullptr;
    engine::ui::Toggle* shake = nullptr;
    engine::ui::Button* BtnPrivacy = nullptr;
    engine::ui::Button* BtnTerms = nullptr;
    engine::ui::Button* close = nullptr;
    /// Stored setting holding one address for both policy documents (overrides the shipped ones).
    static constexpr const char* kPolicyUrlKey = "policy_url";
    /// Stored settings holding the address of each document (override the two above).
    static constexpr const char* kPrivacyUrlKey = "privacy_url";
    static constexpr const char* kTermsUrlKey = "terms_url";
    /// The configuration asset with the shipped addresses ("privacyPolicyUrl", "termsOfServiceUrl").
    static constexpr const char* kConfigAsset = "GameConfig";
    /// The address the Privacy Policy (terms false) or the Terms (terms true) button opens; empty when
    /// neither a setting nor the configuration asset gives one.
    static std::string PolicyAddress(bool terms);

protected:
    void Start() override;
};

/// Music switch changed (pause popup and settings): store it and start or stop the music.
void SetMusicSwitch(bool on);
/// Vibration switch changed.
void SetShakeSwitch(bool on);

/// Registers the panels with the prefab loader.
void RegisterPopupComponents();
