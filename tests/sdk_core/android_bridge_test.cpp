// PlatformUtilAndroid against a real JVM: the native helper's method names and argument orders,
// answers routed back through SDKGaming.SDKCallBack, and what the coin, report and login layers
// make of those answers.
#include "engine/core/game_object.h"
#include "sdk/core/bridge/platform_util_android.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/coins/score_sys_model.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/json_record.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/report/track_model.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "tests/sdk_core/jvm_support.h"
#include "tests/sdk_core/sdk_fixture.h"

namespace sdk_test {
namespace {

using sdk::PlatformUtil;

// Drives the Android bridge against a real JVM whose helper class records each call as text. A
// test makes a bridge call and reads the record with TakeNativeCalls; where an answer matters, it
// is queued with AnswerNext before the call and delivered by running a frame. Answers find their
// callback by the number the call was bound to, which the SDK root counts up. The fixture installs
// a new bridge for each test, and the tests of failures build further bridges from altered copies
// of these names.
sdk::AndroidBridgeNames TestNames() {
    return {.activityClassName = kGameActivity,
            .applicationClassName = "com.studio.sdktest.GameApplication",
            .utilsClassName = kRewardHelper};
}

class AndroidBridgeTest : public SdkTest {
protected:
    // The order matters: the base fixture first, then the JVM check, the helper's reset, the
    // bridge, and last the emptying of the queue.
    void SetUp() override {
        SdkTest::SetUp();
        std::string why;
        // Without a JVM the pointer is null and the test is skipped, not failed. The skip returns
        // from SetUp, so nothing below dereferences the null.
        if (!TestJvm(&why)) GTEST_SKIP() << "Android bridge tests skipped: " << why;
        ASSERT_TRUE(TestJvm()->CallStatic(kRewardHelper, "reset", {}));
        PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilAndroid>(*TestJvm(), TestNames()));
        // Throws away answers still queued from an earlier test. Numbers start again at 1 with
        // each new SDK root, so a leftover answer could otherwise reach a callback of this test.
        TestJvm()->DrainMessages([](auto&, auto&, auto&) {});
    }
    PlatformUtil& Bridge() { return PlatformUtil::GetInstance(); }
    // The counter goes up before the number is sent, so this must be read before the call.
    // Afterwards callIdentifier itself is the number just used.
    std::string NextId() const { return std::to_string(gaming->callIdentifier + 1); }
};

TEST_F(AndroidBridgeTest, EveryOperationCallsItsNativeMethodWithItsArgumentsInOrder) {
    sdk::SDKConfig::Instance().loginConfig.prdid = "prd-test";
    SetLoggedIn();
    // Taken after the config is filled in and the login is set, because the sdkInit row compares
    // against this exact text.
    const std::string configJson = sdk::LoginConfigJson(sdk::SDKConfig::Instance().loginConfig);
    int rateGuide = 0;
    // OpenRateGuide has no Java method behind it. It runs the action registered here, which the
    // counter proves.
    sdk::FeatureActions::SetShow(sdk::SceneCommonType::RateView, [&] { ++rateGuide; });
    struct Case {
        std::function<void()> call;
        std::string expected;  // "#" stands for the identifier the call binds
    };
    // An empty callback still uses up a number, which is why rows passing {} expect one. Rows
    // without "#" bind none, and an empty expectation means that nothing reaches Java.
    const Case cases[] = {
        {[&] { Bridge().CopyToClipBoard("copied text"); }, "copyToClipBoard(activity, copied text)"},
        {[&] { Bridge().LoginAgain({}); }, "loginAgain(#)"},
        {[&] { Bridge().SDKInit({}); }, "sdkInit(" + configJson + ", #)"},
        {[&] { Bridge().PlayAd("level_end", "1", "0", {}); }, "playAd(activity, level_end, 1, 0, #)"},
        {[&] { Bridge().GetCoinConfigList({}); }, "getCoinConfigList(#)"},
        {[&] { Bridge().GetUserCoinInfo("SILVER_COIN", {}); }, "getUserCoinInfo(SILVER_COIN, #)"},
        {[&] { Bridge().GetUserCoinInfoSysCode("GOLD_COIN", "sign_in", {}); },
         "getUserCoinInfoSysCode(GOLD_COIN, sign_in, #)"},
        {[&] { Bridge().GenerateCoinSysCode("GOLD_COIN", {}); }, "generateCoinSysCode(GOLD_COIN, #)"},
        {[&] { Bridge().AddUserScore("GOLD_COIN", "level", "lvl 3", "0.5", {}); },
         "addUserScore(GOLD_COIN, level, lvl 3, 0.5, #)"},
        {[&] { Bridge().SubUserScore("SILVER_COIN", "item", "bomb", "100", {}); },
         "subUserScore(SILVER_COIN, item, bomb, 100, #)"},
        {[&] {
             Bridge().ReportEvent("page_show", {{"page_name", "slot"}}, {});
         },
         R"(reportEvent(page_show, {"page_name":"slot"}, #))"},
        {[&] { Bridge().ReportAFEvent("novice_task_withdraw_success", {}); },
         "reportAFEvent(activity, novice_task_withdraw_success, {})"},
        {[&] {
             Bridge().ReportUserProfile({{"level", "3"}}, {});
         },
         R"(reportUserProfile({"level":"3"}, #))"},
        {[&] { Bridge().OpenWithdraw("GOLD_COIN", {}); }, "openWithdraw(activity, GOLD_COIN, #)"},
        {[&] { Bridge().GetLanguagesAndCountry({}); }, "getLanguagesAndCountry(#)"},
        {[&] { Bridge().ShowMediationDebugger(); }, "showMediationDebugger(activity)"},
        {[&] { Bridge().InitApplovinMax(); }, "initApplovinMax(activity)"},
        {[&] { EXPECT_EQ(Bridge().GetVersionCode(), 42); }, "getVersionCode(activity)"},
        {[&] { Bridge().Invite({}); },
         R"(share(activity, {"OneLinkId_Android":"","OneLinkId":"","ShareContentDefault":"","ShareContent":"","inviteCode":"INV7"}, #))"},
        {[&] { Bridge().RequestIDFA({}); }, ""},
        {[&] { Bridge().OpenRateGuide(); }, ""},
    };
    for (const Case& c : cases) {
        std::string expected = c.expected;
        // With the counter at 4, "getCoinConfigList(#)" becomes "getCoinConfigList(5)". This has
        // to come before c.call(), which moves the counter on.
        if (auto at = expected.find('#'); at != std::string::npos) expected.replace(at, 1, NextId());
        c.call();
        EXPECT_EQ(TakeNativeCalls(), expected);
    }
    // The two rows without a native call leave other traces: a logged refusal and one run of the
    // RateView action.
    EXPECT_TRUE(Logged("<color=#FF0000>Android暂不支持此接口调用</color>"));
    EXPECT_EQ(rateGuide, 1);
    // The registered action refers to the local rateGuide and would outlive it, so it is removed
    // before the test ends.
    sdk::FeatureActions::SetShow(sdk::SceneCommonType::RateView, {});
}

TEST_F(AndroidBridgeTest, TheSdkRootInitialisesTheMediationWhenItStarts) {
    // The fixture's own root has started already, so it is replaced to watch a start from the
    // beginning.
    engine::DestroyImmediate(gaming->gameObject());
    // Discards what was recorded up to now, so that the check below sees only the new root's call.
    TakeNativeCalls();
    gaming = sdk::SDKGaming::Create();
    EXPECT_EQ(TakeNativeCalls(), "initApplovinMax(activity)");
}

TEST_F(AndroidBridgeTest, AdvertisementEventsReachTheSameCallbackAtTheNextFrame) {
    std::vector<std::string> events;
    // One call can be answered several times. The callback stays bound after the first event, so
    // all three arrive in the order they were queued.
    AnswerNext("playAd", {"loadShow", "playFinish", "close"});
    Bridge().PlayAd("revive", "1", "0", [&](const std::string& e) { events.push_back(e); });
    EXPECT_TRUE(events.empty()) << "answers queue until the main thread drains them";
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "close"}));
}

