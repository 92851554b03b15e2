// The reward SDK's vocabulary as the game speaks it: feature kinds and coin events (the SDK
// core's own), social feature kinds and advertisement kinds (values as the SDK specifies them;
// their modules are not written yet).
#pragma once
#include <cstdint>

#include "sdk/core/coin_records.h"
#include "sdk/core/scene_types.h"

/// Reward features and SDK views: the SDK's own enumeration.
using SceneType = sdk::SceneType;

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

// Coin events raised by the balance handler: the SDK's event classes.
using SDKInitCoin = sdk::SDKInitCoin;
using SDKInitGoldCoin = sdk::SDKInitGoldCoin;
using GetCoin = sdk::GetCoin;
using GetGoldCoin = sdk::GetGoldCoin;
