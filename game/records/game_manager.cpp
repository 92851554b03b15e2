/*
 * Keeps the run's shared state behind the static pointer I: the level table read from the prefab,
 * and the record loaded in Awake and saved in OnDestroy. Load and Save work through I, so they
 * need a live instance. Levels past the end of the table are made by cycling over its later
 * entries while number and goal keep rising. A record file that can be neither read nor moved
 * aside blocks saving until the next Load.
 */
#include "game/records/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "foundation/overlay/game_util.h"
#include "foundation/pool/simple_pool.h"

bool GameManager::mAuditMode = false;
GameManager* GameManager::I = nullptr;

// Inside the table the index is returned as it is; past it, the entries from a to the end repeat.
// With 15 entries a is 10 and d is 5, so level 15 maps to 10, 19 to 14 and 20 to 10 again. With 6
// entries a is 2 and d is 4, so level 6 maps to 2 and 9 to 5. An empty table gives 0, which is no
// valid index, so callers must check for that first.
int GameManager::GetConfigLevel(int level) const {
    int n = int(levels.size());
    if (level < n) return level;
    int a = n > 10 ? 10 : n / 2 - 1;
    // A one-entry table would give -1 here: cycle over that one entry instead.
    if (a < 0) a = 0;
    int d = n - a;
    if (d <= 1) d = 1;
    return a + (level - n) % d;
}

LevelData GameManager::GetCurrentLevel() const {
    int n = int(levels.size());
    if (n == 0) {
        engine::Log::Error("GameManager: the level table is empty");
        return {};
    }
    int c = gameData.currLevel < 0 ? 0 : gameData.currLevel;
    if (c < n) return levels[size_t(c)].Clone();
    LevelData copy = levels[size_t(GetConfigLevel(c))].Clone();
    copy.level = c + 1;
    // 2200 more per level past the last entry, whatever the table's length.
    copy.score = levels[size_t(n - 1)].score + 2200 * (copy.level - n);
    return copy;
}

engine::Vec2 GameManager::WorldToUIPoint(const engine::ui::Canvas* rootCanvas, const engine::Camera* camera,
                                         const engine::RectTransform* rect, engine::Vec2 worldPos) {
    using engine::ui::RectTransformUtility;
    // An overlay canvas, or none, returns here with the screen point; rect plays no part, and this
    // is the only branch that uses the camera argument.
    if (!rootCanvas || rootCanvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay)
        return RectTransformUtility::WorldToScreenPoint(camera, worldPos);
    const engine::Camera* canvasCamera =
        rootCanvas->worldCamera ? rootCanvas->worldCamera : &engine::Camera::main();
    // Both conversions must use the same camera, or the screen point would be read back through a
    // different view.
    engine::Vec2 screen = RectTransformUtility::WorldToScreenPoint(canvasCamera, worldPos);
    engine::Vec2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, canvasCamera, local);
    return local;
}

std::string GameManager::DataFilePath() {
    return engine::Files::DataPath(GameData::FileName);
}

void GameManager::Load() {
    if (!I) {
        engine::Log::Warning("GameManager.Load: no GameManager in the scene");
        return;
    }
    // Each load decides anew whether saving is held back, so a file that has become readable ends
    // an earlier hold.
    I->holdSaves_ = false;
    std::string path = DataFilePath();
    engine::Files::Stored stored = engine::Files::ReadStored(path);
    // Normal on a first start: the record keeps its current values and the next save creates the
    // file.
    if (stored.state == engine::Files::Stored::State::Missing) return;
    if (stored.state == engine::Files::Stored::State::Unreadable) {
        // There but unreadable (possibly only for now): the next save must not cost the player's progress.
        I->holdSaves_ = !engine::Files::SetAsideUnreadable(path, stored, "GameManager",
                                                           "starting from the current record");
        return;
    }
    std::optional<GameData> loaded = GameData::FromJson(stored.bytes);
    if (!loaded) {
        // Treated as absent, but kept beside it for support rather than overwritten at the next save.
        std::string aside = engine::Files::MoveAside(path);
        engine::Log::Error("GameManager: " + path +
                           " is damaged; starting from the current record, the file was moved to " +
                           (aside.empty() ? std::string("(move failed)") : aside));
        return;
    }
    // Replaces the whole record. FromJson does not fill scoreTemp, so the running total goes back
    // to 0.
    I->gameData = *loaded;
}

