// The request tasks against a real HTTP server on 127.0.0.1.
#include <atomic>

#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "sdk/core/server/frame_const.h"
#include "tests/sdk_core/loopback_start.h"
#include "tests/sdk_core/request_support.h"

namespace sdk_test {
namespace {

using sdk::SDKTool;

// Sends POST and GET tasks to a loopback server and checks both ends: what the server received and
// what the success or fail callback was given. The handlers note bodies, headers and targets in
// the fixture's members, which the tests read once the outcome is in. Post and Get return a
// finished outcome, while tests about the first advance or about cancelling start the task
// themselves through SDKGaming::Run and step the frames. Requests are refused without login data,
// so tests that expect traffic call SetLoggedIn first.
class SdkToolRequestTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        server.server.set_keep_alive_max_count(1);  // no idle connection to hold the server's stop
        server.server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            lastBody = req.body;
            lastAuthorization = req.get_header_value("Authorization");
            lastContentType = req.get_header_value("Content-Type");
            lastContentLength = req.get_header_value("Content-Length");
            res.set_content(R"({"code":0,"data":null})", "application/json");
        });
        // The path names the status to answer with, so one route serves every status case and also
        // the backoff test.
        server.server.Post(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = std::stoi(req.matches[1]);
            // A 204 answer carries no content by the HTTP standard, so no body is set for it.
            if (res.status != 204)
                res.set_content(R"({"code":500,"msg":"server said no"})", "application/json");
        });
        server.server.Post("/api/game/finished", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // Noted before the possible stall, so a request whose answer gets lost still leaves
            // its key in the list.
            keys.push_back(req.get_header_value("Idempotency-Key"));
            // The exchange clears the flag as it reads it: exactly one request stalls and the
            // repeat is answered at once.
            if (stallPaying.exchange(false)) server.StallUntilReleased();
            res.set_content(R"({"code":0,"data":null})", "application/json");
        });
        server.server.Get("/query", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // The raw target keeps the percent signs, so tests see the encoding itself and not the
            // decoded values.
            lastTarget = req.target;
            lastAuthorization = req.get_header_value("Authorization");
            res.set_content("{}", "application/json");
        });
        server.server.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(nextAnswer, "application/json");
        });
        server.server.Get("/missing",
                          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        auto stall = [this](const httplib::Request&, httplib::Response& res) {
            server.StallUntilReleased();
            res.set_content("{}", "application/json");
        };
        server.server.Post("/stall", stall);
        server.server.Get("/stall", stall);
        StartServer(server);
    }
    void TearDown() override {
        // Handlers still waiting must be let go before teardown, or their threads would stay
        // blocked while the server stops.
        server.ReleaseStalled();
        RequestTest::TearDown();
    }

    testing_net::LoopbackServer server;
    std::atomic<int> hits{0};
    // Plain strings written on server threads: a handler fills them before it answers, so they may
    // be read only after the request's outcome has arrived.
    std::string lastBody, lastAuthorization, lastContentType, lastContentLength, lastTarget;
    std::string nextAnswer;
    std::vector<std::string> keys;
    std::atomic<bool> stallPaying{false};
};

TEST_F(SdkToolRequestTest, PayingRequestsCarryOneIdempotencyKeyPerAction) {
    SetLoggedIn();
    EXPECT_EQ(Post(server.Url("/api/game/finished"), "{}").successCalls, 1);
    EXPECT_EQ(Post(server.Url("/api/game/finished"), "{}").successCalls, 1);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].size(), 32u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(Post(server.Url("/echo"), "{}").successCalls, 1);
    EXPECT_EQ(keys.size(), 2u);

    // An answer lost on the way: the same request again carries the same key, so the server can
    // replay instead of paying twice; once answered, the next one is a new action.
    SDKTool::postTimeoutSeconds = 0.3;
    // Two keys are in the list so far. The stalled request adds keys[2], its repeat keys[3] with
    // the same value, and the action after that keys[4] with a new one.
    stallPaying = true;
    EXPECT_EQ(Post(server.Url("/api/game/finished"), "{}").failCalls, 1);
    // 70 frames are about 1.17 s, longer than the first wait of 1 s; sooner, the repeat would be
    // held back and fail without being sent.
    Frames(70);  // past the backoff
    EXPECT_EQ(Post(server.Url("/api/game/finished"), "{}").successCalls, 1);
    EXPECT_EQ(Post(server.Url("/api/game/finished"), "{}").successCalls, 1);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_NE(keys[2], keys[1]);
    EXPECT_EQ(keys[3], keys[2]);
    EXPECT_NE(keys[4], keys[3]);
}

