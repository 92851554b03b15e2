#include "game/sdk_facade/sdk_install.h"

#include "game/audio/game_audio_manager.h"
#include "sdk/ui/ad_model.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/features/register_features.h"

namespace game {

void InstallRewardSdk() {
    static bool done = false;
    if (done) return;
    done = true;
    sdk::RegisterFeatureComponents();
    sdk::RegisterBoxComponents();
    // Advertisements pause the music while they show.
    sdk::AdModel::pauseMusic = [] { GameAudioManager::PauseBGM(); };
    sdk::AdModel::resumeMusic = [] { GameAudioManager::ResumeBGM(); };
}

}  // namespace game
