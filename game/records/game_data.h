// The run record: current level, banked score and the sound and vibration switches, stored as the
// JSON file "GameData.data" in the data folder.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

/// The run record.
struct GameData {
    int currLevel = 0;    // zero-based index of the level to play next
    int score = 0;        // banked total, taken over when a level is won
    bool isPlay = true;   // sound switch (music included)
    bool isShake = true;  // vibration switch
    int scoreTemp = 0;    // running total during a level; never written to the file

    /// Highest level index and banked score a record may hold: beyond them the level label and the
    /// score of generated levels would overflow, so such a file counts as damaged.
    static constexpr int kMaxLevel = 100000;
    static constexpr int kMaxScore = 1000000000;

    /// The file's name in the data folder.
    static constexpr const char* FileName = "GameData.data";

    /// The four stored members, in their order: {"currLevel", "score", "isPlay", "isShake"}.
    std::string ToJson() const;
    /// Parses a stored record; nullopt when the text is not a well-formed record or a value is out of
    /// range.
    static std::optional<GameData> FromJson(const std::string& text);
};
