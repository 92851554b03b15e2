// The reward SDK's vocabulary as the game speaks it: feature kinds, coin events and advertisement
// kinds, all the SDK's own.
#pragma once
#include <cstdint>

#include "sdk/core/coins/coin_records.h"
#include "sdk/core/scene_types.h"
#include "sdk/ui/ad_types.h"

/// Reward features and SDK views: the SDK's own enumeration.
using SceneType = sdk::SceneType;

/// Social features: the SDK's own enumeration.
using ExtendsSceneType = sdk::ExtendsSceneType;

// Advertisement kinds and events: the SDK's own.
using AdType = sdk::AdType;
using adCallbackType = sdk::adCallbackType;

// Coin events raised by the balance handler: the SDK's event classes.
using SDKInitCoin = sdk::SDKInitCoin;
using SDKInitGoldCoin = sdk::SDKInitGoldCoin;
using GetCoin = sdk::GetCoin;
using GetGoldCoin = sdk::GetGoldCoin;
