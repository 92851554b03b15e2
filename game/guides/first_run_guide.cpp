/*
 * Compares the player's stored guide step with the level just started and runs at most one step
 * per call. A branch needs both numbers to match: at step 2 on level 3 nothing runs, and the count
 * stays 2 until level 2 is started. Failures are only logged, so they never hold up the level.
 */
#include "game/guides/first_run_guide.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/overlay/game_util.h"
#include "game/guides/popup_guide.h"
#include "game/guides/speech_bubble.h"
#include "game/play/ui_game.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace guides {
namespace {

void Skipped(int level, const char* why) {
    engine::Log::Warning("FirstRunGuide: the level " + std::to_string(level) + " step ends: " + why);
}

}  // namespace

void OnLevelStarted(UIGame& g) {
    PlayerData& player = PlayerData::I();
    const int step = player.Guide();
    const int level = g.level.level;
    if (step == 1 && level == 1) {
        // The entrance stays out of sight on level 1; step 2 decides its visibility again.
        if (g.invitationAdEntrance) g.invitationAdEntrance->SetActive(false);
        if (!PopupGuide::Show()) Skipped(level, "the guide popup cannot be built");
        player.SetGuide(2);
    } else if (step == 2 && level == 2) {
        engine::GameObject* entrance = g.invitationAdEntrance;
        // Visibility is set before the activeInHierarchy test below, which also fails when a
        // parent is hidden.
        if (entrance)
            entrance->SetActive(SinOSManager::Instance().ExtendsSceneEntrance(ExtendsSceneType::FriendPrize));
        if (!entrance) {
            Skipped(level, "there is no invitation-ad entrance");
        } else if (!entrance->activeInHierarchy()) {
            Skipped(level, "the invitation-ad entrance is hidden");
        } else if (foundation::GameUtil* overlay = foundation::GameUtil::Instance()) {
            overlay->ShowGuideMask(entrance, "friends", 0);
            // GuideMask::Restart opens bubbles only for "start", "coin" and "cash", so this step
            // must open its own. The play screen takes the bubble only if it was really shown.
            if (ShowPopupBubble("friends", entrance->transform())) g.popupBubble = PopupBubble();
        }
        player.SetGuide(3);
    } else if (step == 3 && level == 3) {
        if (g.dailyTaskEntrance && g.dailyTaskEntrance->activeInHierarchy())
            SinOSManager::Instance().ShowDailyTaskGuide();
        else
            Skipped(level, g.dailyTaskEntrance ? "the daily-task entrance is hidden"
                                               : "there is no daily-task entrance");
        player.SetGuide(4);
    } else if (step == 4 && level == 4) {
        SinOSManager::Instance().OpenRateGuide();
        // No branch matches 5, so this ends the sequence.
        player.SetGuide(5);
    }
}

}  // namespace guides
