/*
 * Turns the advertisement enums into names and event names back into enums, using each name's
 * position in a table as the enum's number.
 */
#include "sdk/ui/ad_types.h"

#include <array>

namespace sdk {

namespace {
// Order is the contract in these three tables: a name must stand at the index of its enum value.
constexpr std::array<std::string_view, 4> kAdTypes = {"reward", "Interstitial", "Banner", "Offerwall"};
constexpr std::array<std::string_view, 4> kBanners = {"size_32050", "size_32090", "size_30050", "size_smart"};
constexpr std::array<std::string_view, 8> kEvents = {
    "loadShow", "loadFail", "close", "click", "willShow", "willShowFail", "playFinish", "rewardFinish"};

// A number outside the table comes back as digits: 2 in kAdTypes gives "Banner", 7 gives "7".
template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t v) {
    return v >= 0 && size_t(v) < N ? std::string(names[size_t(v)]) : std::to_string(v);
}
}  // namespace

std::string AdTypeName(AdType type) {
    return NameOf(kAdTypes, int32_t(type));
}
std::string BannerTypeName(BannerType type) {
    return NameOf(kBanners, int32_t(type));
}
std::string AdCallbackTypeName(adCallbackType type) {
    return NameOf(kEvents, int32_t(type));
}

// The match is exact, case included, and out is untouched on false. "close" is found at index 2,
// which is adCallbackType::close.
bool ParseAdCallbackType(std::string_view text, adCallbackType& out) {
    for (size_t i = 0; i < kEvents.size(); ++i)
        if (kEvents[i] == text) {
            out = adCallbackType(i);
            return true;
        }
    return false;
}

}  // namespace sdk
