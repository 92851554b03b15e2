// The slot machine screen: three reels, a play button and the plays used of this opening. Each play
// (after a rewarded advertisement when the server asks for one) asks the server, which alone
// decides the prize; the reels then stop one after the other on it, or on a losing line.
#pragma once
#include "engine/core/task.h"
#include "sdk/ui/lumo_round_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ScrollMachine;

/// View of SceneType::Slot.
class LumoSlotView : public LumoRoundView {
public:
    const char* TypeName() const override { return "LumoSlotView"; }

    ScrollMachine* match1 = nullptr;
    ScrollMachine* match2 = nullptr;
    ScrollMachine* match3 = nullptr;
    /// The hidden control whose quick taps open the log console (editor).
    engine::ui::Button* debugBtn = nullptr;
    /// Shown over the reels while a won line is paid (optional).
    engine::GameObject* winObj = nullptr;

    /// Quick taps counted by OpenDebug.
    int click = 0;
    /// When the last tap was counted (ViewModelBase::Now() seconds).
    double lastClickTime = -1e300;
    /// Eight taps, each within this many seconds of the previous one, open the log console.
    static constexpr double kQuickTap = 0.25;

    /// The play button's handler.
    void Play() { Press(); }
    /// Counts a quick tap of the hidden control.
    void OpenDebug();

protected:
    void Start() override;
    void OnDestroy() override;
    ViewModelBase& Model() const override;
    const char* AdPlacement() const override { return "Slot"; }
    const char* LimitTextKey() const override { return "NoSpinsToday"; }
    void Request() override;

private:
    void Spin();
    engine::Task PlayEnd();

    bool paying_ = false;  // the reels stop on a prize the settlement shows
};

}  // namespace sdk
