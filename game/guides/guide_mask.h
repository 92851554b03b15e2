// The spotlight of the guides: a dark layer over the screen with a round hole that opens over the
// whole canvas and closes in on one target; only that target receives pointer events through it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "foundation/overlay/game_util.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
class Material;
}  // namespace ui
}  // namespace engine

namespace guides {

/// A critically damped step of current toward target (smoothTime in seconds); velocity carries over.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The overlay's mask (first child of the overlay, with an EventPermeate and an image).
class GuideMask : public engine::Component, public foundation::IGuideMask {
public:
    const char* TypeName() const override { return "GuideMask"; }

    engine::Ref<engine::ui::Image> target;           // the highlighted element
    std::shared_ptr<engine::ui::Material> mat;       // template of the spotlight material
    std::shared_ptr<engine::ui::Material> material;  // this mask's own copy
    float diameter = 0;                              // final radius of the hole, canvas units
    float current = 0;                               // radius now
    float yVelocity = 0;                             // state of the smoothing
    /// Seconds the hole takes to close in (about three of them to settle).
    static constexpr float kSmoothTime = 0.3f;

    void SetTarget(engine::ui::Image* image) override;
    /// Measures the target and opens the hole again to the canvas corners.
    void Restart() override;
    /// The hole's centre in the root canvas's local space.
    engine::Vec2 centre() const { return centre_; }
    /// Whether a screen point reaches the target through the mask (always, while it is off).
    bool LetsThrough(engine::Vec2 screenPoint) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool EndIfTargetLost();
    void FollowTarget();
    void PlaceHand(engine::Transform* frame, engine::RectTransform* space);
    engine::Vec2 centre_{};
    std::optional<engine::Vec2> handHome_;  // the hand's place in the template
};

/// The live mask of the overlay, or null.
GuideMask* LiveMask();

}  // namespace guides
