// The SDK demo panel against the sandbox: every operation it offers runs once and logs its result
// (features outside this build say "not built"); the country change works only against a server
// whose tester controls are on.
#include <string>

#include "engine/io/settings.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/demo/ad_controller.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/tester_tools.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

// The server is given the tester controls and their access code through the config patch, and the
// tests store the client's side of the code in the settings.
class SdkDemo : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The demo module is not part of the fixture's own features, so it is added once the base
        // setup has finished.
        sdk::InstallDemoModule();
    }
    std::string ConfigPatch() const override {
        return R"({"testerControls": {"enabled": true, "accessCode": "2468"}})";
    }
    /// Runs an operation and waits for its result line.
    std::string RunAndWait(const std::string& name) {
        const std::string prefix = "[SDK demo] " + name + ": ";
        // Counting the earlier result lines first keeps the result of a previous run of the same
        // operation from ending the wait at once.
        const int before = CountLogged(prefix);
        EXPECT_TRUE(sdk::ADController::Run(name)) << name;
        EXPECT_TRUE(FramesUntil([&] { return CountLogged(prefix) > before; })) << name << " logged no result";
        std::string last;
        // Later matches overwrite earlier ones, so the newest result wins. For ReportEvent the
        // line "[SDK demo] ReportEvent: ReportEvent success" comes back as "ReportEvent success".
        for (const std::string& line : LogLines())
            if (line.rfind(prefix, 0) == 0) last = line.substr(prefix.size());
        return last;
    }
};

TEST_F(SdkDemo, EveryOperationRunsOnceAgainstTheSandboxAndLogsItsResult) {
    StartServerAndLogin();
    // This must equal the access code in the server's patch, or the country change in the loop
    // would be refused.
    engine::Settings::SetString(sdk::ADController::kAssistCodeKey, "2468");
    ASSERT_TRUE(sdk::TesterTools::Open(sdk::TesterTools::kSdkDemo));  // the log console's button
    Frames(2);
    ASSERT_NE(sdk::ADController::Instance, nullptr);
    // The country change reads this field when its turn comes in the loop, so it is set
    // beforehand.
    sdk::ADController::countryCode = "ID";
    for (const sdk::DemoOperation& op : sdk::ADController::Operations()) {
        const std::string result = RunAndWait(op.name);
        SCOPED_TRACE(op.name + " -> " + result);
        // Results come in English or Chinese, so the word for failure is looked for in both.
        EXPECT_EQ(result.find("failed"), std::string::npos);
        EXPECT_EQ(result.find("失败"), std::string::npos);
        Frames(30);
    }
    // Results that say what the server did.
    EXPECT_TRUE(Logged("[SDK demo] SDKInit: logged in, UserId: "));
    EXPECT_TRUE(Logged("[SDK demo] AddUserScore: asked for 1000 (demo_booking_1)"));
    EXPECT_TRUE(Logged("[SDK demo] GetUserCoinInfo: "));
    EXPECT_TRUE(Logged("[SDK demo] ReportEvent: ReportEvent success"));
    EXPECT_TRUE(Logged("[SDK demo] ChangeCountryCode: <color=#FF0000>修改国家成功</color> =ID"));
    EXPECT_TRUE(Logged("[SDK demo] UploadTransformInfo: <color=#0000FF>上报归因信息成功</color>"));
    EXPECT_TRUE(Logged("[SDK demo] OpenPopupBox: opened"));
    // One request in total shows that the loop ran the country change once. The login data held by
    // the client must follow the server's answer.
    EXPECT_EQ(ServerRequests("/api/assist/update_country"), 1);
    ASSERT_TRUE(sdk::FrameConst::loginInfo);
    EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.countryCode, "ID");
    // Features outside this build.
    const std::pair<const char*, bool> features[] = {
        {"OpenTurntable", sdk::FeatureRegistry::Has(sdk::SceneType::Turntable)},
        {"OpenSlot", sdk::FeatureRegistry::Has(sdk::SceneType::Slot)},
        {"OpenNoviceTask", sdk::FeatureRegistry::Has(sdk::ExtendsSceneType::NoviceTask)},
        {"FriendsPrizeBtn", sdk::FeatureRegistry::Has(sdk::ExtendsSceneType::FriendPrize)}};
    // The "not built" line must appear exactly when the registry lacks the feature, so the test
    // holds whichever of these features are installed.
    for (const auto& [op, built] : features)
        EXPECT_EQ(Logged(std::string("[SDK demo] ") + op + ": not built"), !built) << op;
    EXPECT_FALSE(Logged("2468")) << "the assist code reached the log";
}

class SdkDemoWithoutTesterControls : public SdkDemo {
protected:
    // An empty patch leaves the sandbox at its default config, where the tester controls are off.
    std::string ConfigPatch() const override { return {}; }
};

TEST_F(SdkDemoWithoutTesterControls, CountryChangeIsRefused) {
    StartServerAndLogin();
    // The code is stored as in the accepted case, so the refusal comes from the server's side and
    // not from a missing code.
    engine::Settings::SetString(sdk::ADController::kAssistCodeKey, "2468");
    sdk::ADController::countryCode = "ID";
    const std::string result = RunAndWait("ChangeCountryCode");
    EXPECT_NE(result.find("修改国家失败"), std::string::npos) << result;
    EXPECT_NE(sdk::FrameConst::loginInfo->accountDto.countryCode, "ID");
}

TEST_F(SdkDemoWithoutTesterControls, CountryChangeNeedsALoginAndACountry) {
    sdk::ADController::countryCode = "";
    // The country is empty in both runs, yet the first message complains about the missing user
    // id. The login is therefore checked before the country.
    EXPECT_EQ(RunAndWait("ChangeCountryCode"), "<color=#FF0000>修改国家失败</color> userId 为空");
    StartServerAndLogin();
    EXPECT_EQ(RunAndWait("ChangeCountryCode"), "<color=#FF0000>修改国家失败</color> 国家为空");
}

TEST_F(SdkDemoWithoutTesterControls, FieldsChangeTheConfigurationOrSayWhyNot) {
    const double before = sdk::SDKConfig::Instance().sceneCfg.autoPopOfflineBoxInternalSeconds;
    // The text is rejected as a whole and not read as 3, so the old interval stays. The logged
    // message asks for an integer.
    sdk::ADController::SetOfflineInterval("3a");
    EXPECT_TRUE(Logged("输入的离线宝箱时间格式有错，请输入整数！"));
    EXPECT_EQ(sdk::SDKConfig::Instance().sceneCfg.autoPopOfflineBoxInternalSeconds, before);
    sdk::ADController::SetOfflineInterval("30");
    EXPECT_EQ(sdk::SDKConfig::Instance().sceneCfg.autoPopOfflineBoxInternalSeconds, 30);
    EXPECT_TRUE(Logged("输入的离线宝箱时间是30"));

    const std::string version = sdk::SDKConfig::Instance().loginConfig.cversion;
    sdk::ADController::SetVersion("7b");
    EXPECT_EQ(sdk::SDKConfig::Instance().loginConfig.cversion, version);
    sdk::ADController::SetVersion("12");
    EXPECT_EQ(sdk::SDKConfig::Instance().loginConfig.cversion, "12");
    // The configuration is one shared instance, so it is reloaded to keep the interval of 30 and
    // the version 12 out of later tests.
    sdk::SDKConfig::Reload();
}

}  // namespace
}  // namespace feature_test
