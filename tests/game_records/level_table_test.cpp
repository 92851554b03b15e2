/*
 * Checks how GameManager picks a level from its table, first as a bare index through
 * GetConfigLevel, then as a LevelData through GetCurrentLevel. The tests assign gm->levels, set
 * gameData.currLevel and read the result, so both fields must be in place before the call. Table
 * gives entries distinct names and goals, which lets a result be traced back to the entry it came
 * from.
 */
#include "engine/core/game_object.h"
#include "game/records/game_manager.h"
#include "tests/foundation/engine_fixture.h"

namespace {

// A table of n entries whose goals are 1000, 2000, ... and whose names are their indices.
std::vector<LevelData> Table(int n) {
    std::vector<LevelData> t;
    for (int i = 0; i < n; ++i) {
        LevelData l;
        l.name = std::to_string(i);
        l.level = i + 1;
        l.score = (i + 1) * 1000;
        l.bgIndex = i % 3;
        l.proportions = std::make_shared<const std::vector<int>>(std::vector<int>{i, i + 1});
        t.push_back(l);
    }
    return t;
}

class LevelTableTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // No levels are assigned here, and the test for the empty table depends on that.
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    GameManager* gm = nullptr;
};

TEST_F(LevelTableTest, ConfigLevelCyclesTheTailOfTheTable) {
    struct Case {
        int entries, level, index;
    };
    // Past the end, the index wraps within a tail. With 26 entries the tail is 10 to 25, 16 long,
    // so level 42 gives 10 + (42 - 26) % 16 = 10. With 8 entries it is 3 to 7, so level 12 gives 3
    // + (12 - 8) % 5 = 7.
    const Case cases[] = {
        {26, 0, 0},   {26, 25, 25}, {26, 26, 10}, {26, 27, 11}, {26, 41, 25}, {26, 42, 10},
        {26, 58, 10}, {8, 7, 7},    {8, 8, 3},    {8, 12, 7},   {8, 13, 3},   {2, 2, 0},
        {2, 3, 1},    {2, 4, 0},    {2, 5, 1},    {11, 11, 10}, {11, 12, 10},  // a = 10, d = 1
        {1, 1, 0},    {1, 5, 0},                                               // one entry: always that entry
    };
    for (const Case& c : cases) {
        gm->levels = Table(c.entries);
        EXPECT_EQ(gm->GetConfigLevel(c.level), c.index) << c.entries << " entries, level " << c.level;
    }
}

TEST_F(LevelTableTest, CurrentLevelInsideTheTableIsTheEntryUnchanged) {
    gm->levels = Table(26);
    for (int c : {0, 25}) {
        gm->gameData.currLevel = c;
        LevelData l = gm->GetCurrentLevel();
        EXPECT_EQ(l.name, std::to_string(c));
        EXPECT_EQ(l.level, c + 1);
        EXPECT_EQ(l.score, (c + 1) * 1000);
    }
}

TEST_F(LevelTableTest, BeyondTheTableTheGoalGrowsBy2200PerLevelFromTheLastEntry) {
    struct Case {
        int entries, currLevel;
        const char* entry;
    };
    const Case cases[] = {{26, 26, "10"}, {26, 27, "11"}, {26, 41, "25"}, {26, 42, "10"},
                          {30, 30, "10"}, {30, 31, "11"}, {30, 49, "29"}, {30, 50, "10"}};
    for (const Case& c : cases) {
        gm->levels = Table(c.entries);
        const int lastGoal = c.entries * 1000;
        gm->gameData.currLevel = c.currLevel;
        // For 26 entries and currLevel 42, entry 10 comes back renumbered as level 43, with a goal
        // of 26000 + 2200 * 17 = 63400.
        LevelData l = gm->GetCurrentLevel();
        EXPECT_EQ(l.name, c.entry) << c.entries << " entries, level " << c.currLevel;
        EXPECT_EQ(l.level, c.currLevel + 1);
        // The first level past the table needs the last goal plus 2200, then 2200 more a level.
        EXPECT_EQ(l.score, lastGoal + 2200 * (c.currLevel + 1 - c.entries))
            << c.entries << " entries, level " << c.currLevel;
    }
    gm->levels = Table(26);
    gm->gameData.currLevel = 26;
    gm->GetCurrentLevel();
    EXPECT_EQ(gm->levels[10].level, 11);  // the table entry itself is untouched
}

TEST_F(LevelTableTest, CopySharesProportionsUntilGivenItsOwn) {
    gm->levels = Table(3);
    LevelData copy = gm->GetCurrentLevel();
    // Comparing the shared pointers checks identity, so equal contents in a second vector would
    // fail.
    EXPECT_EQ(copy.proportions, gm->levels[0].proportions);
    copy.proportions = std::make_shared<const std::vector<int>>(std::vector<int>{9, 9});
    EXPECT_EQ((*gm->levels[0].proportions), (std::vector<int>{0, 1}));
}

TEST_F(LevelTableTest, EmptyTableGivesADefaultLevelAndAnError) {
    logs.clear();
    LevelData l = gm->GetCurrentLevel();
    // Table entries count from 1, so 0 can't be mistaken for one of them.
    EXPECT_EQ(l.level, 0);
    EXPECT_EQ(CountType(engine::LogType::Error), 1);
}

}  // namespace
