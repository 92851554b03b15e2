// What the screen tour needs of the friends prize and the leaderboard: their buttons, the play task
// finished on the server, and the empty states it photographs, so the tour stays outside the SDK.
#pragma once
#include <string>

#include "game/sdk_facade/reward_types.h"

namespace engine {
class Component;
}

namespace friends_tour_steps {

/// Whether the SDK shows the social view of a scene type.
bool IsShown(ExtendsSceneType type);
/// A button of the shown friends prize ("record", "rule", "board", "withdraw", and the first-run
/// guide's "guide_next" and "guide_invite"), or null.
engine::Component* PrizeButton(const char* which);
/// The next opening of the friends prize shows its first-run guide again (the tour's earlier
/// steps already walked it once).
void ReplayPrizeGuide();
/// Whether the shown friends prize runs its first-run guide.
bool PrizeGuideRuns();
/// Sends one finished play of the shown prize's play task to the server.
void FinishPlayTask();
/// The body FinishPlayTask sends for a play task's game code (as the server named it).
std::string PlayTaskFinishedBody(const std::string& gameCode);
/// Re-reads the shown prize's record.
void RefreshPrize();
/// Closes a social view, and the withdrawal view when one is open.
void Close(ExtendsSceneType type);
void CloseWithdraw();
/// The shown prize as a player without friends sees it; false when none is shown.
bool ShowPrizeWithoutFriends();
/// The shown leaderboard without entries; false when none is shown.
bool ShowEmptyLeaderboard();

}  // namespace friends_tour_steps
