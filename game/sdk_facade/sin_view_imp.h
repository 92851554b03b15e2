// The lifecycle listeners the facade hands to the views it opens: reward views (coin guides after
// a view closes, achievement progress), social views (a failed novice task falls back to the popup
// box), and the three listeners of the demo panel, which only log.
#pragma once
#include <string>

#include "game/sdk_facade/reward_types.h"
#include "sdk/ui/sdk_view_life_listener.h"

/// Listener of reward views opened by the facade.
class SinViewImp : public sdk::SDKViewLifeListener {
public:
    explicit SinViewImp(SceneType scene) : scene(scene) {}
    SceneType scene;  // the feature the view belongs to

    void OnShow() override {}
    void OnOpen() override;
    void OnFail(const std::string&) override {}
    void OnHide() override {}
    /// Shows a pending coin guide over its counter when the Balance switch allows coin guides.
    void OnDestroy() override;
};

/// Listener of social views ("Invite", "Friends", "NoviceTask").
class SinExtendsViewImp : public sdk::SDKViewLifeListener {
public:
    explicit SinExtendsViewImp(std::string type) : type(std::move(type)) {}
    std::string type;

    void OnShow() override {}
    void OnOpen() override {}
    /// Logs the failure; a novice task that cannot open gives way to the popup box.
    void OnFail(const std::string& error) override;
    void OnHide() override {}
    void OnDestroy() override {}
};

/// Demo panel listener: logs every call.
class SDKDemoLifeListener : public sdk::SDKViewLifeListener {
public:
    explicit SDKDemoLifeListener(std::string type) : type(std::move(type)) {}
    std::string type;

    void OnShow() override;
    void OnOpen() override;
    void OnFail(const std::string& error) override;
    void OnHide() override;
    void OnDestroy() override;
};

/// Demo panel listener for social views: logs, and follows a failed novice task with the popup
/// box and a closed sign-in with the daily-task guide.
class SDKDemoExtendsLifeListener : public SDKDemoLifeListener {
public:
    using SDKDemoLifeListener::SDKDemoLifeListener;
    void OnFail(const std::string& error) override;
    void OnDestroy() override;
};

/// Demo panel listener of the friends prize: logs every call.
class FriendsPrizeLifeListener : public SDKDemoLifeListener {
public:
    using SDKDemoLifeListener::SDKDemoLifeListener;
};
