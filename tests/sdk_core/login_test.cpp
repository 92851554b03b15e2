// Login through the desktop bridge against a login endpoint on 127.0.0.1, the feature switches and
// the offline time.
#include <nlohmann/json.hpp>

#include "engine/io/settings.h"
#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "tests/sdk_core/loopback_start.h"
#include "tests/sdk_core/request_support.h"

namespace sdk_test {
namespace {

using nlohmann::json;
using sdk::FrameConst;
using sdk::LumoSDK;
using sdk::SceneType;

// Builds the "data" part of a login answer, with only Slot and Checkin open. Without authorization
// the key is left out altogether, not sent empty.
json LoginData(bool withAuthorization) {
    json data = {
        {"loginInfo",
         {{"accountDto", {{"accessToken", "tok-LOGIN-123456"}, {"userId", 42}, {"countryCode", "US"}}},
          {"configDto", {{"mstatus", false}, {"gameScenesMap", {{"Slot", 1}, {"Checkin", 1}}}}}}}};
    if (withAuthorization) data["authorization"] = "auth-LOGIN-654321";
    return data;
}

// Runs real HTTP logins against a local server. The handler sends whatever the answer member
// holds, so a test changes the reply by assigning it before it starts a login.
class LoginTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Closes each connection after one request, so no idle connection holds a server thread
        // between logins.
        server.server.set_keep_alive_max_count(1);
        server.server.Post("/overseas_account_service/api/account/login",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               // Runs on a server thread. The body is stored before the reply goes
                               // out, and the tests read it only after a login callback has
                               // arrived.
                               ++logins;
                               lastBody = req.body;
                               if (stall) server.StallUntilReleased();
                               res.set_content(answer, "application/json");
                           });
        // The route is registered before the server starts and the SDK learns the port last, so
        // the first login finds its handler in place.
        StartServer(server);
        UseServer(server.port);
    }
    void TearDown() override {
        // Lets go of a handler that is still held back, for example when a test failed early,
        // before the rest is torn down.
        server.ReleaseStalled();
        SdkTest::TearDown();
    }

    struct Result {
        int success = 0, fail = 0;
        sdk::LoginInfo info;
    };
    // Logs in and runs frames until a callback arrives. If none does, both counts stay 0, so tests
    // must check success or fail and not take a return as a login.
    std::shared_ptr<Result> Login(bool autoScore = false) {
        // Shared with both callbacks by value, so a callback that comes after this method has
        // returned still writes to a live object.
        auto result = std::make_shared<Result>();
        LumoSDK::SDKInit(
            [result](const sdk::LoginInfo& info) {
                ++result->success;
                result->info = info;
            },
            [result] { ++result->fail; }, autoScore);
        FramesUntil([&] { return result->success + result->fail > 0; });
        return result;
    }

    testing_net::LoopbackServer server;
    std::atomic<int> logins{0};
    std::string lastBody;
    std::string answer = json{{"code", 0}, {"data", LoginData(true)}}.dump();
    bool stall = false;
};

// Follows the full login: the result reaches the callback, both credentials are stored, the event
// is reported and the device identifier survives into a second login.
TEST_F(LoginTest, ThreePieceAnswerStoresTheLoginAndTheAuthorization) {
    auto result = Login();
    ASSERT_EQ(result->success, 1);
    EXPECT_EQ(result->fail, 0);
    EXPECT_EQ(result->info.accountDto.userId, 42);
    ASSERT_TRUE(FrameConst::loginInfo.has_value());
    EXPECT_EQ(FrameConst::loginInfo->accountDto.accessToken, "tok-LOGIN-123456");
    EXPECT_EQ(FrameConst::AdHeader.value_or(""), "auth-LOGIN-654321");
    // The report is observed through its log line. Its key is matched exactly as the event spells
    // it, and the flag is the text "1" or "0", not a number.
    EXPECT_TRUE(Logged("上报事件：sdk_login"));
    EXPECT_TRUE(Logged(R"("is_sucessful":"1")"));

    // The request carries this device's identifier and the login configuration; the identifier stays.
    const json body = json::parse(lastBody);
    const std::string deviceId = body["data"]["deviceId"];
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(deviceId.rfind("desktop-", 0), 0u);
    EXPECT_EQ(body["data"]["prdid"], sdk::SDKConfig::Instance().loginConfig.prdid);
    // The identifier is kept in the settings, which is why the second login below sends the same
    // one.
    EXPECT_EQ(engine::Settings::GetString(sdk::PlatformUtilDesktop::kDeviceIdKey), deviceId);
    Login();
    EXPECT_EQ(json::parse(lastBody)["data"]["deviceId"], deviceId);
}