TEST_F(AndroidBridgeTest, CoinAccountAnswersAreParsedOrRefused) {
    struct Case {
        std::string payload;
        int success, fail;
        double coin;
    };
    // The part before the bar decides: 1 is success with data, 0 is failure, and anything else,
    // including an empty answer, calls neither callback. A 1 whose data is not an object with a
    // numeric coin counts as failure. Unknown members such as "extra" are ignored.
    const Case cases[] = {
        {R"(1|{"coin":5,"sysCode":"a"})", 1, 0, 5},
        {R"(1|{"coin":2.5,"sysCode":"a","balance":"2.50","extra":[1]})", 1, 0, 2.5},
        {"0", 0, 1, 0},
        {"2", 0, 0, 0},
        {"", 0, 0, 0},
        {R"(1|{"coin":"lots"})", 0, 1, 0},
        {"1|not json", 0, 1, 0},
        {"1|[1,2]", 0, 1, 0},
        {"1|", 0, 1, 0},
    };
    for (const Case& c : cases) {
        int success = 0, fail = 0;
        // Starts at a value no row expects, so a success that delivered no coin would show.
        double coin = -1;
        AnswerNext("getUserCoinInfo", {c.payload});
        sdk::ScoreSysModel::GetUserCoinInfo(
            "a",
            [&](const sdk::QuorraCoinModel& m) {
                ++success;
                coin = m.coin;
            },
            [&] { ++fail; });
        Frames(1);
        EXPECT_EQ(success, c.success) << c.payload;
        EXPECT_EQ(fail, c.fail) << c.payload;
        if (c.success) {
            EXPECT_EQ(coin, c.coin) << c.payload;
        }
    }
}

