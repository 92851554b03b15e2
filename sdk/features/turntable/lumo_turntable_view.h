// The turntable screen: the wheel of the server's prizes, the spin button (behind a rewarded
// advertisement when the server asks for one) and the counter of this opening's spins. A spin
// asks the server first; the wheel then turns for 4 s and stops on the prize the reply names.
#pragma once
#include <vector>

#include "engine/core/task.h"
#include "sdk/ui/lumo_round_view.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace sdk {

class LumoTurntableItem;

/// View of SceneType::Turntable.
class LumoTurntableView : public LumoRoundView {
public:
    const char* TypeName() const override { return "LumoTurntableView"; }

    /// Seconds the wheel turns, and the wait after it stops before the prize is paid.
    static constexpr float kTurnTime = 4.0f, kSettleWait = 1.0f;
    /// Full turns the wheel makes before it reaches the prize.
    static constexpr float kFullTurns = 1440.0f;

    engine::GameObject* itemOri = nullptr;
    /// The wheel: parent of the slices, turned by a spin.
    engine::Transform* itemParent = nullptr;
    /// Parent of the slices' prize labels (they turn with the wheel but draw above every slice).
    engine::Transform* textParent = nullptr;
    /// Highlight that turns with the wheel; its animation has the clip "light".
    engine::ui::Image* light = nullptr;
    std::vector<LumoTurntableItem*> items;
    engine::Animation* lightAni = nullptr;

    /// The spin button's handler.
    void Spin() { Press(); }
    /// Whether the wheel is turning.
    bool Spinning() const { return spinning_; }
    /// Turns the wheel to the slice of the finished reply's prize (the reply's handler).
    void Turn();

protected:
    void Start() override;
    void OnDestroy() override;
    ViewModelBase& Model() const override;
    const char* AdPlacement() const override { return "Turntable"; }
    const char* LimitTextKey() const override { return "WheelComeBackTomorrow"; }
    void Request() override;

private:
    void BuildWheel();
    void WheelStopped(int slice);
    engine::Task EndTask(int slice);

    // The reply of a spin is in and its prize is not yet shown or synced.
    bool unsettled_ = false;
    bool spinning_ = false;
};

}  // namespace sdk
