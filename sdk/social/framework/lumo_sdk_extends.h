// The social features' gate and loading overlay.
#pragma once
#include "sdk/core/scene_types.h"

namespace sdk::social {

/// Static operations of the social family.
class LumoSDKExtends {
public:
    /// Whether the login opened the scene's feature: false before login, for None and for scenes
    /// that are never gated open (NoviceTaskReward, LeaderboardView); else its switch equals 1.
    static bool SceneEntrance(ExtendsSceneType type);
    /// The reward side's Loading view, shown without a listener.
    static void ShowLoading();
    static void HideLoading();
};

}  // namespace sdk::social
