// The float box's screen: a gift on balloons that flies once along a curve across the screen and
// is gone at its end unless tapped. A tap hands its data to the popup box.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace sdk {

/// View of SceneType::FloatBox.
class LumoFloatBoxView : public LumoView {
public:
    const char* TypeName() const override { return "LumoFloatBoxView"; }
    /// A box on the play screen, not a dialog: the back key passes it by.
    bool OnBackKey() override { return false; }

    /// The flying box.
    engine::Transform* boxRoot = nullptr;
    engine::ui::Button* boxBtn = nullptr;
    /// The template's own flight: world points relative to the UI camera.
    std::vector<engine::Vec2> path;
    /// Seconds of the whole flight.
    float flyTime = 10;

    /// The box's tap handler.
    void Tap();
    /// The points of this flight in world space (the model's, else the template's).
    std::vector<engine::Vec2> FlightPoints() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Task FlyAfterFrame();
    void Fly();
};

}  // namespace sdk
