// The one registry of SDK views: creates a view from its configured template under the SDK root,
// shows it again, hides and destroys it, and tells the view's listener about each step. Three
// families share the rules: reward views (SceneType), cash-out views (SceneCommonType) and social
// views (ExtendsSceneType), each with its own configuration asset and base component.
#pragma once
#include <map>

#include "engine/core/game_object.h"
#include "sdk/core/feature_table.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace engine {
struct Camera;
}

namespace sdk {

/// The view manager; one per process, created on first use.
class SDKUIManager {
public:
    /// The single manager.
    static SDKUIManager& Instance();

    /// Parent of every view: the cached root, else the scene object "SDKGaming" (cached).
    engine::Transform* UIRoot();
    void SetUIRoot(engine::Transform* root) { uiRoot = root; }
    /// Camera given to every view canvas; null draws with the main camera.
    engine::Camera* UICamera() const { return uiCamera; }
    void SetUICamera(engine::Camera* camera) { uiCamera = camera; }

    /// Creates or re-shows a reward view; without a configuration the listener hears
    /// OnFail("config is null").
    void ShowView(SceneType type, ListenerPtr listener);
    /// Hides a reward view that exists (it stays registered).
    void HideView(SceneType type);
    /// Destroys a reward view that exists.
    void DestroyView(SceneType type);
    /// The view exists and its object is active.
    bool IsShow(SceneType type);
    /// The registered view object, or null.
    engine::GameObject* GetView(SceneType type);
    /// Counts one more show occasion of type and returns the new count (1 on the first call).
    int GetViewShowTimes(SceneType type);

    /// As for reward views; returns the view's object (null without a configuration).
    engine::GameObject* ShowView(SceneCommonType type, ListenerPtr listener);
    void HideView(SceneCommonType type);
    void DestroyView(SceneCommonType type);
    bool IsShow(SceneCommonType type);

    void ShowView(ExtendsSceneType type, ListenerPtr listener);
    void HideView(ExtendsSceneType type);
    void DestroyView(ExtendsSceneType type);
    bool IsShow(ExtendsSceneType type);

    /// Whether any view of the three families is shown.
    bool AnyViewShown() const;

    /// Destroys every view and forgets roots, camera and counts (tests).
    void ResetForTests();

    std::map<SceneCommonType, engine::Ref<engine::GameObject>> commonViewDic;
    std::map<SceneType, engine::Ref<engine::GameObject>> viewDic;
    std::map<SceneType, int32_t> viewShowTimes;
    std::map<ExtendsSceneType, engine::Ref<engine::GameObject>> extendsViewDic;

private:
    SDKUIManager() = default;
    engine::Ref<engine::Transform> uiRoot;
    engine::Camera* uiCamera = nullptr;
};

}  // namespace sdk
