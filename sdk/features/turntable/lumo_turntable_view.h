// The turntable screen: the wheel of the server's prizes, the spin button (behind a rewarded
// advertisement when the server asks for one) and the counter of this opening's spins. A spin
// asks the server first; the wheel then turns for 4 s and stops on the prize the reply names.
#pragma once
#include <vector>

#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;
class LumoTurntableItem;

/// View of SceneType::Turntable.
class LumoTurntableView : public LumoView {
public:
    const char* TypeName() const override { return "LumoTurntableView"; }

    /// Seconds the wheel turns, and the wait after it stops before the prize is paid.
    static constexpr float kTurnTime = 4.0f, kSettleWait = 1.0f;
    /// Full turns the wheel makes before it reaches the prize.
    static constexpr float kFullTurns = 1440.0f;

    engine::ui::Button* backBtn = nullptr;
    engine::ui::Text* currentText = nullptr;
    ButtonCustom* playBtn = nullptr;
    /// The advertisement mark on the spin button.
    engine::GameObject* videoObj = nullptr;
    engine::GameObject* itemOri = nullptr;
    /// The wheel: parent of the slices, turned by a spin.
    engine::Transform* itemParent = nullptr;
    /// Parent of the slices' prize labels (they turn with the wheel but draw above every slice).
    engine::Transform* textParent = nullptr;
    /// Highlight that turns with the wheel; its animation has the clip "light".
    engine::ui::Image* light = nullptr;
    /// The line under the wheel that says the day's spins are used up.
    engine::ui::Text* tipsText = nullptr;
    std::vector<LumoTurntableItem*> items;
    /// Spins paid while the view is open.
    int playTimes = 0;
    /// Spins allowed in this opening; -1 until first computed.
    int levelMaxPerRound = -1;
    engine::Animation* lightAni = nullptr;

    /// The spin button's handler.
    void Spin();
    /// The back button's handler (nothing while a spin runs).
    void Close();
    /// Whether the wheel is turning.
    bool Spinning() const { return spinning_; }
    /// Turns the wheel to the slice of the finished reply's prize (the reply's handler).
    void Turn();
    /// The spin counter, the advertisement mark and the limit line from the model's data; closes
    /// the view once this opening's spins are used.
    void UpdateBtn();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildWheel();
    void Request();
    void Unlock();
    void WheelStopped(int slice);
    engine::Task EndTask(int slice);

    // The reply of a spin is in and its prize is not yet shown or synced.
    bool unsettled_ = false;
    bool spinning_ = false;
    bool closed_ = false;
};

}  // namespace sdk
