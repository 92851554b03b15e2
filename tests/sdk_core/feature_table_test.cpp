// The feature table: names read back, and each gated feature answers to its own login switch as
// the server spells it in the login result.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "sdk/core/feature_table.h"
#include "sdk/core/server/login_info.h"

namespace sdk_test {
namespace {

// Sends each value through its name and back. A value without a name, or two values sharing one,
// fails here, since parsing could return only one of the two.
TEST(FeatureTableTest, NamesReadBackAndUnknownValuesAreNumbers) {
    for (int v = 0; v < 16; ++v) {
        sdk::SceneType back = sdk::SceneType::None;
        ASSERT_TRUE(sdk::ParseSceneType(sdk::SceneTypeName(sdk::SceneType(v)), back)) << v;
        EXPECT_EQ(int(back), v);
    }
    for (int v = 0; v < 10; ++v) {
        sdk::ExtendsSceneType back = sdk::ExtendsSceneType::None;
        ASSERT_TRUE(sdk::ParseExtendsSceneType(sdk::ExtendsSceneTypeName(sdk::ExtendsSceneType(v)), back));
        EXPECT_EQ(int(back), v);
    }
    // Starts at a value other than the expected one, so a parse that returned true without writing
    // its target would be caught.
    sdk::SceneCommonType common = sdk::SceneCommonType::Withdraw;
    EXPECT_TRUE(sdk::ParseSceneCommonType("RateView", common));
    EXPECT_EQ(common, sdk::SceneCommonType::RateView);
    // Naming accepts any value and falls back to its number, here the first one past the range
    // looped over above. Parsing does not take that number back, so "16" is refused below.
    EXPECT_EQ(sdk::SceneTypeName(sdk::SceneType(16)), "16");
    sdk::SceneType scene = sdk::SceneType::None;
    EXPECT_FALSE(sdk::ParseSceneType("16", scene));
    // Differs from PopupBox only in the case of one letter, so matching has to be case-sensitive.
    EXPECT_FALSE(sdk::ParseSceneType("Popupbox", scene));
}

// Each row: the scene, the login member that opens it, its game code and page name.
struct GatedCase {
    sdk::SceneType scene;
    const char* member;
    const char* gameCode;
    const char* page;
};

// Opens one switch at a time and then asks all sixteen scenes, so a row wired to another row's
// switch fails for both scenes.
TEST(FeatureTableTest, EachGatedSceneAnswersToItsOwnSwitch) {
    const GatedCase cases[] = {
        {sdk::SceneType::FloatBox, "Openbox__float", "Openbox__float", "floatbox"},
        {sdk::SceneType::BubbleBox, "Openbox__bubble", "Openbox__bubble", "bubblebox"},
        {sdk::SceneType::PopupBox, "Openbox__popup", "Openbox__popup", "popbox"},
        {sdk::SceneType::OfflineBox, "Openbox__offline", "Openbox__offline", "offlinebox"},
        {sdk::SceneType::SignIn, "Checkin", "Checkin", "check-in"},
        {sdk::SceneType::Slot, "Slot", "Slot", "slot"},
        {sdk::SceneType::Turntable, "LuckyWheel", "LuckyWheel", "spin"},
        {sdk::SceneType::ScratchCard, "LuckyScratch", "LuckyScratch", "scratchcard"},
        {sdk::SceneType::Balance, "Balance", "Balance", "balance"},
        {sdk::SceneType::Achievement, "Achievement", "Achievement", "achievement"},
    };
    for (const GatedCase& c : cases) {
        SCOPED_TRACE(c.member);
        // Only one key is present, so the other switches keep their defaults and must not read as
        // 1.
        sdk::GameScenesMap map = nlohmann::json{{c.member, 1}}.get<sdk::GameScenesMap>();
        for (int v = 0; v < 16; ++v) {
            // Null means the scene has no switch at all, so the pointer is tested before it is
            // read. With "Slot" at 1, v equal to Slot gives true on both sides and every other v
            // gives false.
            const int* on = sdk::SceneSwitch(map, sdk::SceneType(v));
            EXPECT_EQ(on && *on == 1, sdk::SceneType(v) == c.scene) << v;
        }
        EXPECT_EQ(sdk::GameCodeName(sdk::GameCodeOf(c.scene)), c.gameCode);
        EXPECT_EQ(sdk::PageName(c.scene), c.page);
    }
    // These six scenes and the ten rows above make up the sixteen values. A new scene belongs in
    // one of the two lists.
    for (sdk::SceneType own : {sdk::SceneType::None, sdk::SceneType::Loading, sdk::SceneType::Toast,
                               sdk::SceneType::Settlement, sdk::SceneType::Log, sdk::SceneType::AdLoad}) {
        EXPECT_EQ(sdk::SceneSwitch(sdk::GameScenesMap{}, own), nullptr);
        EXPECT_EQ(sdk::GameCodeOf(own), sdk::GameCode::None);
        EXPECT_EQ(sdk::PageName(own), "");
    }
}

TEST(FeatureTableTest, SocialRowsShareTheirSwitches) {
    sdk::GameScenesMap map = nlohmann::json{{"invitation_ad", 1}}.get<sdk::GameScenesMap>();
    for (auto type : {sdk::ExtendsSceneType::FriendPrize, sdk::ExtendsSceneType::FriendWithrawRecord,
                      sdk::ExtendsSceneType::FriendActivityRule}) {
        // Asserted rather than expected, because the next line dereferences the same result.
        ASSERT_NE(sdk::SceneSwitch(map, type), nullptr);
        EXPECT_EQ(*sdk::SceneSwitch(map, type), 1);
    }
    // InviteTask answers to a different key, which the JSON left out: it has a switch, but a
    // closed one. The null on the next line is the other case, no switch at all.
    EXPECT_EQ(*sdk::SceneSwitch(map, sdk::ExtendsSceneType::InviteTask), 0);
    EXPECT_EQ(sdk::SceneSwitch(map, sdk::ExtendsSceneType::LeaderboardView), nullptr) << "never open";
    EXPECT_EQ(sdk::PageName(sdk::ExtendsSceneType::DailyTaskGuide), "DailyTaskGuide");
    EXPECT_EQ(sdk::PageName(sdk::ExtendsSceneType::None), "");
}

}  // namespace
}  // namespace sdk_test
