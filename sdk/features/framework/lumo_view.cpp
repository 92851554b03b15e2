/*
 * Views do not hide or remove themselves here: the three view classes hand their sceneType to
 * SDKUIManager, which acts on the view of that scene. Destroy also drops the click lock first. The
 * two report methods take their page name from the same sceneType, so it has to be set before any
 * of these calls.
 */
#include "sdk/features/framework/lumo_view.h"

#include "sdk/core/report_events.h"
#include "sdk/features/framework/feature_report.h"
#include "sdk/features/framework/sdk_ui_manager.h"

namespace sdk {

void LumoView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

void LumoView::ReportEvent_pageQuitClick() {
    ReportFeatureEvent(SDKReportEvent::PageQuitClick, {{"page_name", PageName(sceneType)}});
}

void LumoView::ReportEvent_buttomClickCancel() {
    ReportFeatureEvent(SDKReportEvent::ButtomClickCancel, {{"page_name", PageName(sceneType)}});
}

void LumoCommonView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoCommonView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

void LumoExtendsView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoExtendsView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

}  // namespace sdk
