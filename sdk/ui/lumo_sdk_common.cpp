/*
 * Forwards both calls to the view manager and keeps no count of nested shows.
 */
#include "sdk/ui/lumo_sdk_common.h"

#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

void LumoSDKCommon::ShowLoading() {
    SDKUIManager::Instance().ShowView(SceneType::Loading, nullptr);
}
void LumoSDKCommon::HideLoading() {
    SDKUIManager::Instance().HideView(SceneType::Loading);
}

}  // namespace sdk
