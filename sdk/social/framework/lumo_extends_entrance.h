// The entrance button of a social feature on the game's screens: shown exactly while the feature
// is open (reporting the display of the invite, daily task and friends prize entrances), and a
// click opens the invite task, daily task or friends prize.
#pragma once
#include "engine/core/component.h"
#include "sdk/core/scene_types.h"

namespace sdk::social {

/// On an entrance button (next to its engine button).
class LumoExtendsEntrance : public engine::Component {
public:
    const char* TypeName() const override { return "LumoExtendsEntrance"; }

    /// The feature this entrance opens (set in the prefab).
    ExtendsSceneType sceneType = ExtendsSceneType::None;

    /// Shows the button exactly when LumoSDKExtends::SceneEntrance(sceneType); a shown entrance
    /// reports its display.
    void FlushUI();
    /// The click: reports and opens the feature without a listener (other scenes do nothing).
    void OpenView();

protected:
    void Start() override;
};

}  // namespace sdk::social