TEST_F(AndroidBridgeTest, CoinListIsStoredAndBookingsSendTheirAmountAsDecimalText) {
    AnswerNext("getCoinConfigList",
               {R"(1|[{"configName":"Cash","sysCode":"GOLD_COIN","withdrawAble":1,"convertCoin":1}])"});
    sdk::ScoreSysModel::GetCoinConfigList({}, {});
    Frames(1);
    // Stops here when nothing was stored, because the next lines dereference the optional.
    ASSERT_TRUE(sdk::ScoreInfoSys::coinConfigArr.has_value());
    ASSERT_EQ(sdk::ScoreInfoSys::coinConfigArr->size(), 1u);
    EXPECT_EQ((*sdk::ScoreInfoSys::coinConfigArr)[0].withdrawAble, 1);
    // Drops the record of the list query, which would otherwise stand in front of the first
    // booking's.
    TakeNativeCalls();

    // Whole amounts go out without decimals, grouping or an exponent. Default stream formatting
    // would turn 1234567 into 1.23457e+06.
    for (auto [amount, text] : {std::pair{1000.0, "1000"}, std::pair{0.5, "0.5"}, std::pair{100.0, "100"},
                                std::pair{1234567.0, "1234567"}}) {
        sdk::ScoreSysModel::AddUserScore("GOLD_COIN", "level", "", amount, {}, {});
        // Read after the call, so the number is callIdentifier without adding one. The empty third
        // argument is still passed and leaves the gap between two commas.
        EXPECT_EQ(TakeNativeCalls(), "addUserScore(GOLD_COIN, level, , " + std::string(text) + ", " +
                                         std::to_string(gaming->callIdentifier) + ")");
    }

    sdk::QuorraCreditsModel credited;
    AnswerNext(
        "subUserScore",
        {R"(1|{"optCoin":50,"userCoin":{"sysCode":"SILVER_COIN"},"userCoinDetail":{"requestNo":"r1","actualCoin":150}})"});
    // The amount is given as a positive number; the method name alone says that it is taken off.
    sdk::ScoreSysModel::SubUserScore("SILVER_COIN", "item", "bomb", 50, [&](auto& c) { credited = c; }, {});
    Frames(1);
    EXPECT_EQ(credited.optCoin, 50);
    EXPECT_EQ(credited.userCoinDetail.requestNo, "r1");
    EXPECT_EQ(credited.userCoinDetail.actualCoin, 150);

    // Without a success callback the answer is not even read, so a broken one fails nothing.
    int fail = 0;
    AnswerNext("addUserScore", {"1|broken"});
    sdk::ScoreSysModel::AddUserScore("GOLD_COIN", "level", "", 1, {}, [&] { ++fail; });
    Frames(1);
    EXPECT_EQ(fail, 0);

    std::string data;
    AnswerNext("getUserCoinInfoSysCode", {R"(1|{"coin":3})"});
    // Receives everything after "1|" as text, so a caller has to parse it and deal with malformed
    // data itself.
    sdk::ScoreSysModel::GetUserCoinInfoSysCode("GOLD_COIN", "level", [&](const std::string& d) { data = d; },
                                               {});
    Frames(1);
    EXPECT_EQ(data, R"({"coin":3})") << "passed on unparsed";
}

