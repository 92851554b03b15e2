// Keys of the SDK's views besides SceneType: the cash-out views and the social views, and the
// enumerator names the logs and advertisement placements use.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/core/scene_types.h"

namespace sdk {

/// The cash-out subsystem's views (withdrawal, credit card, guide, rate prompt).
enum class SceneCommonType : int32_t { Withdraw = 0, CreditCard = 1, GuideView = 2, RateView = 3 };

/// The social features' views.
enum class ExtendsSceneType : int32_t {
    None = 0,
    InviteTask = 1,
    DailyTask = 2,
    DailyTaskGuide = 3,
    NoviceTask = 4,
    NoviceTaskReward = 5,
    FriendPrize = 6,
    FriendWithrawRecord = 7,
    LeaderboardView = 8,
    FriendActivityRule = 9,
};

/// The enumerator's name ("PopupBox"); the number for values outside the enumeration.
std::string SceneTypeName(SceneType type);
std::string SceneCommonTypeName(SceneCommonType type);
std::string ExtendsSceneTypeName(ExtendsSceneType type);

/// Reads a name or a decimal number back; false when it names nothing.
bool ParseSceneType(std::string_view text, SceneType& out);
bool ParseSceneCommonType(std::string_view text, SceneCommonType& out);
bool ParseExtendsSceneType(std::string_view text, ExtendsSceneType& out);

/// The statistics page name of a scene (FrameConst.gameStaticMap), or "" when it has none.
std::string PageName(SceneType type);

}  // namespace sdk
