// The player's six stored values, each in its own settings key, written through on every change.
#pragma once
#include "foundation/events/action_event.h"

/// Lazily created singleton over the engine's stored settings.
class PlayerData {
public:
    /// The instance; made (and loaded) on first use.
    static PlayerData& I();

    // Stored keys.
    static constexpr const char* GuideKey = "guideUn";
    /// The guide step once the first-run sequence is over.
    static constexpr int GuideDone = 5;
    static constexpr const char* SilverCoinKey = "silverCoinUn";
    static constexpr const char* GoldCoinKey = "goldCoinUn";
    static constexpr const char* AchieveStepKey = "achieveStepUn";
    static constexpr const char* NoviceKey = "noviceUn";
    static constexpr const char* EliCountKey = "eliCountUn";

    /// Step of the first-run guide sequence (0 before the first play, then 1 to 5).
    int Guide() const { return guide_; }
    void SetGuide(int value);
    /// Mirror of the silver coin balance.
    float SilverCoin() const { return silverCoin_; }
    void SetSilverCoin(float value);
    /// Mirror of the gold coin (cash) balance.
    float GoldCoin() const { return goldCoin_; }
    void SetGoldCoin(float value);
    /// Progress of the achievement bar.
    int AchieveStep() const { return achieveStep_; }
    void SetAchieveStep(int value);
    /// Stored and loaded; nothing else uses it.
    int Novice() const { return novice_; }
    void SetNovice(int value);
    /// Pops ever made.
    int EliCount() const { return eliCount_; }
    void SetEliCount(int value);

    // Raised after a changed value has been stored, with the new value.
    foundation::ActionEvent<int> OnGuide;
    foundation::ActionEvent<float> OnSilverCoin;
    foundation::ActionEvent<float> OnGoldCoin;
    foundation::ActionEvent<int> OnAchieveStep;
    foundation::ActionEvent<int> OnNovice;
    foundation::ActionEvent<int> OnEliCount;

    /// Reads all six keys (missing ones read as 0).
    void Load();
    /// Writes all six keys.
    void Save();

private:
    PlayerData() = default;
    int guide_ = 0;
    float silverCoin_ = 0;
    float goldCoin_ = 0;
    int achieveStep_ = 0;
    int novice_ = 0;
    int eliCount_ = 0;
};