TEST_F(AndroidBridgeTest, AllAccountsAreQueriedAndEverySuccessfulAnswerIsAnnounced) {
    std::vector<std::pair<std::string, double>> heard;
    sdk::ScoreInfoSys::AddScoreSyncListener(
        [&](const std::string& code, double amount) { heard.emplace_back(code, amount); });
    auto& currencies = sdk::SDKConfig::Instance().currencyConfig;
    // The expected calls below rely on exactly two currencies, silver before gold, which take the
    // numbers 1 and 2.
    ASSERT_EQ(currencies.size(), 2u);
    // Only the first query, for silver, gets a queued answer. The gold one is answered by hand
    // below.
    AnswerNext("getUserCoinInfo", {R"(1|{"coin":1200,"sysCode":"SILVER_COIN"})"});
    sdk::ScoreInfoSys::UpdateUserAllScoreInfo();
    EXPECT_EQ(TakeNativeCalls(), "getUserCoinInfo(SILVER_COIN, 1)\ngetUserCoinInfo(GOLD_COIN, 2)");
    // A direct call skips the queue and is handled at once. Gold is therefore heard before silver,
    // although silver was asked for first and its answer waits for the frame.
    gaming->SDKCallBack(R"(2|1|{"coin":0.75,"sysCode":"GOLD_COIN"})");
    gaming->SDKCallBack("2|0");  // a failure leaves the cached value
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, double>>{{"GOLD_COIN", 0.75}, {"SILVER_COIN", 1200}}));
    EXPECT_EQ(sdk::ScoreInfoSys::GetUserScoreInfoBySysCode("GOLD_COIN")->coin, 0.75);

    // Changes the cached value and announces it without asking the native side. An unknown code is
    // announced too, but not stored.
    sdk::ScoreInfoSys::UpdateScore("GOLD_COIN", 2.25);
    sdk::ScoreInfoSys::UpdateScore("UNKNOWN", 9);
    EXPECT_EQ(sdk::ScoreInfoSys::GetUserScoreInfoBySysCode("GOLD_COIN")->coin, 2.25);
    EXPECT_FALSE(sdk::ScoreInfoSys::GetUserScoreInfoBySysCode("UNKNOWN").has_value()) << "no entry is added";
    EXPECT_EQ(heard.back(), (std::pair<std::string, double>{"UNKNOWN", 9}));
}

TEST_F(AndroidBridgeTest, NativeLoginStoresTheResultAndNeverLogsItsCredentials) {
    // A login answer has a third part: after the 1 and the JSON comes the authorization text,
    // separated by another bar.
    AnswerNext(
        "sdkInit",
        {R"(1|{"accountDto":{"accessToken":"tok-NATIVE-777777","userId":9},"configDto":{"gameScenesMap":{"Slot":1}}}|auth-NATIVE-888888)"});
    int success = 0;
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { ++success; }, {}, false);
    Frames(1);
    EXPECT_EQ(success, 1);
    // The last part of the answer ends up here, while the scene check below reads gameScenesMap
    // from the JSON part.
    EXPECT_EQ(sdk::FrameConst::AdHeader.value_or(""), "auth-NATIVE-888888");
    EXPECT_TRUE(sdk::LumoSDK::SceneEntrance(sdk::SceneType::Slot));
    // Shows that the answer was logged at all. Without this the two searches below would also pass
    // on an empty log.
    EXPECT_TRUE(Logged("Sdk回调="));
    EXPECT_EQ(LogText().find("tok-NATIVE-777777"), std::string::npos);
    EXPECT_EQ(LogText().find("auth-NATIVE-888888"), std::string::npos);
}

