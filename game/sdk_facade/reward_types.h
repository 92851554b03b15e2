// The reward SDK's vocabulary as the game speaks it: feature kinds and coin events (the SDK
// core's own), advertisement kinds, and social feature kinds (values as the SDK
// specifies them; their modules are not written yet).
#pragma once
#include <cstdint>

#include "sdk/core/coins/coin_records.h"
#include "sdk/core/scene_types.h"
#include "sdk/ui/ad_types.h"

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

// Advertisement kinds and events: the SDK's own.
using AdType = sdk::AdType;
using adCallbackType = sdk::adCallbackType;

// Coin events raised by the balance handler: the SDK's event classes.
using SDKInitCoin = sdk::SDKInitCoin;
using SDKInitGoldCoin = sdk::SDKInitGoldCoin;
using GetCoin = sdk::GetCoin;
using GetGoldCoin = sdk::GetGoldCoin;
