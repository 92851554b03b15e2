#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "foundation/overlay/game_util.h"
#include "foundation/pool/simple_pool.h"
#include "game/records/game_manager.h"
#include "game/records/player_data.h"
#include "tests/foundation/engine_fixture.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecordsTest : public EngineFixture {
protected:
    // SimplePool is reached through static calls, so copies preloaded by one test would otherwise
    // still be counted in the next. It is emptied before the base class tears down.
    void TearDown() override {
        foundation::SimplePool::ClearPool();
        EngineFixture::TearDown();
    }
    // The scene the game root expects: a canvas with the two effect parents.
    engine::GameObject* BuildCanvas() {
        auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
        engine::GameObject::Create("bubbleBomb", canvas->transform(), true);
        engine::GameObject::Create("explosionParent", canvas->transform(), true);
        return canvas;
    }
    // Activation is what starts the manager: it loads the record and preloads the burst. A test
    // must therefore write its file before calling this, and bubbleBomb has to be set before
    // SetActive(true). Without a burst the field stays null.
    GameManager* MakeGameManager(engine::GameObject* burst = nullptr) {
        auto* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);  // fields first, as the editor would set them
        auto* gm = go->AddComponent<GameManager>();
        gm->bubbleBomb = burst;
        go->SetActive(true);
        return gm;
    }
    std::string file() const { return DataPath("GameData.data"); }
};

TEST_F(RecordsTest, RecordFileHoldsFourMembersInOrderAndNotTheRunningTotal) {
    GameData d;
    d.currLevel = 3;
    d.score = 1200;
    d.isPlay = false;
    d.scoreTemp = 4321;
    // Comparing the whole text pins the order of the members as well as their values, and shows
    // that scoreTemp is left out.
    EXPECT_EQ(d.ToJson(), R"({"currLevel":3,"score":1200,"isPlay":false,"isShake":true})");

    auto back = GameData::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currLevel, 3);
    EXPECT_EQ(back->score, 1200);
    EXPECT_FALSE(back->isPlay);
    EXPECT_TRUE(back->isShake);
    EXPECT_EQ(back->scoreTemp, 0);
    // Members absent from the text keep their defaults, so a record with just a score still loads,
    // with isPlay true.
    auto partial = GameData::FromJson(R"({"score": 5})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->currLevel, 0);
    EXPECT_TRUE(partial->isPlay);
}

