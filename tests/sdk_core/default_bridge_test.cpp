// The bridge without a native part: coin queries against a server on 127.0.0.1, immediate answers,
// and the share text.
#include <nlohmann/json.hpp>

#include "sdk/core/bridge/platform_util_default.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/share_config.h"
#include "tests/sdk_core/loopback_start.h"
#include "tests/sdk_core/request_support.h"

namespace sdk_test {
namespace {

using nlohmann::json;

// Exercises the bridge that works without Java. Coin queries go over HTTP to a loopback server
// that returns the text in answer for each request and notes its path and body; the other
// operations answer on the spot or only log. A test sets answer, calls the bridge through Ask,
// which runs frames until the callback fires, and then compares the result and the noted requests.
// The share test instead lends its local data to static pointers and takes it back at the end.
class DefaultBridgeTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDefault>());
        // One request per connection, so that no idle connection keeps a server thread waiting.
        server.server.set_keep_alive_max_count(1);
        // This handler runs on the server's side while the test waits in Ask. Set answer before
        // asking, and read paths and bodies after Ask has returned. It has to be registered before
        // the server starts.
        server.server.Post(R"(/overseas_coin_service/api/.*)",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               paths.push_back(req.path);
                               bodies.push_back(req.body);
                               res.set_content(answer, "application/json");
                           });
        StartServer(server);
        // The port is only known once the server has started.
        UseServer(server.port);
        // Coin queries need a login; without one they give "0", as the end of the refusal test
        // shows.
        SetLoggedIn();
    }

    // The callback writes to locals of this method by reference, so it must not fire after Ask has
    // returned. It may fire during the call or in a later frame.
    std::string Ask(const std::function<void(sdk::TextCallback)>& call) {
        std::string got;
        bool done = false;
        call([&](const std::string& text) {
            got = text;
            done = true;
        });
        FramesUntil([&] { return done; });
        return got;
    }

    sdk::PlatformUtil& Bridge() { return sdk::PlatformUtil::GetInstance(); }

    testing_net::LoopbackServer server;
    std::vector<std::string> paths, bodies;
    std::string answer;
};

TEST_F(DefaultBridgeTest, CoinQueriesAnswerWithTheirPartOfTheData) {
    // One answer serves all four queries: each picks its own member, userCoin, configList or
    // coinConfig, and GetUserCoinInfoSysCode passes on the whole data object.
    answer =
        R"({"code":0,"data":{"userCoin":{"coin":5,"sysCode":"SILVER_COIN"},"configList":[{"sysCode":"GOLD_COIN"}],"coinConfig":{"sysCode":"GOLD_COIN"}}})";
    EXPECT_EQ(Ask([&](auto cb) { Bridge().GetUserCoinInfo("SILVER_COIN", cb); }),
              R"(1|{"coin":5,"sysCode":"SILVER_COIN"})");
    EXPECT_EQ(Ask([&](auto cb) { Bridge().GetCoinConfigList(cb); }), R"(1|[{"sysCode":"GOLD_COIN"}])");
    EXPECT_EQ(Ask([&](auto cb) { Bridge().GenerateCoinSysCode("GOLD_COIN", cb); }),
              R"(1|{"sysCode":"GOLD_COIN"})");
    const std::string whole =
        Ask([&](auto cb) { Bridge().GetUserCoinInfoSysCode("GOLD_COIN", "level", cb); });
    // Skips the leading "1|" and compares parsed values, so the order of members does not matter.
    EXPECT_EQ(json::parse(whole.substr(2)), json::parse(answer)["data"]);

    // The method names and the paths cross over: GenerateCoinSysCode asks getCoinConfig, while
    // GetUserCoinInfoSysCode asks generateCoin.
    EXPECT_EQ(paths, (std::vector<std::string>{"/overseas_coin_service/api/user/coin/getUserCoinInfo",
                                               "/overseas_coin_service/api/coin/config/getCoinConfigList",
                                               "/overseas_coin_service/api/coin/config/getCoinConfig",
                                               "/overseas_coin_service/api/user/coin/generateCoin"}));
    EXPECT_EQ(json::parse(bodies[0]), json::parse(R"({"data":{"sysCode":"SILVER_COIN"}})"));
    EXPECT_EQ(bodies[1], "") << "the coin list is asked without a body";
    EXPECT_EQ(json::parse(bodies[3]), json::parse(R"({"data":{"sysCode":"GOLD_COIN","coinCode":"level"}})"));
}

TEST_F(DefaultBridgeTest, CodesInTheBodyCannotBreakOutOfTheirStrings) {
    answer = R"({"code":0,"data":{"userCoin":{}}})";
    // Pasted unescaped, this would give sysCode twice, first X and then GOLD_COIN. The parser
    // keeps the last, so the member count would still be 1 and only the comparison of the value
    // tells the difference.
    const std::string hostile = R"(X", "sysCode": "GOLD_COIN)";
    Ask([&](auto cb) { Bridge().GetUserCoinInfo(hostile, cb); });
    const json body = json::parse(bodies.at(0));
    EXPECT_EQ(body["data"].size(), 1u);
    EXPECT_EQ(body["data"]["sysCode"], hostile);
}

