// The social framework: the login gate, page names, the model base's show and start request against
// the sandbox, the view manager's social family, the entrance button and the share settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "localisation/languages_tool.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/json_record.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/share_config.h"
#include "sdk/social/framework/extends_const.h"
#include "sdk/social/framework/extends_record.h"
#include "sdk/social/framework/lumo_extends_entrance.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/sdk_res_config.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "tests/sdk_social/social_fixture.h"

namespace social_test {
namespace {

using sdk::ExtendsSceneType;
using sdk::social::LumoSDKExtends;

// The part of the invitation answer the probe model keeps.
struct ProbeRecord {
    // The default 0 differs from the 3 the show test expects, so that check fails if the answer
    // was never read into the record.
    int inviteTarget = 0;
    std::vector<nlohmann::json> friendInviteds;
};
SDK_JSON_RECORD(ProbeRecord, inviteTarget, friendInviteds)

// A social model over the invitation endpoint, built on the base the way every feature is.
class ProbeModel : public sdk::social::ViewModel<ProbeModel> {
public:
    // The path and page size are fields so that the failure test can aim the same model at a bad
    // request. They live in a shared instance, so changes last until TearDown replaces it.
    std::string path = "/api/invitation";
    int pageSize = 10;
    void Show(sdk::ListenerPtr l) override {
        // When BeginShow declines, Show ends before any request goes out. This is what a second
        // Show relies on while the view is already up.
        if (!BeginShow(ExtendsSceneType::InviteTask, std::move(l))) return;
        ReqStar(nullptr, nullptr);
    }
    // Posts page 1 with the current pageSize and hands both callbacks on to the shared start
    // request. Show passes null for both, while the failure test calls this directly with
    // counters.
    void ReqStar(sdk::VoidCallback success, sdk::VoidCallback fail) override {
        sdk::social::StartWithRecord<ProbeRecord>(
            *this,
            {.url = sdk::FrameConst::ServerHost() + path,
             .body = sdk::social::PagedBody("pageNo", 1, "pageSize", pageSize)},
            true, std::move(success), std::move(fail));
    }
};

// The arguments are the raw switch values in the order invitation, daily_task, new_user_envelope,
// invitation_ad. They are plain ints, not flags, so that a value such as 2 can be tried too.
sdk::LoginInfo LoginWith(int invitation, int dailyTask, int envelope, int friendsAd) {
    sdk::LoginInfo info;
    info.configDto.gameScenesMap.invitation = invitation;
    info.configDto.gameScenesMap.daily_task = dailyTask;
    info.configDto.gameScenesMap.new_user_envelope = envelope;
    info.configDto.gameScenesMap.invitation_ad = friendsAd;
    return info;
}

// A view template for the social family in tests: any prefab does.
void UseViewFor(ExtendsSceneType type) {
    // Replaces the whole configuration with a single entry, so scenes other than the given type
    // have no view until TearDown drops the override.
    sdk::SDKExtendsResConfig config;
    config.uiConfig.push_back({type, "Prefabs/SDK/Cashout/LumoGuideView", "Default", 450});
    sdk::SDKExtendsResConfig::Use(config);
}

class SocialFrameworkTest : public SocialTest {
protected:
    void TearDown() override {
        // The model is a singleton that outlives a test. Assigning a fresh one drops its path,
        // page size, listener and data, so that for instance "/api/invitation_missing" does not
        // leak into the next test.
        ProbeModel::Instance() = ProbeModel();
        sdk::SDKExtendsResConfig::Use(std::nullopt);
        SocialTest::TearDown();
    }
};

TEST_F(SocialFrameworkTest, EntranceFollowsOnlySwitchesOfOne) {
    // Casts the raw values 0 to 9, ten in all, as many as the scenes listed in the table below.
    for (int v = 0; v <= 9; ++v)
        EXPECT_FALSE(LumoSDKExtends::SceneEntrance(ExtendsSceneType(v))) << "before login: " << v;
    struct Case {
        ExtendsSceneType type;
        bool open;
    };
    // invitation 1, daily_task 2 (closed), new_user_envelope 1, invitation_ad 0.
    sdk::FrameConst::loginInfo = LoginWith(1, 2, 1, 0);
    // Several scenes share a switch: daily_task at 2 closes both DailyTask and DailyTaskGuide,
    // since just 1 counts as open, and invitation_ad at 0 closes FriendPrize, FriendWithrawRecord
    // and FriendActivityRule.
    for (const Case& c :
         {Case{ExtendsSceneType::None, false}, Case{ExtendsSceneType::InviteTask, true},
          Case{ExtendsSceneType::DailyTask, false}, Case{ExtendsSceneType::DailyTaskGuide, false},
          Case{ExtendsSceneType::NoviceTask, true}, Case{ExtendsSceneType::NoviceTaskReward, false},
          Case{ExtendsSceneType::FriendPrize, false}, Case{ExtendsSceneType::FriendWithrawRecord, false},
          Case{ExtendsSceneType::LeaderboardView, false}, Case{ExtendsSceneType::FriendActivityRule, false}})
        EXPECT_EQ(LumoSDKExtends::SceneEntrance(c.type), c.open) << sdk::ExtendsSceneTypeName(c.type);
    // With all four switches at 1, a scene that still answers false has no switch that opens it.
    sdk::FrameConst::loginInfo = LoginWith(1, 1, 1, 1);
    EXPECT_TRUE(LumoSDKExtends::SceneEntrance(ExtendsSceneType::FriendActivityRule));
    EXPECT_TRUE(LumoSDKExtends::SceneEntrance(ExtendsSceneType::DailyTaskGuide));
    EXPECT_FALSE(LumoSDKExtends::SceneEntrance(ExtendsSceneType::LeaderboardView)) << "never gated open";
    EXPECT_FALSE(LumoSDKExtends::SceneEntrance(ExtendsSceneType::NoviceTaskReward)) << "never gated open";
}

TEST_F(SocialFrameworkTest, PageNamesCoverEveryScene) {
    const auto& map = sdk::social::ExtendsConst::gameStaticMap();
    // Ten scenes less None leaves nine, so a new scene needs a name in the map and a new count
    // here.
    EXPECT_EQ(map.size(), 9u);
    EXPECT_EQ(map.count(ExtendsSceneType::None), 0u);
    EXPECT_EQ(map.at(ExtendsSceneType::InviteTask), "InviteTask");
    // The spelling is part of the check, as the name must match the enumerator letter for letter.
    EXPECT_EQ(map.at(ExtendsSceneType::FriendWithrawRecord), "FriendWithrawRecord");
    EXPECT_EQ(map.at(ExtendsSceneType::FriendActivityRule), "FriendActivityRule");
}

TEST_F(SocialFrameworkTest, ShowFetchesReportsAndOpensOnce) {
    Login();
    UseViewFor(ExtendsSceneType::InviteTask);
    auto listener = std::make_shared<RecordingListener>();
    ProbeModel& model = ProbeModel::Instance();
    // Show only starts the work: the request is answered some frames later, and the view opens
    // after that, hence the wait on the next line.
    model.Show(listener);
    ASSERT_TRUE(FramesUntil([&] { return ShownView(ExtendsSceneType::InviteTask) != nullptr; })) << LogText();
    // The order matters as well as the set: OnShow comes before OnOpen, and no OnFail may be mixed
    // in.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShow", "OnOpen"}));
    const ProbeRecord* data = model.Data<ProbeRecord>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->inviteTarget, 3);
    EXPECT_TRUE(Logged(R"(上报事件：page_show 属性：{"page_name":"InviteTask"})")) << LogText();
    EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading)) << "loading hidden";

    // A second Show while the view is up sends nothing and opens nothing.
    const int requests = SandboxRequests("/api/invitation");
    model.Show(listener);
    // Gives a stray request or a second view a few frames to turn up before the counts are
    // compared.
    Frames(5);
    EXPECT_EQ(SandboxRequests("/api/invitation"), requests);
    EXPECT_EQ(listener->calls.size(), 2u);

    // The checks below run without stepping a frame, so both the model and the manager's
    // dictionary must let go of the view within this call.
    model.DestroyView();
    EXPECT_FALSE(model.ViewIsShow(ExtendsSceneType::InviteTask));
    EXPECT_EQ(sdk::SDKUIManager::Instance().extendsViewDic.count(ExtendsSceneType::InviteTask), 0u);
}