TEST_F(SdkToolRequestTest, ARequestThatKeepsFailingIsSentLessAndLessOften) {
    SetLoggedIn();
    // A game asking every 100 frames for 100 s (60 times) while the server fails.
    int failed = 0;
    for (int i = 0; i < 60; ++i) {
        // An ask that is held back still calls fail, which is why all 60 count as failed although
        // few of them reach the server.
        failed += Post(server.Url("/status/500"), R"({"data":{"gameCode":"Slot"}})").failCalls;
        if (i == 10) {
            // The /echo handler raises the same counter, so its hit is taken out again to leave
            // only the failing requests counted.
            const int before = hits.load();
            EXPECT_EQ(Post(server.Url("/echo"), "{}").successCalls, 1) << "another kind is not held back";
            hits = before;
        }
        Frames(100);
    }
    EXPECT_EQ(failed, 60);
    // With asks about 1.67 s apart and waits of 1, 2, 4, 8, 16 and 32 s, sends fall at about 0,
    // 1.7, 5, 10, 18.3, 35 and 68.3 s. That makes seven; the next wait of 60 s outlasts the test.
    // The bounds leave room for timing.
    EXPECT_GE(hits.load(), 5);
    EXPECT_LE(hits.load(), 9) << "doubling waits from 1 s, capped at 60 s";
    EXPECT_TRUE(Logged("backing off after failures"));
}

TEST_F(SdkToolRequestTest, PostBeforeLoginFailsAtFirstAdvanceWithoutTraffic) {
    // Both halves of the login are needed: the first round has neither, the second has login info
    // but no authorization value.
    for (bool withLoginInfo : {false, true}) {
        sdk::FrameConst::ResetLogin();
        if (withLoginInfo) {
            SetLoggedIn();
            sdk::FrameConst::AdHeader.reset();  // login info without the authorization value
        }
        auto out = std::make_shared<Outcome>();
        // Run advances the task at once up to its first wait, so the outcome can be read without
        // stepping a frame.
        sdk::SDKGaming::Run(SDKTool::SendPostRequest(server.Url("/echo"), "{}", OnSuccess(out), OnFail(out)));
        EXPECT_EQ(out->failCalls, 1) << "fail runs during the first advance, before any frame";
        EXPECT_EQ(out->text, "login info is null");
    }
    // A few frames give a request sent by mistake time to reach the server before the hits are
    // checked.
    Frames(3);
    EXPECT_EQ(hits.load(), 0);
    EXPECT_FALSE(Logged("POST")) << "nothing is logged for a refused POST";
}

TEST_F(SdkToolRequestTest, PostSendsBodyAndHeadersAndKeepsTheAnswerAsItIs) {
    SetLoggedIn("token-0123456789", "auth-abcdefghij");
    Outcome out = Post(server.Url("/echo"), R"({"data":{"gameCode":"Slot"}})");
    EXPECT_EQ(out.successCalls, 1);
    EXPECT_EQ(out.failCalls, 0);
    // The answer contains a null after a colon on purpose: a GET would turn it into an empty
    // string, a POST must not.
    EXPECT_EQ(out.text, R"({"code":0,"data":null})") << "POST answers are never rewritten";
    EXPECT_EQ(lastBody, R"({"data":{"gameCode":"Slot"}})");
    EXPECT_EQ(lastAuthorization, "auth-abcdefghij") << "verbatim, no scheme word";
    EXPECT_EQ(lastContentType, "application/json");
}

TEST_F(SdkToolRequestTest, PostWithEmptyBodySendsNoBodyButBothHeaders) {
    SetLoggedIn();
    Outcome out = Post(server.Url("/echo"), "");
    EXPECT_EQ(out.successCalls, 1);
    EXPECT_TRUE(lastBody.empty());
    // A request without a body may leave the length header out or send it as zero; both are
    // accepted.
    EXPECT_TRUE(lastContentLength.empty() || lastContentLength == "0");
    EXPECT_FALSE(lastAuthorization.empty());
    EXPECT_EQ(lastContentType, "application/json");
}

