// The reward SDK's vocabulary as the game speaks it: feature kinds, social feature kinds,
// advertisement kinds and the coin events. Values match the SDK's own enumerations.
#pragma once
#include <cstdint>

#include "foundation/events/event_ma.h"

/// Reward features and SDK views (the SDK's SceneType values).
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

/// Social features (the SDK's ExtendsSceneType values).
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

/// What kind of advertisement to play.
enum class AdType : int32_t { reward = 0, Interstitial = 1, Banner = 2, Offerwall = 3 };

/// Events of one advertisement play, as the native side reports them.
enum class adCallbackType : int32_t {
    loadShow = 0,
    loadFail = 1,
    close = 2,
    click = 3,
    willShow = 4,
    willShowFail = 5,
    playFinish = 6,
    rewardFinish = 7,
};

// Coin events raised by the balance handler.
/// The silver-coin balance is learned for the first time; payload: the balance (float).
struct SDKInitCoin : foundation::EventClass<SDKInitCoin> {};
/// The gold-coin balance is learned for the first time; payload: the balance (float).
struct SDKInitGoldCoin : foundation::EventClass<SDKInitGoldCoin> {};
/// A later silver-coin balance is higher than the stored one; no payload.
struct GetCoin : foundation::EventClass<GetCoin> {};
/// A later gold-coin balance is higher than the stored one; no payload.
struct GetGoldCoin : foundation::EventClass<GetGoldCoin> {};
