// The whole SDK core against the sandbox reward server: desktop login, coin accounts, feature
// requests, and a log that never shows a credential.
#include <nlohmann/json.hpp>

#include "sandbox/server.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "tests/sdk_core/request_support.h"

namespace sdk_test {
namespace {

using nlohmann::json;
using sdk::FrameConst;

// Gives each test its own sandbox server, with the SDK pointed at it.
class SandboxFlowTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        // The assist calls are tester controls: on for this server only.
        ASSERT_TRUE(StartSandbox(R"({"testerControls":{"enabled":true,"accessCode":"1234"}})"));
        // Reached only if the sandbox started: a failed assertion leaves SetUp, and GoogleTest
        // then skips the test body.
        UseServer(server->Port());
    }

    // Checks that the request was delivered and readable, not that the server agreed: a refusal
    // also arrives through the success callback, so callers test ok() themselves. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value. An unreadable answer is
    // returned as the envelope stands.
    sdk::ServerEnvelope Envelope(const Outcome& out) {
        sdk::ServerEnvelope envelope;
        EXPECT_EQ(out.successCalls, 1) << out.text;
        EXPECT_TRUE(sdk::ParseEnvelope(out.text, envelope)) << out.text;
        return envelope;
    }
};

TEST_F(SandboxFlowTest, LoginCoinsAndRequestsWithoutACredentialInTheLog) {
    std::vector<std::string> heard;
    sdk::ScoreInfoSys::AddScoreSyncListener([&](const std::string& code, double) { heard.push_back(code); });
    bool loggedIn = false;
    // The last argument, true, makes the login go on to fetch the coin data that the second wait
    // below needs.
    sdk::LumoSDK::SDKInit([&](const sdk::LoginInfo&) { loggedIn = true; }, [] { FAIL() << "login failed"; },
                          true);
    ASSERT_TRUE(FramesUntil([&] { return loggedIn; }));
    // The coin-type list and the two accounts are asked at once and may answer in any order.
    ASSERT_TRUE(
        FramesUntil([&] { return heard.size() == 2 && sdk::ScoreInfoSys::coinConfigArr.has_value(); }));
    // Sorted because the order of arrival is not fixed.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"GOLD_COIN", "SILVER_COIN"}));
    EXPECT_TRUE(sdk::ScoreInfoSys::coinConfigArr.has_value());
    EXPECT_TRUE(sdk::LumoSDK::SceneEntrance(sdk::SceneType::PopupBox));

    // Copies of both credentials, taken before the authorization is overwritten further down, for
    // the search through the log at the end.
    const std::string token = FrameConst::loginInfo->accountDto.accessToken;
    const std::string authorization = FrameConst::AdHeader.value_or("");
    // An empty string is found in any text and a very short one could match by chance, so the
    // final search needs values of some length.
    ASSERT_GE(token.size(), 16u);
    ASSERT_GE(authorization.size(), 16u);

    const std::string body = R"({"data":{"gameCode":"Openbox__popup"}})";
    EXPECT_TRUE(Envelope(Post(FrameConst::ServerHost() + "/api/game/start", body)).ok());
    sdk::ServerEnvelope finished = Envelope(Post(FrameConst::ServerHost() + "/api/game/finished", body));
    ASSERT_TRUE(finished.ok()) << finished.msg;
    // Points into the envelope, which is a named variable so that it outlives the pointer.
    const json* userCoin = finished.DataMember("userCoin");
    ASSERT_NE(userCoin, nullptr);
    sdk::ScoreInfoSys::UpdateScore((*userCoin)["sysCode"], (*userCoin)["coin"]);

    const std::string userId = std::to_string(FrameConst::loginInfo->accountDto.userId);
    sdk::ServerEnvelope country =
        Envelope(Get(FrameConst::AccountServerHost() + "/api/assist/update_country",
                     sdk::QueryData{{"pw", "1234"}, {"userId", userId}, {"country", "ID"}}));
    EXPECT_TRUE(country.ok()) << country.msg;

    // Someone else's token never gets through: the server checks it.
    FrameConst::AdHeader = "not-a-real-token";
    EXPECT_FALSE(Envelope(Post(FrameConst::ServerHost() + "/api/game/start", body)).ok());

    const std::string log = LogText();
    // These lines first prove that the traffic was logged at all. Without them, an empty log would
    // pass the checks for absent credentials.
    EXPECT_NE(log.find("Sdk回调="), std::string::npos);
    EXPECT_NE(log.find("/api/game/finished"), std::string::npos);
    EXPECT_NE(log.find("/api/assist/update_country?pw=******&userId="), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos) << "the access token leaked into the log";
    EXPECT_EQ(log.find(authorization), std::string::npos) << "the authorization value leaked into the log";
    EXPECT_EQ(log.find("pw=1234"), std::string::npos);
}

}  // namespace
}  // namespace sdk_test