TEST_F(SdkToolRequestTest, OnlyStatus200IsSuccessAndFailureGetsTheAnswerBody) {
    SetLoggedIn();
    struct Case {
        int status;
        std::string failText;
    };
    // 201 and 204 are success codes in HTTP, yet here they go to fail like 400 and 500. Fail gets
    // the server's body, which for 204 is empty text.
    for (const Case& c : {Case{201, R"({"code":500,"msg":"server said no"})"}, Case{204, ""},
                          Case{400, R"({"code":500,"msg":"server said no"})"},
                          Case{500, R"({"code":500,"msg":"server said no"})"}}) {
        Outcome out = Post(server.Url("/status/" + std::to_string(c.status)), "{}");
        EXPECT_EQ(out.successCalls, 0) << c.status;
        EXPECT_EQ(out.failCalls, 1) << c.status;
        EXPECT_EQ(out.text, c.failText) << "status " << c.status << ": the body, not the engine's error text";
        EXPECT_TRUE(Logged(",结果码=" + std::to_string(c.status)));
    }
    EXPECT_TRUE(Logged("<color=#00FF00>POST</color> " + server.Url("/status/500") +
                       " ,参数={}, 返回结果=HTTP status 500, 服务器返回结果={\"code\":500,\"msg\":\"server "
                       "said no\"},结果码=500"));
}

TEST_F(SdkToolRequestTest, PostTimesOutAgainstAStallingServer) {
    SetLoggedIn();
    SDKTool::postTimeoutSeconds = 0.3;  // the real 20 s, shortened
    Outcome out = Post(server.Url("/stall"), "{}");
    EXPECT_EQ(out.failCalls, 1);
    // No answer came, so there is no body to pass on; fail gets the transfer's own error text and
    // the log shows status 0.
    EXPECT_NE(out.text.find("Timeout"), std::string::npos)
        << "a failed transfer hands over its error: " << out.text;
    EXPECT_TRUE(Logged(",结果码=0"));
}

TEST_F(SdkToolRequestTest, GetFormsItsQueryStringWithEncodedParts) {
    SetLoggedIn();
    struct Case {
        std::optional<sdk::QueryData> data;
        std::string target;
    };
    // Pairs keep the order given and are not sorted. An empty set still adds the "?", while no set
    // adds nothing. Names and values are both encoded, so the "&" and "=" inside "x y&pw=1" cannot
    // start another parameter.
    const Case cases[] = {
        {sdk::QueryData{{"a", "1"}, {"b", "x"}}, "/query?a=1&b=x"},
        {sdk::QueryData{}, "/query?"},
        {std::nullopt, "/query"},
        {sdk::QueryData{{"b", "2"}, {"a", "1"}}, "/query?b=2&a=1"},
        {sdk::QueryData{{"country", "x y&pw=1"}, {"k=", "#"}}, "/query?country=x%20y%26pw%3D1&k%3D=%23"},
    };
    for (const Case& c : cases) {
        Outcome out = Get(server.Url("/query"), c.data);
        EXPECT_EQ(out.successCalls, 1);
        EXPECT_EQ(lastTarget, c.target);
    }
    EXPECT_EQ(lastAuthorization, "auth-abcdefghij");
}

