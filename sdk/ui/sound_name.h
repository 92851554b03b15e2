// Names of the reward views' sound effects, and the clip formats the audio configuration lists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

/// One sound of the reward views; configured clips are looked up by the enumerator's name.
enum class SoundName : int32_t {
    GameAward = 0,
    GameCancel = 1,
    GameEnsure = 2,
    GameScratchComplete = 3,
    GameScratching = 4,
    GameSettle = 5,
    GameSlotStop = 6,
    GameWheel = 7,
};

/// Format of a configured clip (informative only).
enum class SoundType : int32_t { mp3 = 0, ogg = 1 };

/// "GameAward" ...; the number for values outside the enumeration.
std::string SoundNameText(SoundName name);
/// A name or decimal number back; false when it names nothing.
bool ParseSoundName(std::string_view text, SoundName& out);

}  // namespace sdk
