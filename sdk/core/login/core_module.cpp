/*
 * Registers one callback that puts the core's process-wide state back to its starting values,
 * including the 20 second post and 10 second get timeouts.
 */
#include "sdk/core/login/core_module.h"

#include "engine/core/process_state.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

void InstallCore() {
    engine::RegisterStateReset("sdk.core", [] {
        // Reload rereads the asset only if the configuration has already been loaded.
        SDKConfig::Reload();
        FrameConst::ResetLogin();
        FrameConst::SetServerBaseUrls({}, {});
        ScoreInfoSys::Reset();
        SecretMask::ForgetAll();
        SDKTool::Backoff().Clear();
        SDKTool::postTimeoutSeconds = 20;
        SDKTool::getTimeoutSeconds = 10;
        PlatformUtil::SetInstance(nullptr);
        FeatureActions::Clear();
    });
}

}  // namespace sdk