TEST_F(SdkToolRequestTest, GetBeforeLoginFailsAndLogsTheError) {
    auto out = std::make_shared<Outcome>();
    sdk::SDKGaming::Run(
        SDKTool::SendGetRequest(server.Url("/query"), std::nullopt, OnSuccess(out), OnFail(out)));
    EXPECT_EQ(out->failCalls, 1);
    // The wording differs from the POST refusal, which has a space in "login info", and unlike
    // that one it is also logged.
    EXPECT_EQ(out->text, "logininfo is null");
    EXPECT_TRUE(Logged("logininfo is null"));
    Frames(3);
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(SdkToolRequestTest, GetRewritesNullAfterAColonOnly) {
    SetLoggedIn();
    struct Case {
        std::string answer, delivered;
    };
    // The match is on plain text, a colon directly followed by null. A space after the colon or an
    // opening bracket prevents it, and text inside a string value is matched like any other.
    const Case cases[] = {
        {R"({"code":0,"data":null})", R"({"code":0,"data":""})"},
        {R"({"data": null})", R"({"data": null})"},
        {R"({"msg":"a:null b","data":[null]})", R"({"msg":"a:"" b","data":[null]})"},
    };
    for (const Case& c : cases) {
        nextAnswer = c.answer;
        Outcome out = Get(server.Url("/text"), std::nullopt);
        EXPECT_EQ(out.successCalls, 1);
        EXPECT_EQ(out.text, c.delivered);
    }
}

TEST_F(SdkToolRequestTest, HugeAnswersAreDeliveredWholeButLoggedShortAndPrintable) {
    SetLoggedIn();
    // Seven megabytes with terminal control sequences and line breaks in them.
    nextAnswer = R"({"code":0,"msg":"x","data":")" + std::string("\x1b[2J\r\nfake line\n") +
                 std::string(7 * 1024 * 1024, 'x') + "\"}";
    Outcome out = Get(server.Url("/text"), std::nullopt);
    EXPECT_EQ(out.successCalls, 1);
    // The comparison covers the control characters as well: shortening and escaping apply to the
    // log line, never to the delivered text.
    EXPECT_EQ(out.text, nextAnswer);
    // Without this flag the loop would pass even if no line about the request had been logged.
    bool seen = false;
    for (const std::string& line : LogLines()) {
        if (line.find("/text") == std::string::npos) continue;
        seen = true;
        EXPECT_LE(line.size(), 4200u);
        EXPECT_EQ(line.find_first_of(std::string("\x1b\r\n", 3)), std::string::npos);
        // Control characters appear as visible escapes, so an answer cannot start a log line of
        // its own or steer a terminal.
        EXPECT_NE(line.find("\\x1b[2J\\r\\nfake line"), std::string::npos);
        EXPECT_NE(line.find("more bytes]"), std::string::npos);
    }
    EXPECT_TRUE(seen);
}

TEST_F(SdkToolRequestTest, GetFailuresGiveTheErrorText) {
    SetLoggedIn();
    Outcome missing = Get(server.Url("/missing"), std::nullopt);
    EXPECT_EQ(missing.failCalls, 1);
    // A failed GET hands over the error text, where a failed POST hands over the server's body.
    EXPECT_EQ(missing.text, "HTTP status 404");
    EXPECT_TRUE(Logged("<color=#00FF00>Get</color> " + server.Url("/missing") +
                       " ,返回结果=HTTP status 404,结果码=404"));

    SDKTool::getTimeoutSeconds = 0.3;  // the real 10 s, shortened
    Outcome stalled = Get(server.Url("/stall"), std::nullopt);
    EXPECT_EQ(stalled.failCalls, 1);
    EXPECT_NE(stalled.text.find("Timeout"), std::string::npos) << stalled.text;
}

TEST_F(SdkToolRequestTest, RequestOfADestroyedHostIsCancelledAndNeverCallsBack) {
    SetLoggedIn();
    // Shared ownership keeps the outcome alive for as long as either the test or the task's
    // callbacks hold it.
    auto out = std::make_shared<Outcome>();
    sdk::SDKGaming::Run(SDKTool::SendPostRequest(server.Url("/stall"), "{}", OnSuccess(out), OnFail(out)));
    // One frame gets the request into flight, so the check below has something to cancel.
    Frames(1);
    EXPECT_EQ(engine::net::HttpClient::Shared().InFlight(), 1u);
    // The tasks run on this object. Destroying it must cancel the request immediately, as no frame
    // runs before the count is read; gaming must not be used afterwards.
    engine::DestroyImmediate(gaming->gameObject());
    EXPECT_EQ(engine::net::HttpClient::Shared().InFlight(), 0u) << "the task's death cancels its request";
    server.ReleaseStalled();
    // The server is free to answer now, and these frames would deliver a late callback if one were
    // still possible.
    Frames(5);
    EXPECT_FALSE(out->done());
}

}  // namespace
}  // namespace sdk_test
