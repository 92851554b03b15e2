// Login, tokens and the refusals every endpoint shares.
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Checks how a login creates or finds an account and how the server refuses bad tokens, bad input
// and bad bodies. Most tests go through the fixture's helpers, which expect HTTP status 200 even
// for a refusal, so the verdict is read from the code in the envelope. Two kinds of request use
// client_ directly: HEAD, whose answer has no body and is judged by the server's log, and an
// unknown path, which answers with a real 404. The tests run on the default configuration, and
// token expiry is reached by stepping the fixture's clock.
class LoginTest : public SandboxTest {};

TEST_F(LoginTest, CreatesThenFindsTheAccountWithEverySwitch) {
    Player first = Login("device-1", "ID");
    const json& account = first.loginInfo["accountDto"];
    EXPECT_TRUE(account["newUser"].get<bool>());
    EXPECT_EQ(account["countryCode"], "ID");
    EXPECT_EQ(account["currency"], "IDR");
    EXPECT_EQ(account["symbol"], "Rp");
    EXPECT_EQ(account["accessToken"], first.token);
    EXPECT_EQ(account["inviteCode"].get<std::string>().size(), 8u);
    // A missing switch reads as -1 and fails under its own name, where indexing a const json by an
    // absent key would be undefined.
    const json& scenes = first.loginInfo["configDto"]["gameScenesMap"];
    for (const char* key : {"LuckyScratch", "Slot", "Checkin", "LuckyWheel", "Openbox__bubble",
                            "Openbox__popup", "Openbox__offline", "Openbox__float", "Balance", "invitation",
                            "Achievement", "daily_task", "new_user_envelope", "invitation_ad"})
        EXPECT_EQ(scenes.value(key, -1), 1) << key;
    EXPECT_FALSE(first.loginInfo["configDto"]["mstatus"].get<bool>());

    // No country is sent this time, so the ID checked below can only come from the stored account.
    Player again = Login("device-1");
    EXPECT_EQ(again.userId, first.userId);
    EXPECT_FALSE(again.loginInfo["accountDto"]["newUser"].get<bool>());
    EXPECT_EQ(again.loginInfo["accountDto"]["countryCode"], "ID");  // the first login's country stays
    // A new login issues a second token and leaves the first one valid, so one account can hold
    // several sessions.
    EXPECT_NE(again.token, first.token);
    // Both sessions stay usable.
    EXPECT_EQ(Start(first, "LuckyWheel")["code"], 0);
    EXPECT_EQ(Start(again, "LuckyWheel")["code"], 0);
    EXPECT_NE(Login("device-2").userId, first.userId);
}

// Posts directly, because the Login helper expects success. The inputs are, in order, a missing,
// empty, numeric, blank-holding and overlong deviceId; the last case has a good deviceId, so only
// the country can be at fault.
TEST_F(LoginTest, RefusesBadLoginInput) {
    const std::string path = kAccountPath + "/api/account/login";
    EXPECT_EQ(Post(path, json::object(), "")["code"], 1003);
    EXPECT_EQ(Post(path, {{"deviceId", ""}}, "")["code"], 1003);
    EXPECT_EQ(Post(path, {{"deviceId", 42}}, "")["code"], 1003);
    EXPECT_EQ(Post(path, {{"deviceId", "a b"}}, "")["code"], 1003);
    EXPECT_EQ(Post(path, {{"deviceId", std::string(200, 'a')}}, "")["code"], 1003);
    EXPECT_EQ(Post(path, {{"deviceId", "ok"}, {"countryCode", "XX"}}, "")["code"], 1003);
}

TEST_F(LoginTest, EveryEndpointButLoginNeedsAKnownToken) {
    struct Endpoint {
        const char* method;
        std::string path;
    };
    const std::vector<Endpoint> endpoints = {
        {"POST", kGamePath + "/api/game/start"},
        {"POST", kGamePath + "/api/game/finished"},
        {"POST", kGamePath + "/api/game/doubles"},
        {"POST", kGamePath + "/api/game/achievement/start"},
        {"POST", kGamePath + "/api/game/achievement/finished"},
        {"POST", kCoinPath + "/api/user/coin/getUserCoinInfo"},
        {"POST", kCoinPath + "/api/coin/config/getCoinConfigList"},
        {"POST", kCoinPath + "/api/user/coin/generateCoin"},
        {"POST", kCoinPath + "/api/coin/config/getCoinConfig"},
        {"POST", kAccountPath + "/api/account/bindEmail"},
        {"POST", kAccountPath + "/api/appsflyer/uploadTransformInfo"},
        {"GET", kAccountPath + "/api/assist/update_country"},
    };
    // Puts a real session in place, so the tokens below are refused although the server knows some
    // token.
    Login("someone");
    for (const auto& e : endpoints) {
        // No header at all, a word that is no token, and 64 hexadecimal digits that were not
        // issued.
        for (const std::string& token : {std::string(), std::string("not-a-token"), std::string(64, 'f')}) {
            // Comparing with a std::string compares the text; two const char pointers would
            // compare addresses. One body serves all the POST endpoints, though it suits only some
            // of them: the token is checked first, so its content does not matter.
            json env = e.method == std::string("GET") ? Get(e.path, {}, token)
                                                      : Post(e.path, {{"gameCode", "LuckyWheel"}}, token);
            EXPECT_EQ(env["code"], 1001) << e.path << " token '" << token << "'";
            EXPECT_TRUE(env["data"].is_null()) << e.path;
        }
    }
}