TEST_F(LoginTest, TwoPieceAnswerLeavesTheAuthorizationAsItWas) {
    answer = json{{"code", 0}, {"data", LoginData(false)}}.dump();
    // With an earlier value in place, an answer without authorization must not clear it. After
    // ResetLogin the same answer must leave it empty.
    FrameConst::AdHeader = "auth-EARLIER-000";
    auto result = Login();
    EXPECT_EQ(result->success, 1);
    EXPECT_TRUE(FrameConst::loginInfo.has_value());
    EXPECT_EQ(FrameConst::AdHeader.value_or(""), "auth-EARLIER-000");

    FrameConst::ResetLogin();
    Login();
    EXPECT_TRUE(FrameConst::loginInfo.has_value());
    EXPECT_FALSE(FrameConst::AdHeader.has_value());
    Outcome post;
    // The text is checked straight after Run, with no frames in between, so the refusal has to
    // come at once. The login itself is present here: a missing authorization alone is enough to
    // refuse the request.
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(server.Url("/x"), "{}", {},
                                                      [&](const std::string& text) { post.text = text; }));
    EXPECT_EQ(post.text, "login info is null");
}

// Starts from an existing login, so the test can tell a refused answer that leaves the state alone
// from one that clears it.
TEST_F(LoginTest, RefusedLoginCallsFailThenReportsAndKeepsTheState) {
    answer = R"({"code":1003,"msg":"deviceId missing","data":null})";
    SetLoggedIn("tok-KEPT-111111", "auth-KEPT-222222");
    std::vector<std::string> order;
    auto sub = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.message.find("sdk_login") != std::string::npos) order.push_back("report");
    });
    LumoSDK::SDKInit([&](const sdk::LoginInfo&) { order.push_back("success"); },
                     [&] { order.push_back("fail"); }, false);
    // Waiting ends once anything is recorded, so the report has to follow the fail callback before
    // the condition is next checked.
    FramesUntil([&] { return !order.empty(); });
    // Ends the subscription while the vector it captured by reference still exists.
    engine::Log::Unsubscribe(sub);
    EXPECT_EQ(order, (std::vector<std::string>{"fail", "report"}));
    EXPECT_TRUE(Logged(R"("is_sucessful":"0")"));
    EXPECT_EQ(FrameConst::loginInfo->accountDto.accessToken, "tok-KEPT-111111");
    EXPECT_EQ(FrameConst::AdHeader.value_or(""), "auth-KEPT-222222");
}

TEST_F(LoginTest, SuccessIsReportedBeforeTheLoginIsStored) {
    // Starts as true, so a report that never came would fail the test as well.
    bool storedAtReport = true;
    auto sub = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.message.find("sdk_login") != std::string::npos)
            storedAtReport = FrameConst::loginInfo.has_value();
    });
    Login();
    engine::Log::Unsubscribe(sub);
    EXPECT_FALSE(storedAtReport);
    EXPECT_TRUE(FrameConst::loginInfo.has_value());
}