TEST_F(SocialFrameworkTest, FailedStartTellsListenerAndCallerAndOpensNothing) {
    Login();
    UseViewFor(ExtendsSceneType::InviteTask);
    struct Case {
        std::string path;
        int pageSize;
        const char* why;
    };
    // Page size 0 reaches the endpoint and is refused in its answer, while the missing path fails
    // as a request. Both must end in the same way for the listener and the caller.
    for (const Case& c : {Case{"/api/invitation", 0, "refused (code not 0)"},
                          Case{"/api/invitation_missing", 10, "transport failure"}}) {
        auto listener = std::make_shared<RecordingListener>();
        ProbeModel& model = ProbeModel::Instance();
        model.path = c.path;
        model.pageSize = c.pageSize;
        // ReqStar is called without Show, so the listener and scene that Show would hand to
        // BeginShow are set by hand.
        model.listener = listener;
        model.sceneType = ExtendsSceneType::InviteTask;
        int succeeded = 0, failed = 0;
        model.ReqStar([&] { ++succeeded; }, [&] { ++failed; });
        ASSERT_TRUE(FramesUntil([&] { return failed > 0; })) << c.why;
        EXPECT_EQ(succeeded, 0) << c.why;
        ASSERT_EQ(listener->calls.size(), 1u) << c.why;
        // rfind with position 0 is a prefix test: it returns 0 only if the text starts with
        // "OnFail:". The message after it may differ between the two causes.
        EXPECT_EQ(listener->calls[0].rfind("OnFail:", 0), 0u) << c.why;
        EXPECT_EQ(ShownView(ExtendsSceneType::InviteTask), nullptr) << c.why;
        EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading)) << c.why;
        EXPECT_EQ(model.Data<ProbeRecord>(), nullptr) << c.why;
    }
}

