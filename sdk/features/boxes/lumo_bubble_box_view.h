// The bubble box's screen: a soap bubble holding a gift that fades in at the position the game
// gave, bobs once and then waits to be tapped. A tap hands its data to the popup box.
#pragma once
#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class Animation;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace sdk {

/// View of SceneType::BubbleBox.
class LumoBubbleBoxView : public LumoView {
public:
    const char* TypeName() const override { return "LumoBubbleBoxView"; }
    /// A box on the play screen, not a dialog: the back key passes it by.
    bool OnBackKey() override { return false; }

    /// Placed at BubbleModel::showPos.
    engine::Transform* root = nullptr;
    /// The bubble picture.
    engine::Transform* box = nullptr;
    /// The button on the bubble; its image fades in.
    engine::ui::Button* bubbleBtn = nullptr;
    /// Carries the idle clip "bubbleIdle".
    engine::Animation* ani = nullptr;
    /// Sparkles around the bubble, shown once it has appeared.
    engine::GameObject* lizi = nullptr;

    /// Seconds of the appearance: a wait, then the fade, growth and bob together.
    static constexpr float kAppearDelay = 0.5f;
    static constexpr float kAppearTime = 0.5f;

    /// The bubble's tap handler: nothing while it appears.
    void Tap();

protected:
    void Start() override;

private:
    engine::Task PlaceAfterFrame();
    void Appear();
};

}  // namespace sdk
