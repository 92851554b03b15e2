/*
 * Loads text and prefab resources through Util::LoadRes and checks its lookup by alias, its cache
 * and its failures. The cache outlives a single test, so the fixture empties it before and after
 * each one, which keeps one test's assets out of the next.
 */
#include "foundation/util/util.h"
#include "engine/core/game_object.h"
#include "engine/io/texture.h"
#include "tests/foundation/engine_fixture.h"

using foundation::PrefabAsset;
using foundation::TextAsset;
using foundation::Util;

namespace {

class UtilTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Util::ClearCache();
    }
    void TearDown() override {
        Util::ClearCache();
        EngineFixture::TearDown();
    }
};

TEST_F(UtilTest, AliasResolvesAndTheResultIsCached) {
    WriteResource("Prefabs/PopupModal.json", R"({"name": "PopupModal"})");
    auto modal = Util::LoadRes<PrefabAsset>("modal");
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->path, "Prefabs/PopupModal");
    // Equal pointers show that the second request was answered from the cache.
    EXPECT_EQ(Util::LoadRes<PrefabAsset>("modal"), modal);
    engine::GameObject* go = modal->Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "PopupModal(Clone)");
}

TEST_F(UtilTest, OtherTypeIsAnErrorAndFailedLoadsAreRetried) {
    WriteResource("notes.txt", "hello");
    ASSERT_NE(Util::LoadRes<TextAsset>("notes"), nullptr);
    EXPECT_EQ(Util::LoadRes<TextAsset>("notes")->text, "hello");
    // The path already holds text, so asking for a Texture gives null and one error, counted
    // before the missing file is requested.
    EXPECT_EQ(Util::LoadRes<engine::Texture>("notes"), nullptr);
    EXPECT_EQ(CountType(engine::LogType::Error), 1);

    EXPECT_EQ(Util::LoadRes<TextAsset>("later"), nullptr);
    WriteResource("later.txt", "now here");
    ASSERT_NE(Util::LoadRes<TextAsset>("later"), nullptr);
}

}  // namespace
