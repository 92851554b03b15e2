/*
 * Holds the player's lasting values in one shared object and mirrors them in engine::Settings. The
 * setters go through Change, which updates the field, stores it and then raises the event, so no
 * separate save is needed after them. Load and Save move all the values at once and raise no
 * events.
 */
#include "game/records/player_data.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/io/settings.h"

namespace {

template <class T>
void Store(const char* key, T value) {
    // Settled at compile time, so Change and Save can pass int and float values alike.
    if constexpr (std::is_same_v<T, float>)
        engine::Settings::SetFloat(key, value);
    else
        engine::Settings::SetInt(key, value);
}

// Unchanged values write nothing and raise nothing.
template <class T>
void Change(T& field, T value, const char* key, const foundation::ActionEvent<T>& event) {
    // The field is updated and stored before the event, so listeners already read the new value,
    // and a listener setting that same value again stops here instead of looping.
    if (field == value) return;
    field = value;
    Store(key, value);
    event.Invoke(value);
}

}  // namespace

PlayerData& PlayerData::I() {
    // Built and loaded on the first call, so callers never see unloaded values. It is never
    // deleted, which keeps the pointer held by the reset callback valid.
    static PlayerData* instance = [] {
        auto* p = new PlayerData;
        p->Load();
        // Between tests the values are read again from the store of the next data folder.
        engine::RegisterStateReset("game.records.player_data", [p] { p->Load(); });
        return p;
    }();
    return *instance;
}

void PlayerData::SetGuide(int v) {
    Change(guide_, v, GuideKey, OnGuide);
}
void PlayerData::SetSilverCoin(float v) {
    Change(silverCoin_, v, SilverCoinKey, OnSilverCoin);
}
void PlayerData::SetGoldCoin(float v) {
    Change(goldCoin_, v, GoldCoinKey, OnGoldCoin);
}
void PlayerData::SetAchieveStep(int v) {
    Change(achieveStep_, v, AchieveStepKey, OnAchieveStep);
}
void PlayerData::SetNovice(int v) {
    Change(novice_, v, NoviceKey, OnNovice);
}
void PlayerData::SetEliCount(int v) {
    Change(eliCount_, v, EliCountKey, OnEliCount);
}

void PlayerData::Load() {
    using engine::Settings;
    guide_ = Settings::GetInt(GuideKey, 0);
    // A damaged store must not skip or repeat the guides for ever: before the start means a new
    // player, past the end means done.
    if (guide_ < 0 || guide_ > GuideDone) {
        // A stored -3 becomes 0, and anything above GuideDone becomes GuideDone.
        int repaired = guide_ < 0 ? 0 : GuideDone;
        engine::Log::Warning("PlayerData: stored guide step " + std::to_string(guide_) + " is outside 0.." +
                             std::to_string(GuideDone) + "; repaired to " + std::to_string(repaired));
        guide_ = repaired;
        // Written back at once, so the next load finds a valid step; this bypasses SetGuide, so
        // OnGuide is not raised.
        Settings::SetInt(GuideKey, guide_);
    }
    silverCoin_ = Settings::GetFloat(SilverCoinKey, 0.0f);
    goldCoin_ = Settings::GetFloat(GoldCoinKey, 0.0f);
    achieveStep_ = Settings::GetInt(AchieveStepKey, 0);
    novice_ = Settings::GetInt(NoviceKey, 0);
    eliCount_ = Settings::GetInt(EliCountKey, 0);
}

// Writes every value, changed or not, unlike the setters.
void PlayerData::Save() {
    Store(GuideKey, guide_);
    Store(SilverCoinKey, silverCoin_);
    Store(GoldCoinKey, goldCoin_);
    Store(AchieveStepKey, achieveStep_);
    Store(NoviceKey, novice_);
    Store(EliCountKey, eliCount_);
}
