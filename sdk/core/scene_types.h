// The reward SDK's feature and view kinds, and the server's game codes.
#pragma once
#include <cstdint>
#include <string_view>

namespace sdk {

/// Every reward-SDK view; 1 to 8, 12 and 15 are features the server switches on or off.
enum class SceneType : int32_t {
    None = 0,
    FloatBox = 1,
    BubbleBox = 2,
    PopupBox = 3,
    OfflineBox = 4,
    SignIn = 5,
    Slot = 6,
    Turntable = 7,
    ScratchCard = 8,
    Loading = 9,
    Toast = 10,
    Settlement = 11,
    Balance = 12,
    Log = 13,
    AdLoad = 14,
    Achievement = 15,
};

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

/// The server's game code of a feature; requests carry its name (GameCodeName).
enum class GameCode : int32_t {
    None = 0,
    Checkin = 1,
    LuckyWheel = 2,
    LuckyScratch = 3,
    Slot = 4,
    Openbox__offline = 5,
    Openbox__bubble = 6,
    Openbox__popup = 7,
    Openbox__float = 8,
    Balance = 9,
    Achievement = 10,
};

/// The enumerator's name as the server spells it ("Openbox__popup").
std::string_view GameCodeName(GameCode code);

}  // namespace sdk