TEST_F(DefaultBridgeTest, RefusedOrBrokenAnswersGiveZeroAndAreLogged) {
    struct Case {
        std::string answer, logged;
    };
    // Every kind of failure gives the same "0", so the reason is found only in the log: the
    // server's msg, empty if it sent none, or a text of the bridge's own. The closing line break
    // in the expected text makes sure that nothing follows the reason.
    const Case cases[] = {
        {R"({"code":1})", "<color=#FF0000>查询积分失败</color> 返回结果=\n"},
        {R"({"code":1003,"msg":"unknown sysCode"})",
         "<color=#FF0000>查询积分失败</color> 返回结果=unknown sysCode\n"},
        {R"(<html>oops</html>)", "<color=#FF0000>查询积分失败</color> 返回结果=malformed JSON\n"},
        {R"({"code":0,"data":{"other":1}})",
         "<color=#FF0000>查询积分失败</color> 返回结果=data.userCoin missing\n"},
        {R"({"code":"0","data":{}})", "返回结果=answer has no integer \"code\"\n"},
    };
    for (const Case& c : cases) {
        answer = c.answer;
        EXPECT_EQ(Ask([&](auto cb) { Bridge().GetUserCoinInfo("GOLD_COIN", cb); }), "0") << c.answer;
        EXPECT_TRUE(Logged(c.logged)) << c.answer << "\n" << LogText();
    }
    sdk::FrameConst::ResetLogin();
    EXPECT_EQ(Ask([&](auto cb) { Bridge().GetUserCoinInfo("GOLD_COIN", cb); }), "0");
    EXPECT_TRUE(Logged("<color=#FF0000>查询积分失败</color> 返回结果=login info is null"));
}

TEST_F(DefaultBridgeTest, LocalOperationsAnswerBeforeTheyReturn) {
    std::vector<std::string> events;
    // The whole course of an advertisement is reported before the call returns, so no frame is run
    // before the check.
    Bridge().PlayAd("level_end", "1", "0", [&](const std::string& e) { events.push_back(e); });
    EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "close"}));

    std::string report = "none";
    Bridge().ReportEvent("page_show", {}, [&](const std::string& a) { report = a; });
    EXPECT_EQ(report, "1");

    Bridge().ReportAFEvent("novice_task_withdraw_success", {{"k", "v"}});
    EXPECT_TRUE(
        Logged(R"(<color=#737373>上报事件到AF：novice_task_withdraw_success, 属性：{"k":"v"}</color>)"));

    // These three operations drop their callback. The frames give a late answer time to show up.
    int never = 0;
    Bridge().SDKInit([&](const std::string&) { ++never; });
    Bridge().LoginAgain([&](const std::string&) { ++never; });
    Bridge().AddUserScore("GOLD_COIN", "c", "b", "1", [&](const std::string&) { ++never; });
    Frames(3);
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(Logged("<color=#FF0000>编辑器暂不支持此接口调用</color>"));

    // The version comes from the configured text, and text that is no number reads as 0.
    sdk::SDKConfig::Instance().loginConfig.cversion = "17";
    EXPECT_EQ(Bridge().GetVersionCode(), 17);
    sdk::SDKConfig::Instance().loginConfig.cversion = "x";
    EXPECT_EQ(Bridge().GetVersionCode(), 0);
}

TEST_F(DefaultBridgeTest, ShareTakesTheLastNonBlankTextOfTheCurrentCountry) {
    sdk::SDKExtendsShareConfig config;
    config.OneLinkId_Android = "and1";
    config.ShareContentDefault = "Play with me!";
    // ID stands here twice, the later one blank, so the search has to go back to the earlier text.
    // A country without an entry, such as US, gets the default.
    const std::vector<sdk::ShareContent> contents = {
        {"ID", "Ayo main!"}, {"TH", "มาเล่นกัน"}, {"ID", "  "}, {"BR", "Vamos jogar!"}};
    EXPECT_EQ(sdk::ChooseShareContent(config, contents, "ID"), "Ayo main!")
        << "the blank later entry is skipped";
    EXPECT_EQ(sdk::ChooseShareContent(config, contents, "US"), "Play with me!");
    EXPECT_EQ(sdk::ChooseShareContent(config, {{"BR", "a"}, {"BR", "b"}}, "BR"), "b");

    // The static pointers borrow these locals, which therefore have to live until the pointers are
    // cleared.
    sdk::ShareSource::config = &config;
    sdk::ShareSource::contents = &contents;
    sdk::ShareSource::currentCountry = [] { return std::string("TH"); };
    // Starts as "none" so that the empty answer can be told from no answer.
    std::string answered = "none";
    Bridge().Invite([&](const std::string& a) { answered = a; });
    EXPECT_EQ(answered, "");
    EXPECT_TRUE(Logged(
        R"(vivi: {"OneLinkId_Android":"and1","OneLinkId":"","ShareContentDefault":"Play with me!","ShareContent":"มาเล่นกัน","inviteCode":"INV7"})"));
    // Must run before config and contents go out of scope. The checks above are all EXPECTs, which
    // carry on after a failure, so this point is still reached.
    sdk::ShareSource::config = nullptr;
    sdk::ShareSource::contents = nullptr;
    sdk::ShareSource::currentCountry = nullptr;
}

}  // namespace
}  // namespace sdk_test
