#include "game/records/game_data.h"

#include <nlohmann/json.hpp>

namespace {

// Field mapping of the stored members; scoreTemp stays out on purpose.
struct StoredGameData {
    int currLevel = 0;
    int score = 0;
    bool isPlay = true;
    bool isShake = true;
};

// A missing member keeps its default; one of the wrong kind throws.
void from_json(const nlohmann::json& j, StoredGameData& d) {
    const StoredGameData defaults;
    d.currLevel = j.value("currLevel", defaults.currLevel);
    d.score = j.value("score", defaults.score);
    d.isPlay = j.value("isPlay", defaults.isPlay);
    d.isShake = j.value("isShake", defaults.isShake);
}

// The file keeps the members in this order, so the writer spells it out over an ordered object.
void to_json(nlohmann::ordered_json& j, const StoredGameData& d) {
    j = nlohmann::ordered_json::object();
    j["currLevel"] = d.currLevel;
    j["score"] = d.score;
    j["isPlay"] = d.isPlay;
    j["isShake"] = d.isShake;
}

}  // namespace

std::string GameData::ToJson() const {
    nlohmann::ordered_json j = StoredGameData{currLevel, score, isPlay, isShake};
    return j.dump();
}

std::optional<GameData> GameData::FromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    StoredGameData s;
    try {
        s = j.get<StoredGameData>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a member of the wrong kind
    }
    // The game never writes these; such a file did not come from it.
    if (s.currLevel < 0 || s.currLevel > kMaxLevel || s.score < 0 || s.score > kMaxScore) return std::nullopt;
    GameData d;
    d.currLevel = s.currLevel;
    d.score = s.score;
    d.isPlay = s.isPlay;
    d.isShake = s.isShake;
    return d;
}