TEST_F(AndroidBridgeTest, ReportsSendTheirPropertiesAndReadOnlyOneOrZero) {
    // Values are named by position, key1 and key2, and an empty one is kept so that "12" does not
    // move up to key1. No list at all gives an empty object.
    sdk::SDKReport::TrackKeyEvent(std::vector<std::string>{"", "12"});
    sdk::SDKReport::TrackKeyEvent(std::nullopt);
    sdk::SDKReport::TrackGamePass(5);
    sdk::SDKReport::TrackLogin(0.5, true);
    sdk::SDKReport::TrackDoubleReward(1234.5, "popbox");
    sdk::SDKReport::AchievementAdShow();
    // Property values are sent as text, and each report formats its own: the level as "5",
    // intervals with two decimals and grouped thousands, so 1234.5 becomes "1,234.50", and true as
    // "1". The names are compared letter by letter, including the spelling of is_sucessful. The
    // records are joined by line breaks and numbered from 1.
    EXPECT_EQ(TakeNativeCalls(),
              R"(reportEvent(key_event, {"key1":"","key2":"12"}, 1))"
              "\n"
              R"(reportEvent(key_event, {}, 2))"
              "\n"
              R"(reportEvent(game_pass, {"level":"5"}, 3))"
              "\n"
              R"(reportEvent(sdk_login, {"interval":"0.50","is_sucessful":"1"}, 4))"
              "\n"
              R"(reportEvent(sdk_double_reward, {"interval":"1,234.50","page_name":"popbox"}, 5))"
              "\n"
              R"(reportEvent(achievement_ad_show, {}, 6))");
    EXPECT_TRUE(Logged(R"(<color=#737373>上报事件：game_pass, 属性：{"level":"5"}</color>)"));

    // An answer of "2" runs neither callback, so code waiting for one of them would hear nothing.
    for (auto [answer, success, fail] :
         {std::tuple{"1", 1, 0}, std::tuple{"0", 0, 1}, std::tuple{"2", 0, 0}}) {
        int s = 0, f = 0;
        AnswerNext("reportEvent", {answer});
        sdk::TrackModel::ReportEvent(
            "page_show", {}, [&] { ++s; }, [&] { ++f; });
        Frames(1);
        EXPECT_EQ(s, success) << answer;
        EXPECT_EQ(f, fail) << answer;
    }
}

TEST_F(AndroidBridgeTest, TheActivityIsPassedAsTheConfiguredTypeNotTheFieldsType) {
    // The field is typed GameActivity; the helper's methods declare its base class Activity.
    struct Case {
        std::string typeName;
        std::string recorded;
        std::string warning;
    };
    const std::string warning = "调用java方法initApplovinMax出现异常:";
    // JNI finds a static method by its exact signature, so a subclass or superclass of the
    // declared parameter type does not match. Dots and slashes are both accepted in the name. An
    // empty name falls back to the class of the activity field and fails just as the explicit
    // GameActivity does.
    const Case cases[] = {
        {"android/app/Activity", "initApplovinMax(activity)", ""},
        {"android.app.Activity", "initApplovinMax(activity)", ""},
        {kGameActivity, "",
         warning + "no static method initApplovinMax(Lcom/studio/sdktest/GameActivity;)V in " +
             kRewardHelper},
        {"", "",
         warning + "no static method initApplovinMax(Lcom/studio/sdktest/GameActivity;)V in " +
             kRewardHelper},
        {"java.lang.Object", "",
         warning + "no static method initApplovinMax(Ljava/lang/Object;)V in " + kRewardHelper},
    };
    for (const Case& c : cases) {
        auto names = TestNames();
        names.activityTypeName = c.typeName;
        sdk::PlatformUtilAndroid bridge(*TestJvm(), names);
        // Rows that expect no warning count the general prefix instead, so that they notice any
        // failure of this method.
        const std::string expectedWarning = c.warning.empty() ? warning : c.warning;
        // The log keeps growing from row to row, so only the difference across the call says
        // something about this row.
        const int before = CountLogged(expectedWarning);
        bridge.InitApplovinMax();
        EXPECT_EQ(TakeNativeCalls(), c.recorded) << c.typeName;
        EXPECT_EQ(CountLogged(expectedWarning), before + (c.warning.empty() ? 0 : 1)) << c.typeName << "\n"
                                                                                      << LogText();
    }

    sdk::AndroidBridgeNames read;
    // A member absent from the JSON leaves the record's own default in place.
    ASSERT_TRUE(sdk::JsonToRecord(nlohmann::json{{"activityClassName", "a.B"}}, read));
    EXPECT_EQ(read.activityTypeName, "android/app/Activity")
        << "a configuration without it keeps the default";
}

