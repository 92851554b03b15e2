/*
 * Offers the offline box when the app resumes. A resume is stored as a new start, then login,
 * configuration, the view's state, the server's switch and the time away are checked in turn
 * before AutoShow is asked. Update waits for the login and applies the tester flag once, which
 * comes back through the same resume handler.
 */
#include "sdk/features/offline_box/offline_box_pause_watch.h"

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/features/offline_box/offline_box_model.h"
#include "sdk/features/offline_box/offline_box_module.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

OfflineBoxPauseWatch* OfflineBoxPauseWatch::instance = nullptr;

void OfflineBoxPauseWatch::Awake() {
    instance = this;
    gameObject()->DontDestroyOnLoad();
}

void OfflineBoxPauseWatch::OnDestroy() {
    // A watch that is not the registered one leaves the pointer alone.
    if (instance == this) instance = nullptr;
}

void OfflineBoxPauseWatch::Update() {
    if (simulated_ || !FrameConst::loginInfo) return;
    // Set whatever the setting holds, so a value changed later in the run is not picked up.
    simulated_ = true;
    const double seconds = engine::Settings::GetFloat(kSimulatedPauseKey, 0);
    if (seconds > 0) {
        SdkLog::Info("tester flag: simulating a pause of " + std::to_string(seconds) + " s");
        SimulatePause(seconds);
    }
}

void OfflineBoxPauseWatch::OnApplicationPause(bool paused) {
    if (paused) return;  // the SDK root stores the pause time
    // Written before any check, so the start time is updated even when no box is offered, and
    // GetOfflineTime below works with this resume.
    engine::Settings::SetString(FrameConst::SDK_GAME_START_TIME, NowDateTimeText());
    const SceneConfig& scenes = SDKConfig::Instance().sceneCfg;
    if (!FrameConst::loginInfo || !scenes.isAutoPopOfflineBox) return;
    if (SDKUIManager::Instance().IsShow(SceneType::OfflineBox)) return;
    if (!LumoSDK::SceneEntrance(SceneType::OfflineBox)) return;
    const double away = LumoSDK::GetOfflineTime();
    if (!LumoSDK::CanPopOfflineBox()) {
        SdkLog::Info("offline box not offered: away " + std::to_string(away) + " s, needs " +
                     std::to_string(scenes.autoPopOfflineBoxInternalSeconds) + " s");
        return;
    }
    OfflineBoxModel::Instance().AutoShow(nullptr);
}

}  // namespace sdk
