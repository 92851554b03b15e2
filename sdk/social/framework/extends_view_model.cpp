/*
 * Carries out the steps the social models share: deciding whether a view may open, keeping who
 * asked for it, and handing the scene to the view manager. BeginShow sets the scene and listener
 * that ShowView, DestroyView and Fail later work from, so it has to run before them.
 */
#include "sdk/social/framework/extends_view_model.h"

#include "sdk/core/feature_table.h"
#include "sdk/core/report/report_events.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk::social {

bool ViewModelBase::ViewIsShow(ExtendsSceneType scene) const {
    return SDKUIManager::Instance().IsShow(scene);
}

void ViewModelBase::Fail(const std::string& error) {
    if (listener) listener->OnFail(error);
}

void ViewModelBase::DestroyView() {
    SDKUIManager::Instance().DestroyView(sceneType);
}

void ViewModelBase::ShowLoading() {
    LumoSDKExtends::ShowLoading();
}

void ViewModelBase::HideLoading() {
    LumoSDKExtends::HideLoading();
}

void ViewModelBase::SetReqCallBack(VoidCallback success, VoidCallback fail) {
    reqSuccess = std::move(success);
    reqFail = std::move(fail);
}

void ViewModelBase::ReqSuccessCallback() {
    if (reqSuccess) reqSuccess();
}

void ViewModelBase::ReqFailCallback() {
    if (reqFail) reqFail();
}

void ViewModelBase::ShowView() {
    ReportFeatureEvent(SDKReportEvent::PageShow, {{"page_name", PageName(sceneType)}});
    SDKUIManager::Instance().ShowView(sceneType, listener);
}

bool ViewModelBase::BeginShow(ExtendsSceneType scene, ListenerPtr newListener) {
    // Checked before anything is stored, so a second Show while the view is up leaves the first
    // caller's listener in place.
    if (ViewIsShow(scene)) return false;
    sceneType = scene;
    listener = std::move(newListener);
    return true;
}

}  // namespace sdk::social