TEST_F(RecordsTest, CreationLoadsTheFilePreloadsBurstsAndSetsTheFrameRate) {
    engine::Files::WriteAtomic(file(), R"({"currLevel":7,"score":900,"isPlay":true,"isShake":false})");
    engine::GameObject* canvas = BuildCanvas();
    auto* burst = engine::Prefab::BuildFromText(R"({"name": "bubbleBomb"})", nullptr);
    burst->SetActive(false);
    // Starts from a rate other than 60, so the 60 checked below must have been set by the manager.
    engine::Time::SetTargetFrameRate(30);

    GameManager* gm = MakeGameManager(burst);
    EXPECT_EQ(GameManager::I, gm);
    EXPECT_EQ(gm->UIRoot, canvas->transform());
    EXPECT_EQ(gm->canvasRect, canvas->rectTransform());
    EXPECT_EQ(gm->gameData.currLevel, 7);
    EXPECT_FALSE(gm->gameData.isShake);
    ASSERT_NE(gm->bubbleBombParent, nullptr);
    EXPECT_EQ(gm->bubbleBombParent->gameObject()->name(), "bubbleBomb");
    EXPECT_EQ(gm->explosionParent->gameObject()->name(), "explosionParent");
    // The same 20 copies are counted twice, as free entries in the pool and as children of the
    // effect parent, which shows where the preload puts them.
    EXPECT_EQ(foundation::SimplePool::GetStackCount(burst), 20);
    EXPECT_EQ(gm->bubbleBombParent->childCount(), 20);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(RecordsTest, OverlayGuideMaskStopsAndResumesTaps) {
    BuildCanvas();
    GameManager* gm = MakeGameManager();
    // The manager installs this callback when it starts. The lines below call it, so the test
    // stops here if it is empty.
    ASSERT_TRUE(foundation::GameUtil::onCanHit);
    foundation::GameUtil::onCanHit(false);
    EXPECT_FALSE(gm->canHit);
    foundation::GameUtil::onCanHit(true);
    EXPECT_TRUE(gm->canHit);
}

TEST_F(RecordsTest, MissingFileKeepsTheDefaultsAndDestroyingSaves) {
    BuildCanvas();
    GameManager* gm = MakeGameManager();
    EXPECT_EQ(gm->gameData.currLevel, 0);
    EXPECT_EQ(gm->gameData.score, 0);
    EXPECT_TRUE(gm->gameData.isPlay);
    EXPECT_TRUE(gm->gameData.isShake);
    // Loading with no file present must not create one; the first write comes with a save.
    EXPECT_FALSE(engine::Files::Exists(file()));

    gm->gameData.currLevel = 4;
    gm->gameData.scoreTemp = 777;
    engine::DestroyImmediate(gm->gameObject());
    EXPECT_EQ(GameManager::I, nullptr);
    EXPECT_EQ(ReadFile(file()), R"({"currLevel":4,"score":0,"isPlay":true,"isShake":true})");

    GameManager* again = MakeGameManager();
    EXPECT_EQ(again->gameData.currLevel, 4);
    EXPECT_EQ(again->gameData.scoreTemp, 0);  // starts again from the banked score at the next level start
}

TEST_F(RecordsTest, DamagedFileIsMovedAsideLoggedAndReadAsAbsent) {
    // Covers text that does not parse, JSON of the wrong shape, and numbers out of range at both
    // ends. In the 2147483647 case, the label shows currLevel + 1, which does not fit in an int.
    const char* damaged[] = {
        "{\"currLevel\":3,\"sco",                 // cut short
        "[1,2,3]",                                // not an object
        R"({"currLevel":"three","score":0})",     // a member of the wrong kind
        R"({"currLevel":-4,"score":0})",          // a level the game never writes
        R"({"currLevel":2147483647,"score":0})",  // its label would read "Level -2147483648"
        R"({"currLevel":100001,"score":0})",
        R"({"currLevel":3,"score":-1})",
        R"({"currLevel":3,"score":1000000001})",
    };
    BuildCanvas();
    int n = 0;
    for (const char* text : damaged) {
        // Files moved aside in earlier rounds stay in the folder, so the nth text lands in
        // ".corrupt-n". The count follows the rounds, and a new case can go anywhere in the list.
        ++n;
        engine::Files::WriteAtomic(file(), text);
        logs.clear();
        GameManager* gm = MakeGameManager();
        EXPECT_EQ(gm->gameData.currLevel, 0) << text;
        EXPECT_TRUE(gm->gameData.isPlay);
        EXPECT_FALSE(engine::Files::Exists(file())) << text;
        std::string aside = file() + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(ReadFile(aside), text);  // kept for support, byte for byte
        EXPECT_EQ(CountType(engine::LogType::Error), 1) << text;
        // Once the damaged file is out of the way, saving works again and writes the defaults.
        EXPECT_TRUE(GameManager::Save());
        EXPECT_EQ(ReadFile(file()), R"({"currLevel":0,"score":0,"isPlay":true,"isShake":true})");
        engine::Files::Remove(file());
        // Destroying the manager saves once more, so the file has to be removed after this as
        // well.
        engine::DestroyImmediate(gm->gameObject());
        engine::Files::Remove(file());
    }
}

TEST_F(RecordsTest, SaveFailureIsReportedNotSwallowed) {
    BuildCanvas();
    MakeGameManager();
    // Made after the manager has loaded: a folder present at load would be moved aside, and the
    // save would then succeed.
    std::filesystem::create_directories(file());  // a folder where the file should go
    logs.clear();
    EXPECT_FALSE(GameManager::Save());
    EXPECT_EQ(CountType(engine::LogType::Error), 1);
    std::filesystem::remove_all(file());
}

TEST_F(RecordsTest, GameManagerComesFromAPrefabWithItsLevelTable) {
    // The prefab names its component by the string "GameManager", so the type must be registered
    // before the prefab is built.
    RegisterGameRecordComponents();
    BuildCanvas();
    WriteResource("Levels/table.json",
                  R"({"levels": [{"name": "one", "level": 1, "score": 500, "proportions": [3, 3]},
                                 {"name": "two", "level": 2, "score": 1200, "random": false, "bubbleRoot": "Prefabs/Layouts/L2"}]})");
    // "levels" names a resource without its .json ending, and "bubbleBomb" names a child of the
    // same prefab. The 20 pooled copies checked at the end show that the reference was resolved
    // before the manager preloaded.
    auto* go = engine::Prefab::BuildFromText(R"({"name": "GameManager", "components": [
        {"type": "GameManager", "force": [4, 5], "levels": "Levels/table", "bubbleBomb": "burst"}],
        "children": [{"name": "burst", "active": false}]})",
                                             nullptr);
    auto* gm = go->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->levels.size(), 2u);
    EXPECT_EQ(gm->levels[0].score, 500);
    EXPECT_EQ(*gm->levels[0].proportions, (std::vector<int>{3, 3}));
    EXPECT_FALSE(gm->levels[1].random);
    EXPECT_EQ(gm->levels[1].bubbleRoot, "Prefabs/Layouts/L2");
    EXPECT_EQ(gm->force, (engine::Vec2{4, 5}));
    ASSERT_NE(gm->bubbleBomb, nullptr);
    EXPECT_EQ(foundation::SimplePool::GetStackCount(gm->bubbleBomb), 20);
}

class PlayerDataTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // PlayerData is one object shared by the tests, so without this it would still hold the
        // values set by the previous one.
        PlayerData::I().Load();  // the settings are fresh for every test
    }
};

TEST_F(PlayerDataTest, SettersWriteThroughThenRaiseTheirEvent) {
    PlayerData& p = PlayerData::I();
    std::vector<int> guides;
    std::vector<float> golds;
    auto g = p.OnGuide.Add([&](int v) {
        EXPECT_EQ(engine::Settings::GetInt("guideUn"), v);  // already stored when the event runs
        guides.push_back(v);
    });
    auto c = p.OnGoldCoin.Add([&](float v) { golds.push_back(v); });
    p.SetGuide(3);
    p.SetGoldCoin(12.5f);
    p.SetSilverCoin(100);
    p.SetAchieveStep(45);
    p.SetNovice(1);
    p.SetEliCount(900);
    EXPECT_EQ(guides, std::vector<int>{3});
    // 12.5 has an exact binary form, so comparing floats with == is sound here.
    EXPECT_EQ(golds, std::vector<float>{12.5f});

    // Keeps int and float settings in one list: value holds either, and isFloat picks the getter.
    // The fallback of -1 differs from the expected values, so a missing key fails the check.
    struct Stored {
        const char* key;
        double value;
        bool isFloat;
    };
    const Stored stored[] = {{"guideUn", 3, false},      {"silverCoinUn", 100, true},
                             {"goldCoinUn", 12.5, true}, {"achieveStepUn", 45, false},
                             {"noviceUn", 1, false},     {"eliCountUn", 900, false}};
    for (const Stored& s : stored) {
        if (s.isFloat)
            EXPECT_FLOAT_EQ(engine::Settings::GetFloat(s.key, -1), float(s.value)) << s.key;
        else
            EXPECT_EQ(engine::Settings::GetInt(s.key, -1), int(s.value)) << s.key;
    }
    ASSERT_TRUE(engine::Settings::Save());
    // Reload drops the values in memory, so what Load reads next must have come from the saved
    // file.
    engine::Settings::Reload();
    p.Load();
    EXPECT_EQ(p.Guide(), 3);
    EXPECT_FLOAT_EQ(p.GoldCoin(), 12.5f);
    EXPECT_EQ(p.EliCount(), 900);
    // The handlers refer to local vectors while PlayerData outlives the test, so they must be
    // removed before returning.
    p.OnGuide.Remove(g);
    p.OnGoldCoin.Remove(c);
}

TEST_F(PlayerDataTest, SameValueWritesNothingAndRaisesNothing) {
    PlayerData& p = PlayerData::I();
    p.SetAchieveStep(5);
    // Saving clears the dirty flag, so a write by the repeated setter below would show.
    ASSERT_TRUE(engine::Settings::Save());
    int events = 0;
    auto t = p.OnAchieveStep.Add([&](int) { ++events; });
    p.SetAchieveStep(5);
    EXPECT_FALSE(engine::Settings::dirty());
    EXPECT_EQ(events, 0);
    p.SetAchieveStep(6);
    EXPECT_TRUE(engine::Settings::dirty());
    EXPECT_EQ(events, 1);
    p.OnAchieveStep.Remove(t);
}

TEST_F(PlayerDataTest, MissingKeysReadAsZero) {
    PlayerData& p = PlayerData::I();
    // Confirms that the key is absent, so the zeros below are defaults and not stored values.
    EXPECT_FALSE(engine::Settings::HasKey("guideUn"));
    EXPECT_EQ(p.Guide(), 0);
    EXPECT_EQ(p.SilverCoin(), 0.0f);
    EXPECT_EQ(p.Novice(), 0);
}

}  // namespace
