/*
 * Converts sound names to text and back through one table indexed by the enumerator's value.
 */
#include "sdk/ui/sound_name.h"

#include <array>
#include <charconv>

namespace sdk {

namespace {
// The order must match the enumerator values, since the index is the value.
constexpr std::array<std::string_view, 8> kNames = {"GameAward",           "GameCancel",     "GameEnsure",
                                                    "GameScratchComplete", "GameScratching", "GameSettle",
                                                    "GameSlotStop",        "GameWheel"};
}  // namespace

std::string SoundNameText(SoundName name) {
    // A negative value wraps to a huge index and fails the range test, so -1 gives "-1".
    const auto i = size_t(name);
    return i < kNames.size() ? std::string(kNames[i]) : std::to_string(int32_t(name));
}

bool ParseSoundName(std::string_view text, SoundName& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) {
            out = SoundName(i);
            return true;
        }
    // The whole text must be a number from 0 to 7: "3" gives GameScratchComplete, while "3x" and
    // "8" fail and leave out unchanged.
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0 || size_t(v) >= kNames.size())
        return false;
    out = SoundName(v);
    return true;
}

}  // namespace sdk
