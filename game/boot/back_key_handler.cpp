/*
 * Offers a back key press to the SDK view, then to play, and quits only when neither takes it.
 */
#include "game/boot/back_key_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/back_key.h"
#include "game/play/back_key_flow.h"
#include "game/sdk_facade/sdk_back_key.h"

namespace game {

void HandleBackKey() {
    if (SdkViewTakesBackKey()) return;
    if (PauseOnBackKey()) return;
    engine::Log::Info("back key: leaving the game");
    // With no engine running there is nothing to quit.
    if (engine::Engine* running = engine::Engine::Get()) running->Quit();
}

void InstallBackKeyHandler() {
    engine::BackKey::SetHandler(&HandleBackKey);
}

}  // namespace game
