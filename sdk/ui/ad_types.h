// Advertisement kinds, banner sizes and the events the native side reports for one play.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

/// What kind of advertisement to play; the bridge receives the number as text.
enum class AdType : int32_t { reward = 0, Interstitial = 1, Banner = 2, Offerwall = 3 };

/// Banner size, passed through by name for every request.
enum class BannerType : int32_t { size_32050 = 0, size_32090 = 1, size_30050 = 2, size_smart = 3 };

/// Events of one play, named as the native side answers them.
enum class adCallbackType : int32_t {
    loadShow = 0,  // loaded and being shown
    loadFail = 1,  // loading failed
    close = 2,     // the user closed it
    click = 3,
    willShow = 4,
    willShowFail = 5,  // loaded, but showing failed
    playFinish = 6,    // played to the end
    rewardFinish = 7,  // the reward was earned
};

/// One play's actions by event; each runs at most once.
using AdCallbacks = std::map<adCallbackType, std::function<void()>>;

std::string AdTypeName(AdType type);
std::string BannerTypeName(BannerType type);
std::string AdCallbackTypeName(adCallbackType type);
/// The event an answer names; false for any other text.
bool ParseAdCallbackType(std::string_view text, adCallbackType& out);

}  // namespace sdk