TEST_F(SocialFrameworkTest, ViewWithoutConfigurationFailsWithTheSocialHint) {
    // An empty configuration is not the same as the std::nullopt used in TearDown: it is in force
    // but holds no entry for DailyTask, so the lookup finds nothing.
    sdk::SDKExtendsResConfig::Use(sdk::SDKExtendsResConfig{});
    auto listener = std::make_shared<RecordingListener>();
    sdk::SDKUIManager::Instance().ShowView(ExtendsSceneType::DailyTask, listener);
    // The failure arrives within ShowView itself, with no frame stepped, and is the only call:
    // OnShow must not precede it.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnFail:config is null"}));
    EXPECT_TRUE(Logged("DailyTask 打开失败，请检查 LumoSDK->拓展资源配置")) << LogText();
}

TEST_F(SocialFrameworkTest, EntranceShowsWhileOpenReportsAndOpensThroughTheRegistry) {
    std::vector<bool> opened;
    sdk::FeatureRegistry::Register(
        ExtendsSceneType::InviteTask,
        {.open = [&](sdk::ListenerPtr l) { opened.push_back(l == nullptr); }, .remove = {}});
    engine::GameObject* go = engine::GameObject::Create("inviteEntrance");
    go->AddComponent<engine::ui::Button>();
    auto* entrance = go->AddComponent<sdk::social::LumoExtendsEntrance>();
    entrance->sceneType = ExtendsSceneType::InviteTask;
    Frames(2);
    EXPECT_FALSE(go->activeSelf()) << "hidden before login";
    EXPECT_FALSE(Logged("invite_entrance_show"));

    sdk::FrameConst::loginInfo = LoginWith(1, 0, 0, 0);
    // The entrance is refreshed by hand after the login changes, and its visibility and single
    // show report are checked at once.
    entrance->FlushUI();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(CountLogged("上报事件：invite_entrance_show"), 1) << LogText();
    entrance->OpenView();
    EXPECT_EQ(CountLogged("上报事件：invite_entrance_click"), 1);
    EXPECT_EQ(opened, (std::vector<bool>{true}));

    // The leaderboard has no entrance of its own: no report, nothing opened.
    entrance->sceneType = ExtendsSceneType::LeaderboardView;
    // The invitation switch is still 1 here, so the entrance hides because of its new scene and
    // not for want of a login.
    entrance->FlushUI();
    EXPECT_FALSE(go->activeSelf());
    entrance->OpenView();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SocialFrameworkTest, ShareSettingsComeFromTheAssetAndTheCurrentCountry) {
    const sdk::SDKExtendsResConfig* asset = sdk::SDKExtendsResConfig::Get();
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->GetConfig(ExtendsSceneType::InviteTask), nullptr);
    EXPECT_FALSE(asset->shareConfig.ShareContentDefault.empty());
    ASSERT_NE(sdk::ShareSource::config, nullptr);
    // Reads the expected text from the asset instead of writing it here, so the wording can change
    // freely. The asset must keep a non-empty TH entry, or the test stops below.
    std::string thai;
    for (const sdk::ShareContent& c : asset->ShareContents)
        if (c.CountryCode == "TH") thai = c.content;
    ASSERT_FALSE(thai.empty());

    sdk::FrameConst::loginInfo = LoginWith(1, 0, 0, 0);
    sdk::FrameConst::loginInfo->accountDto.inviteCode = "K7Q2";
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::TH));
    // The JSON is built anew on each call from the current login and language, so the second call
    // below gives other text after nothing but a language change.
    nlohmann::json share = nlohmann::json::parse(sdk::PrepareShareJson());
    EXPECT_EQ(share["ShareContent"], thai);
    EXPECT_EQ(share["inviteCode"], "K7Q2");
    EXPECT_EQ(share["OneLinkId_Android"], asset->shareConfig.OneLinkId_Android);
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::NONE));
    share = nlohmann::json::parse(sdk::PrepareShareJson());
    EXPECT_EQ(share["ShareContent"], asset->shareConfig.ShareContentDefault) << "no text for the country";
}

