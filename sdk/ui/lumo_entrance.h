// The entrance button of a reward feature on the game's screens: shown exactly while the feature
// is open, and a click opens the turntable, slot machine or scratch card.
#pragma once
#include <functional>
#include <map>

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

    /// How a click opens a feature (the feature models register Show(null) for Slot, Turntable
    /// and ScratchCard); clicks on other scenes do nothing.
    static void SetOpener(SceneType type, std::function<void()> open);

protected:
    void Start() override;

private:
    void OnClick();
    static std::map<SceneType, std::function<void()>>& Openers();
};

}  // namespace sdk
