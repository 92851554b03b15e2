// A stand-in advertisement for desktop runs: after a short load it covers the screen, counts
// down, and can be skipped at any time. It answers as the native side does: "loadShow" when it
// appears; "playFinish" (and "rewardFinish" for a rewarded one) when the countdown ends; "close"
// when the player closes or skips it.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/stand_in_screen.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace sdk {

/// The simulated advertisement screen (prefab "Prefabs/SDK/DesktopAdScreen").
class DesktopAdScreen : public engine::Component, public StandInScreen {
public:
    const char* TypeName() const override { return "DesktopAdScreen"; }
    static constexpr const char* kPrefab = "Prefabs/SDK/DesktopAdScreen";
    /// Seconds the "load" takes before the screen appears.
    static constexpr float kLoadSeconds = 0.6f;

    /// Builds the screen for one play; false when the template is missing.
    static bool Open(const std::string& placement, bool rewarded, float seconds, TextCallback answer);

    /// The part shown once loaded (editor).
    engine::GameObject* content = nullptr;
    engine::ui::Text* placementText = nullptr;
    engine::ui::Text* countdownText = nullptr;
    /// Skips while counting, closes after (editor).
    engine::ui::Button* skipButton = nullptr;
    engine::ui::Text* skipLabel = nullptr;

    /// Closes the screen now (what the skip button does).
    void Close();
    /// True once the countdown has ended.
    bool finished() const { return finished_; }

    const char* ScreenName() const override { return "advertisement"; }
    engine::GameObject* ScreenObject() const override { return gameObject(); }
    bool ScreenBusy() const override { return !finished_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Answer(const char* event);
    // The skip button's label while counting: whether a skip pays depends on the placement's caller.
    std::string SkipText() const;
    std::string placement_;
    bool rewarded_ = true;
    float seconds_ = 5;
    float elapsed_ = 0;
    bool shown_ = false, finished_ = false, closed_ = false;
    TextCallback answer_;
};

}  // namespace sdk
