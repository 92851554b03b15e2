// The generic base of every social feature model: its scene and listener, its last data, the
// caller's request callbacks, and the hand-over to the view manager. Unlike the reward side's model
// it has no shared award, coin or advertisement data.
//
//   class InviteTaskModel : public sdk::social::ViewModel<InviteTaskModel> { ... };
//   InviteTaskModel::Instance().Show(listener);
#pragma once
#include <any>
#include <string>

#include "sdk/core/scene_types.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk::social {

/// Everything of the social ViewModel<T> that does not depend on T.
class ViewModelBase {
public:
    virtual ~ViewModelBase() = default;

    /// Scene of the view this model shows next.
    ExtendsSceneType sceneType = ExtendsSceneType::None;
    /// The caller's lifecycle listener; may be null.
    ListenerPtr listener;
    /// The feature's data from its last successful request (its own record type; see Data<R>()).
    std::any commonData;
    /// The caller's callbacks of the request in flight; may be empty.
    VoidCallback reqSuccess, reqFail;

    /// Opens the feature: its gate, then (unless its view is shown) the request and the view.
    virtual void Show(ListenerPtr listener) = 0;
    /// Fetches the feature's data.
    virtual void ReqStar(VoidCallback success, VoidCallback fail) = 0;

    /// The scene's view exists and is active.
    bool ViewIsShow(ExtendsSceneType scene) const;
    /// listener.OnFail(error) when a listener is set.
    void Fail(const std::string& error);
    /// Destroys the view of sceneType.
    void DestroyView();
    /// The loading overlay (the reward side's Loading view).
    void ShowLoading();
    void HideLoading();
    /// Stores both callbacks, empty ones too.
    void SetReqCallBack(VoidCallback success, VoidCallback fail);
    /// Runs the stored callback when it is set; the callbacks stay stored.
    void ReqSuccessCallback();
    void ReqFailCallback();
    /// Reports "page_show" with the page name of sceneType, then shows the view with listener.
    void ShowView();

    /// commonData as record R, or null when it holds something else (or nothing).
    template <class R>
    R* Data() {
        return std::any_cast<R>(&commonData);
    }
    template <class R>
    const R* Data() const {
        return std::any_cast<R>(&commonData);
    }

protected:
    /// The common start of Show: false when the scene's view is already shown (nothing changes);
    /// otherwise stores scene and listener and answers true.
    bool BeginShow(ExtendsSceneType scene, ListenerPtr newListener);
};

/// The base of social feature model T; Instance is the one model, created on first use.
template <class T>
class ViewModel : public ViewModelBase {
public:
    /// The feature's single model (lives to the end of the process).
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }
};

}  // namespace sdk::social
