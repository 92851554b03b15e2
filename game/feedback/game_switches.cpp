/*
 * Answers both switches from the current GameManager's gameData, read afresh on each call.
 */
#include "game/feedback/game_switches.h"

#include "game/records/game_manager.h"

bool SoundOn() {
    return !GameManager::I || GameManager::I->gameData.isPlay;
}
bool ShakeOn() {
    return !GameManager::I || GameManager::I->gameData.isShake;
}
