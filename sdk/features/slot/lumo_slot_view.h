// The slot machine screen: three reels, a play button and the plays used of this opening. Each play
// (after a rewarded advertisement when the server asks for one) asks the server, which alone
// decides the prize; the reels then stop one after the other on it, or on a losing line.
#pragma once
#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;
class ScrollMachine;

/// View of SceneType::Slot.
class LumoSlotView : public LumoView {
public:
    const char* TypeName() const override { return "LumoSlotView"; }

    engine::ui::Button* backBtn = nullptr;
    engine::ui::Text* currentText = nullptr;
    ButtonCustom* playBtn = nullptr;
    /// Advertisement mark on the play button.
    engine::GameObject* videoObj = nullptr;
    ScrollMachine* match1 = nullptr;
    ScrollMachine* match2 = nullptr;
    ScrollMachine* match3 = nullptr;
    /// The hidden control whose quick taps open the log console (editor).
    engine::ui::Button* debugBtn = nullptr;
    /// Shown when no play is left today (optional).
    engine::ui::Text* tipsText = nullptr;
    /// Shown over the reels while a won line is paid (optional).
    engine::GameObject* winObj = nullptr;

    /// Plays paid while the view is open.
    int playTimes = 0;
    /// Plays allowed for this opening; -1 until first computed.
    int levelMaxPerRound = -1;
    /// Quick taps counted by OpenDebug.
    int click = 0;
    /// When the last tap was counted (ViewModelBase::Now() seconds).
    double lastClickTime = -1e300;
    /// Eight taps, each within this many seconds of the previous one, open the log console.
    static constexpr double kQuickTap = 0.25;

    /// The play button's handler.
    void Play();
    /// The back button's handler; nothing while a play runs.
    void Close();
    /// Counts a quick tap of the hidden control.
    void OpenDebug();
    /// Plays used and the advertisement mark; closes the view once the plays of this opening are used.
    void UpdateBtn();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Request();
    void Spin();
    void Unlock();
    engine::Task PlayEnd();

    bool closed_ = false;
    bool paying_ = false;  // the reels stop on a prize the settlement shows
};

}  // namespace sdk
