#include "game/sdk_facade/sdk_install.h"

#include "engine/core/process_state.h"
#include "game/feedback/game_audio_manager.h"
#include "game/sdk_facade/reward_sdk_hooks.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/features/install_features.h"
#include "sdk/social/install_social.h"
#include "sdk/ui/ad_model.h"

namespace game {

namespace {
// Installed since the last reset of process state (which empties the SDK's registry too).
bool installed = false;
}  // namespace

void InstallRewardSdk() {
    if (installed) return;
    installed = true;
    sdk::InstallFeatures();
    sdk::InstallSocialModules();
    // Advertisements pause the music while they show.
    sdk::AdModel::pauseMusic = [] { GameAudioManager::PauseBGM(); };
    sdk::AdModel::resumeMusic = [] { GameAudioManager::ResumeBGM(); };
    engine::RegisterStateReset("game.sdk_facade", [] {
        SinOSManager::Instance().ResetForTests();
        RewardSdkHooks::Clear();
        installed = false;
    });
}

}  // namespace game