// Each envelope is valid with code 0, so the failure has to come from reading loginInfo: a number
// for the account, text for a numeric field, an array for the whole record. The authorization
// beside it does not rescue the login.
TEST_F(LoginTest, UnreadableLoginResultIsAFailedLogin) {
    for (const char* loginInfo : {R"({"accountDto":5})", R"({"accountDto":{"userId":"many"}})", R"([1,2])"}) {
        answer = R"({"code":0,"data":{"loginInfo":)" + std::string(loginInfo) +
                 R"(,"authorization":"auth-X-999999"}})";
        auto result = Login();
        EXPECT_EQ(result->fail, 1) << loginInfo;
        EXPECT_EQ(result->success, 0) << loginInfo;
        EXPECT_FALSE(FrameConst::loginInfo.has_value()) << loginInfo;
    }
}

TEST_F(LoginTest, AnAnswerThatIsNeitherSuccessNorFailureIsIgnored) {
    // Holds the real answer back, so only the messages made by hand can reach the callbacks at
    // first.
    stall = true;
    int calls = 0;
    LumoSDK::SDKInit([&](const sdk::LoginInfo&) { ++calls; }, [&] { ++calls; }, false);
    // Read after SDKInit, so the messages carry the identifier of the login that is waiting. One
    // has a status that is neither success nor failure, the other has no status at all.
    const std::string id = std::to_string(gaming->callIdentifier);
    gaming->SDKCallBack(id + "|2|whatever");
    gaming->SDKCallBack(id);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(FrameConst::loginInfo.has_value());
    server.ReleaseStalled();
    FramesUntil([&] { return calls > 0; });
    // The real answer still gets through, so the ignored messages did not use up the waiting
    // callbacks.
    EXPECT_EQ(calls, 1);
}

TEST_F(LoginTest, LoginAgainHandsOverAFreshResultWithoutStoringIt) {
    int success = 0;
    // Counts only a result with the expected user, so a success with an empty record leaves 0 and
    // fails below.
    LumoSDK::LoginAgain([&](const sdk::LoginInfo& info) { success += info.accountDto.userId == 42; }, {});
    FramesUntil([&] { return success > 0; });
    EXPECT_EQ(success, 1);
    EXPECT_FALSE(FrameConst::loginInfo.has_value());
    EXPECT_FALSE(FrameConst::AdHeader.has_value());
}

// A view pops only if its configuration flag and its login switch are both on. The first login has
// both flags on but the offline switch closed. The second has both switches open but the sign-in
// flag off.
TEST_F(LoginTest, LoginPopsTheConfiguredViewsWhenTheirSwitchesAreOpen) {
    int offline = 0, signIn = 0;
    sdk::FeatureActions::SetShow(sdk::SceneType::OfflineBox, [&] { ++offline; });
    sdk::FeatureActions::SetShow(sdk::SceneType::SignIn, [&] { ++signIn; });
    auto& scenes = sdk::SDKConfig::Instance().sceneCfg;
    scenes.isAutoPopSignIn = true;
    scenes.isAutoPopOfflineBox = true;
    // With a minimum of 0 seconds even no time away is enough, so the switch alone decides about
    // the offline box.
    scenes.autoPopOfflineBoxInternalSeconds = 0;
    Login();
    EXPECT_EQ(signIn, 1) << "Checkin is 1";
    EXPECT_EQ(offline, 0) << "Openbox__offline is 0";

    json data = LoginData(true);
    data["loginInfo"]["configDto"]["gameScenesMap"] = {{"Openbox__offline", 1}, {"Checkin", 1}};
    answer = json{{"code", 0}, {"data", data}}.dump();
    scenes.isAutoPopSignIn = false;
    Login();
    EXPECT_EQ(offline, 1);
    // Still 1 from the first login: Checkin is open again, but the flag is now off.
    EXPECT_EQ(signIn, 1);
}

