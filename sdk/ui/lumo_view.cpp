/*
 * Gives the three view bases their default close, hide and report actions, each passing its own
 * scene type to the view manager, which does the work. The bases share no code, so a change to one
 * usually belongs in the others too. Destroy does not test the lock; OnBackKey does, and returns
 * true either way so that the key goes no further.
 */
#include "sdk/ui/lumo_view.h"

#include "sdk/core/report/report_events.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

bool LumoView::OnBackKey() {
    if (!isLockView) Destroy();
    return true;
}

void LumoView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoView::Destroy() {
    // Cleared before the manager call, after which this object may no longer exist.
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

void LumoView::ReportEvent_pageQuitClick() {
    ReportFeatureEvent(SDKReportEvent::PageQuitClick, {{"page_name", PageName(sceneType)}});
}

void LumoView::ReportEvent_buttomClickCancel() {
    ReportFeatureEvent(SDKReportEvent::ButtomClickCancel, {{"page_name", PageName(sceneType)}});
}

bool LumoCommonView::OnBackKey() {
    if (!isLockView) Destroy();
    return true;
}

void LumoCommonView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoCommonView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

bool LumoExtendsView::OnBackKey() {
    if (!isLockView) Destroy();
    return true;
}

void LumoExtendsView::Hide() {
    SDKUIManager::Instance().HideView(sceneType);
}

void LumoExtendsView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance().DestroyView(sceneType);
}

void LumoExtendsView::ReportEvent_pageQuitClick() {
    ReportFeatureEvent(SDKReportEvent::PageQuitClick, {{"page_name", PageName(sceneType)}});
}

void LumoExtendsView::ReportEvent_buttomClickCancel() {
    ReportFeatureEvent(SDKReportEvent::ButtomClickCancel, {{"page_name", PageName(sceneType)}});
}

}  // namespace sdk