// HEAD runs the GET handler (without sending its body), so it needs the same token.
TEST_F(LoginTest, HeadRequestsNeedATokenLikeTheirGet) {
    const std::vector<std::string> paths = {
        kGamePath + "/api/invitation_ad/rank",
        kGamePath + "/api/game/withdraw/list",
        kGamePath + "/api/invitation_ad",
        kPayPath + "/api/withdraw_account/creditCardBill",
        kAccountPath + "/api/assist/update_country",
    };
    const std::vector<std::string> tokens = {"", "not-a-token", std::string(64, 'f')};
    Player p = Login("someone");
    for (const std::string& path : paths) {
        for (const std::string& token : tokens) {
            httplib::Headers headers;
            if (!token.empty()) headers.emplace("Authorization", token);
            // A refused HEAD and an accepted one both come back with status 200 and no body, so
            // the status alone cannot tell them apart.
            auto res = client_->Head(path, headers);
            ASSERT_TRUE(res) << path << ": no answer to HEAD";
            EXPECT_EQ(res->status, 200) << path;
        }
        size_t refused = 0;
        // The code of each refusal is found in the log. The prefix runs on past the path to the
        // status, so lines for /api/invitation_ad/rank are not counted for /api/invitation_ad.
        // Three tokens have to give exactly three refusals.
        for (const std::string& line : LogLines())
            refused += line.rfind("HEAD " + path + " 200 code=1001", 0) == 0 ? 1 : 0;
        EXPECT_EQ(refused, tokens.size()) << path;
    }
    auto res = client_->Head(paths[1], {{"Authorization", p.token}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The same path by GET shows the code that HEAD could not: the valid token is accepted.
    EXPECT_EQ(Get(paths[1], {}, p.token)["code"], 0);
}

TEST_F(LoginTest, TokensExpire) {
    Player p = Login("old");
    // The token is good at 719 hours and expired at 721, so its lifetime ends in between. The
    // request made at 719 hours does not extend it, or the one two hours later would still pass.
    Advance(719 * kHourMs);
    EXPECT_EQ(Start(p, "Slot")["code"], 0);
    Advance(2 * kHourMs);
    EXPECT_EQ(Start(p, "Slot")["code"], 1001);
    // The same device gets a working token by logging in again.
    EXPECT_EQ(Start(Login("old"), "Slot")["code"], 0);
}

TEST_F(LoginTest, MalformedAndOversizedBodiesAreRefusedWithAnEnvelope) {
    Player p = Login("body");
    const std::string path = kGamePath + "/api/game/start";
    json broken = PostRaw(path, "{\"data\": {", p.token);
    EXPECT_EQ(broken["code"], 1002);
    // The body is 10 bytes long, and the parser reports the unexpected end one past the last byte.
    EXPECT_EQ(broken["msg"], "malformed JSON body at byte 11");
    // Valid JSON of the wrong shape gets 1002 like broken JSON: the body has to be an object and
    // so does "data". A field of the wrong type inside "data" gets 1003.
    EXPECT_EQ(PostRaw(path, "[1, 2]", p.token)["code"], 1002);
    EXPECT_EQ(PostRaw(path, "{\"data\": 5}", p.token)["code"], 1002);
    EXPECT_EQ(PostRaw(path, "{\"data\": {\"gameCode\": 7}}", p.token)["code"], 1003);
    // Valid JSON, so its size of just over 20000 bytes is the reason for the refusal.
    std::string big = "{\"data\": {\"gameCode\": \"" + std::string(20000, 'x') + "\"}}";
    json env = PostRaw(path, big, p.token);
    EXPECT_EQ(env["code"], 1004);
    // The connection still serves the next request.
    EXPECT_EQ(Start(p, "Slot")["code"], 0);
}

TEST_F(LoginTest, UnknownPathsAnswerNotFound) {
    // PostRaw would fail on the status, so the client is used directly. No token is sent, yet the
    // answer is 404 and not 1001.
    auto res = client_->Post(kGamePath + "/api/nothing", "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(json::parse(res->body)["code"], 404);
}

}  // namespace
}  // namespace sandbox::test