bool GameManager::Save() {
    if (!I) {
        engine::Log::Warning("GameManager.Save: no GameManager in the scene");
        return false;
    }
    if (I->holdSaves_) {
        engine::Log::Warning("GameManager: not saving over the unreadable " + DataFilePath() +
                             " in this run");
        return false;
    }
    std::string error;
    if (!engine::Files::WriteAtomic(DataFilePath(), I->gameData.ToJson(), &error)) {
        engine::Log::Error("GameManager: cannot save the record: " + error);
        return false;
    }
    return true;
}

void GameManager::Awake() {
    I = this;
    // The overlay's guide mask stops and resumes taps on the board.
    foundation::GameUtil::onCanHit = [](bool value) {
        if (I) I->canHit = value;
    };
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        UIRoot = canvas->transform();
        canvasRect = canvas->rectTransform();
    } else {
        engine::Log::Warning("GameManager: no object named \"Canvas\"");
    }
    Load();
    if (UIRoot) {
        bubbleBombParent = UIRoot->Find("bubbleBomb");
        explosionParent = UIRoot->Find("explosionParent");
    }
    // Needs the parent found just above; without a canvas it is still null when passed on.
    if (bubbleBomb) foundation::SimplePool::Preload(bubbleBomb, PreloadedBursts, bubbleBombParent);
    engine::Time::SetTargetFrameRate(60);
}

void GameManager::OnDestroy() {
    if (I != this) return;
    Save();
    I = nullptr;
}

namespace {

LevelData ReadLevel(const nlohmann::json& j) {
    using namespace engine::json_read;
    LevelData l;
    l.name = String(j, "name");
    l.level = Int(j, "level", 0);
    l.score = Int(j, "score", 0);
    l.bgIndex = Int(j, "bgIndex", 0);
    l.bubbleIndex = Int(j, "bubbleIndex", 0);
    l.random = Bool(j, "random", true);
    l.bubbleRoot = String(j, "bubbleRoot");
    std::vector<int> p;
    // Entries that are not integers are dropped and the rest move up: [5, "x", 7] becomes [5, 7].
    if (auto it = j.find("proportions"); it != j.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_number_integer()) p.push_back(v.get<int>());
    // Set even when the list is empty, so the pointer is never null for a level read here.
    l.proportions = std::make_shared<const std::vector<int>>(std::move(p));
    return l;
}

// "levels" is either the table itself or the path of a JSON resource holding it.
void ReadLevels(GameManager& gm, const nlohmann::json& value, engine::PrefabContext& ctx) {
    const nlohmann::json* table = &value;
    // Owns the loaded document while table points into it, so it must outlive the loop that reads
    // the entries.
    std::shared_ptr<const nlohmann::json> doc;
    if (value.is_string()) {
        doc = engine::Resources::LoadJson(value.get<std::string>());
        if (!doc) {
            ctx.Warn("level table \"" + value.get<std::string>() + "\" not found");
            return;
        }
        table = doc.get();
        // The resource may be the bare array or an object that holds it under "levels".
        if (table->is_object() && table->contains("levels")) table = &(*table)["levels"];
    }
    if (!table->is_array()) {
        ctx.Warn("levels is not an array");
        return;
    }
    // Cleared only once a usable array is at hand, so a failed read leaves the earlier levels in
    // place.
    gm.levels.clear();
    for (auto& l : *table)
        if (l.is_object()) gm.levels.push_back(ReadLevel(l));
}

}  // namespace

void RegisterGameRecordComponents() {
    // The flag is static and outlives any GameManager, so it needs its own reset.
    engine::RegisterStateReset("game.records.audit_mode", [] { GameManager::mAuditMode = false; });
    engine::RegisterComponent<GameManager>(
        "GameManager", [](GameManager& gm, const nlohmann::json& j, engine::PrefabContext& ctx) {
            gm.force = engine::json_read::Vec(j, "force", gm.force);
            if (auto it = j.find("levels"); it != j.end()) ReadLevels(gm, *it, ctx);
            if (auto it = j.find("bubbleBomb"); it != j.end()) ctx.Ref(*it, gm.bubbleBomb);
            if (auto it = j.find("scoreText"); it != j.end()) ctx.Ref(*it, gm.scoreText);
            if (auto bgm = engine::json_read::String(j, "bgm"); !bgm.empty())
                gm.bgm = engine::AudioClip::Load(bgm);
        });
}