// Parses a literal and touches neither login nor engine state, so it needs no fixture.
TEST(SocialConfigTest, AssetReadsShareSettingsAndSkipsBadEntries) {
    auto config = sdk::SDKExtendsResConfig::FromJson(
        R"({"uiConfig": [{"type": "FriendPrize", "view": "a"}, {"type": "Nope"}],
            "shareConfig": {"OneLinkId": "x", "ShareContentDefault": "hi"},
            "ShareContents": [{"CountryCode": "ID", "content": "halo"}, 7, {"CountryCode": "TH", "content": 3}],
            "inviteLink": "https://l/{inviteCode}"})",
        "test");
    // One bad entry must not reject the whole asset: the unknown type "Nope" is dropped and
    // FriendPrize stays.
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->uiConfig.size(), 1u);
    // The entry names no sorting layer, so this is the fallback value.
    EXPECT_EQ(config->GetConfig(ExtendsSceneType::FriendPrize)->sortingLayer, "Default");
    EXPECT_EQ(config->GetConfig(ExtendsSceneType::InviteTask), nullptr);
    EXPECT_EQ(config->shareConfig.OneLinkId, "x");
    EXPECT_EQ(config->shareConfig.ShareContentDefault, "hi");
    // Of the three entries, 7 is not an object and the TH entry has a number as content, which
    // leaves just the ID text.
    ASSERT_EQ(config->ShareContents.size(), 1u) << "entries that are not share texts are skipped";
    EXPECT_EQ(config->ShareContents[0].content, "halo");
    // The placeholder is kept as written, as parsing does not fill in an invite code.
    EXPECT_EQ(config->inviteLink, "https://l/{inviteCode}");
}

}  // namespace
}  // namespace social_test
