// The facade's listener of the reward views it opens: when one closes it may point the player at a
// coin counter that just received its first coins.
#pragma once
#include <string>

#include "game/sdk_facade/reward_types.h"
#include "sdk/features/framework/sdk_view_life_listener.h"

/// Life of a reward view opened by SinOSManager.
class SinViewImp : public sdk::SDKViewLifeListener {
public:
    explicit SinViewImp(SceneType scene) : scene(scene) {}
    SceneType scene;

    void OnShow() override {}
    /// Logs "OnOpen:" and the scene's name.
    void OnOpen() override;
    void OnFail(const std::string&) override {}
    void OnHide() override {}
    /// Shows the "coin" or "cash" guide mask over the counter that got its first coins.
    void OnDestroy() override;
};

/// The name of a scene kind ("PopupBox").
std::string SceneTypeName(SceneType type);