TEST_F(AndroidBridgeTest, AFailingNativeCallIsAWarningNotACrash) {
    auto names = TestNames();
    // The helper class does not exist, so each call through this bridge fails in the JVM.
    names.utilsClassName = "com.studio.sdktest.Missing";
    sdk::PlatformUtilAndroid broken(*TestJvm(), names);
    int calls = 0;
    // The callback gets no failure answer either, only the log tells. Callers cannot count on
    // hearing back, even after the two frames below.
    broken.SDKInit([&](const std::string&) { ++calls; });
    // A call that has to return a value falls back to 0.
    EXPECT_EQ(broken.GetVersionCode(), 0);
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Logged("调用java方法sdkInit出现异常:"));
    EXPECT_TRUE(Logged("调用java方法getVersionCode出现异常:"));

    names = TestNames();
    // Here the helper is present and the activity class is missing. The warning carries a method
    // name not used by the failures above, so those cannot satisfy the check.
    names.activityClassName = "com.studio.sdktest.NoActivity";
    sdk::PlatformUtilAndroid noActivity(*TestJvm(), names);
    noActivity.InitApplovinMax();
    EXPECT_TRUE(Logged("调用java方法initApplovinMax出现异常:"));
}

TEST_F(AndroidBridgeTest, WithoutARunningActivityTheCallsThatPassItAreRefused) {
    // The helper may use the activity on its UI thread unchecked, where a null one would crash the app.
    auto names = TestNames();
    names.activityClassName = "com.studio.sdktest.StoppedActivity";
    sdk::PlatformUtilAndroid bridge(*TestJvm(), names);
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    // These are the operations whose native method takes the activity, the same eight that show
    // "activity" in the table of the first test. A new one of that kind belongs in both.
    const Case cases[] = {
        {"copyToClipBoard", [&] { bridge.CopyToClipBoard("text"); }},
        {"playAd", [&] { bridge.PlayAd("revive", "1", "0", {}); }},
        {"reportAFEvent", [&] { bridge.ReportAFEvent("af_event", {}); }},
        {"openWithdraw", [&] { bridge.OpenWithdraw("GOLD_COIN", {}); }},
        {"showMediationDebugger", [&] { bridge.ShowMediationDebugger(); }},
        {"initApplovinMax", [&] { bridge.InitApplovinMax(); }},
        {"getVersionCode", [&] { EXPECT_EQ(bridge.GetVersionCode(), 0); }},
        {"share", [&] { bridge.Invite({}); }},
    };
    for (const Case& c : cases) {
        const std::string warning = std::string("调用java方法") + c.method + "出现异常:";
        // Counted before the call so that exactly one new warning can be demanded, not merely one
        // somewhere in the log.
        const int before = CountLogged(warning);
        c.call();
        // The refusal comes before Java is entered, so the helper has nothing on record.
        EXPECT_EQ(TakeNativeCalls(), "") << c.method;
        EXPECT_EQ(CountLogged(warning), before + 1) << c.method << "\n" << LogText();
    }
    // This method takes only the number, so the absent activity does not hold it back.
    bridge.GetLanguagesAndCountry({});
    EXPECT_EQ(TakeNativeCalls(), "getLanguagesAndCountry(" + std::to_string(gaming->callIdentifier) + ")")
        << "calls without the activity still go out";
}

}  // namespace
}  // namespace sdk_test
