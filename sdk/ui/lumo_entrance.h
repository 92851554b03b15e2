// The entrance button of a reward feature on the game's screens: shown exactly while the feature
// is open, and a click opens the turntable, slot machine or scratch card through the feature
// registry.
#pragma once
#include "engine/core/component.h"
#include "sdk/core/scene_types.h"

namespace sdk {

/// On an entrance button (next to its engine button).
class LumoEntrance : public engine::Component {
public:
    const char* TypeName() const override { return "LumoEntrance"; }

    /// The feature this entrance opens.
    SceneType sceneType = SceneType::None;

    /// Shows the button exactly when LumoSDK.SceneEntrance(sceneType) is true.
    void FlushUI();

    /// Whether a click opens the feature: only Slot, Turntable and ScratchCard (other scenes
    /// show and hide with their switch but do nothing when clicked).
    static bool Opens(SceneType type);

protected:
    void Start() override;

private:
    void OnClick();
};

}  // namespace sdk
