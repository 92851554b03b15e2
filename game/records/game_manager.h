// The game's root component: the level table, the run record and the references the play screen
// shares. One instance lives in the scene for the whole run.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/records/game_data.h"
#include "game/records/level_data.h"

class Bubble;
namespace engine {
class AudioClip;
class GameObject;
class RectTransform;
class Transform;
struct Camera;
}  // namespace engine
namespace engine::ui {
class Canvas;
}

/// The root of a run.
class GameManager : public engine::Component {
public:
    /// Audit mode: the play screen hides the coin counters. Set from the login result.
    static bool mAuditMode;
    /// The live instance, set when the object is created.
    static GameManager* I;

    /// Impulse given to each popped bubble.
    engine::Vec2 force{10, 10};
    /// The UI canvas object named "Canvas", and its rectangle.
    engine::Transform* UIRoot = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    /// The level table (authored).
    std::vector<LevelData> levels;
    /// The run record; replaced by the stored file when one exists.
    GameData gameData;
    /// True while the player may tap bubbles.
    bool canHit = true;
    /// Template of the small burst where a bubble pops (authored).
    engine::GameObject* bubbleBomb = nullptr;
    /// Children "explosionParent" and "bubbleBomb" of the canvas: parents of the pooled effects.
    engine::Transform* explosionParent = nullptr;
    engine::Transform* bubbleBombParent = nullptr;
    /// Pops in the current level.
    int eliminateCount = 0;
    /// Set on the first level start of the run.
    bool hasSignin = false;
    /// Background music (authored).
    std::shared_ptr<engine::AudioClip> bgm;
    /// Template of the flying score label (authored).
    engine::GameObject* scoreText = nullptr;
    /// The bubble under the pointer, or null.
    Bubble* bubble = nullptr;

    /// Bursts preloaded into the pool at creation.
    static constexpr int PreloadedBursts = 20;

    /// A fresh copy of the level to play now; beyond the table, a cycled entry with computed number and goal.
    LevelData GetCurrentLevel() const;
    /// Maps a zero-based level index to an index into levels.
    int GetConfigLevel(int level) const;

    /// Reads "GameData.data" into I->gameData; a missing file keeps the record, a damaged or unreadable
    /// one is moved aside (one that cannot be moved is not saved over until the next load).
    static void Load();
    /// Writes I->gameData to "GameData.data", replacing the file atomically.
    static bool Save();
    /// A world position as a point local to rect (or, for an overlay canvas, as the screen point
    /// seen through camera); used to fly coins from the board to the UI.
    static engine::Vec2 WorldToUIPoint(const engine::ui::Canvas* rootCanvas, const engine::Camera* camera,
                                       const engine::RectTransform* rect, engine::Vec2 worldPos);
    /// The record file's full path.
    static std::string DataFilePath();

    const char* TypeName() const override { return "GameManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Set when the stored file could not be read nor moved aside.
    bool holdSaves_ = false;
};

/// Registers the records' components with the prefab loader.
void RegisterGameRecordComponents();