TEST_F(SdkTest, SceneEntranceNeedsLoginAndASwitchOfExactlyOne) {
    EXPECT_FALSE(LumoSDK::SceneEntrance(SceneType::Slot)) << "false before login";
    SetLoggedIn();
    struct Case {
        int value;
        bool open;
    };
    // The switch is compared with 1 and not treated as a truth value, so 2 and -1 stay closed.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        FrameConst::loginInfo->configDto.gameScenesMap.Slot = c.value;
        EXPECT_EQ(LumoSDK::SceneEntrance(SceneType::Slot), c.open) << c.value;
    }
    sdk::GameScenesMap& all = FrameConst::loginInfo->configDto.gameScenesMap;
    // Opens the switches together, so the scenes that still answer false below do so because they
    // have no switch.
    all = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const SceneType gated[] = {SceneType::FloatBox,   SceneType::BubbleBox,   SceneType::PopupBox,
                               SceneType::OfflineBox, SceneType::SignIn,      SceneType::Slot,
                               SceneType::Turntable,  SceneType::ScratchCard, SceneType::Balance,
                               SceneType::Achievement};
    for (SceneType type : gated) EXPECT_TRUE(LumoSDK::SceneEntrance(type)) << int(type);
    for (SceneType type : {SceneType::None, SceneType::Loading, SceneType::Toast, SceneType::Settlement,
                           SceneType::Log, SceneType::AdLoad})
        EXPECT_FALSE(LumoSDK::SceneEntrance(type)) << int(type);
    all.Openbox__popup = 0;
    EXPECT_FALSE(LumoSDK::SceneEntrance(SceneType::PopupBox));
    EXPECT_TRUE(LumoSDK::SceneEntrance(SceneType::BubbleBox)) << "each scene reads its own key";
}

TEST_F(SdkTest, OfflineTimeIsStartMinusPause) {
    auto& scenes = sdk::SDKConfig::Instance().sceneCfg;
    // First start ever: the pause time is stored now and no time was spent away.
    engine::Settings::DeleteKey(FrameConst::SDK_GAME_PAUSE_TIME);
    // The time away is 0 on a first start, so a minimum of 1 second refuses and a minimum of 0
    // accepts: the limit itself counts as reached.
    scenes.autoPopOfflineBoxInternalSeconds = 1;
    EXPECT_FALSE(LumoSDK::CanPopOfflineBox());
    EXPECT_TRUE(engine::Settings::HasKey(FrameConst::SDK_GAME_PAUSE_TIME));
    // The call above stored a pause time, so the key is removed again to repeat a first start.
    engine::Settings::DeleteKey(FrameConst::SDK_GAME_PAUSE_TIME);
    scenes.autoPopOfflineBoxInternalSeconds = 0;
    EXPECT_TRUE(LumoSDK::CanPopOfflineBox());

    const double now = 1709265600;
    // The half second has to survive being written as text and read back, hence the tolerance of 2
    // milliseconds.
    engine::Settings::SetString(FrameConst::SDK_GAME_PAUSE_TIME, sdk::LocalDateTimeText(now - 3600.5));
    engine::Settings::SetString(FrameConst::SDK_GAME_START_TIME, sdk::LocalDateTimeText(now));
    EXPECT_NEAR(LumoSDK::GetOfflineTime(), 3600.5, 0.002);
    // 3600.5 seconds away passes a minimum of 3600 and fails one of 3601.
    scenes.autoPopOfflineBoxInternalSeconds = 3600;
    EXPECT_TRUE(LumoSDK::CanPopOfflineBox());
    scenes.autoPopOfflineBoxInternalSeconds = 3601;
    EXPECT_FALSE(LumoSDK::CanPopOfflineBox());

    // Within one run, a pause after the start gives a negative time.
    engine::Settings::SetString(FrameConst::SDK_GAME_PAUSE_TIME, sdk::LocalDateTimeText(now + 60));
    // The difference is not cut off at 0, so callers must expect a negative time.
    EXPECT_NEAR(LumoSDK::GetOfflineTime(), -60, 0.002);
}

}  // namespace
}  // namespace sdk_test
