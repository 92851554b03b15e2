/*
 * Reads a scene's gate from the switches in the login data and passes the loading overlay calls on
 * to LumoSDKCommon.
 */
#include "sdk/social/framework/lumo_sdk_extends.h"

#include "sdk/core/feature_table.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/lumo_sdk_common.h"

namespace sdk::social {

bool LumoSDKExtends::SceneEntrance(ExtendsSceneType type) {
    const auto& login = FrameConst::loginInfo;
    if (!login) return false;
    const int* value = SceneSwitch(login->configDto.gameScenesMap, type);
    // A scene without a switch gives null and counts as closed.
    return value && *value == 1;
}

void LumoSDKExtends::ShowLoading() {
    LumoSDKCommon::ShowLoading();
}

void LumoSDKExtends::HideLoading() {
    LumoSDKCommon::HideLoading();
}

}  // namespace sdk::social
