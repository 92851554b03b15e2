// Base components of the SDK's views, one per family: reward views (SceneType), cash-out views
// (SceneCommonType) and social views (ExtendsSceneType). The view manager sets the listener and
// the scene when it creates or re-shows a view.
#pragma once
#include "engine/core/component.h"
#include "sdk/core/feature_table.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Base of every reward feature view, on the view's root object.
class LumoView : public engine::Component {
public:
    const char* TypeName() const override { return "LumoView"; }

    /// Listener given to the last ShowView; may be null.
    ListenerPtr listener;
    /// The scene this view was created for.
    SceneType sceneType = SceneType::None;
    /// Set while an advertisement, animation or request the view started runs; click handlers
    /// return at once while it is set.
    bool isLockView = false;

    /// The back key while this view is the top one: true when the view took it. By default it closes;
    /// a locked view keeps the key and stays. Views that are part of a screen return false.
    virtual bool OnBackKey();
    /// Hides the view (it stays registered).
    void Hide();
    /// Clears the lock and destroys the view through the manager.
    void Destroy();
    /// "page_quit_click" with the view's page name.
    void ReportEvent_pageQuitClick();
    /// "buttom_click_cancel" with the view's page name.
    void ReportEvent_buttomClickCancel();
};

/// Base of the cash-out views.
class LumoCommonView : public engine::Component {
public:
    const char* TypeName() const override { return "LumoCommonView"; }

    ListenerPtr listener;
    SceneCommonType sceneType = SceneCommonType::Withdraw;
    bool isLockView = false;

    /// The back key while this view is the top one: true when the view took it. By default it closes;
    /// a locked view keeps the key and stays. Views that are part of a screen return false.
    virtual bool OnBackKey();
    void Hide();
    void Destroy();
};

/// Base of the social views.
class LumoExtendsView : public engine::Component {
public:
    const char* TypeName() const override { return "LumoExtendsView"; }

    ListenerPtr listener;
    ExtendsSceneType sceneType = ExtendsSceneType::None;
    /// While set, the view's own close actions do nothing.
    bool isLockView = false;

    /// The back key while this view is the top one: true when the view took it. By default it closes;
    /// a locked view keeps the key and stays. Views that are part of a screen return false.
    virtual bool OnBackKey();
    void Hide();
    void Destroy();
    /// "page_quit_click" with the view's page name.
    void ReportEvent_pageQuitClick();
    /// "buttom_click_cancel" with the view's page name.
    void ReportEvent_buttomClickCancel();
};

}  // namespace sdk
