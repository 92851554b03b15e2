/*
 * Runs HttpClient against a real HTTP server on the loopback interface, so that requests cross a
 * socket and the checks can see what arrived. The fixture registers the common routes, starts the
 * server and owns the client. A test sends requests with callbacks and then pumps the client:
 * WaitForCompletions() waits for transfers to end, and Poll() runs the callbacks on the calling
 * thread. Handlers run on the server's side, away from the test's thread, which is why the
 * counters they touch are atomic, while results set in callbacks need no lock.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include "tests/support/loopback_server.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;

// Polls until `done` holds. It waits on real transfers, never on a clock; the bound only turns a
// fault into a failure instead of a hang.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        // The wait only spares a busy loop; a callback that changes the outcome of done runs
        // inside Poll().
        client.WaitForCompletions(50ms);
        client.Poll();
    }
    return true;
}

// A loopback port that was free a moment ago, so connecting to it is refused.
int ClosedPort() {
    // The zero port in the address lets the system choose a free one, getsockname() reads back
    // which, and the socket is closed without ever listening.
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(sock);
    return ntohs(address.sin_port);
}

// Holds a running server and a client for each test. The routes reach the counters and the server
// through the fixture, and they build their redirect targets when a request arrives, after
// Start(), not when they are registered.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        // Echoes what arrived, one line per part, so tests see the wire request.
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // A missing Authorization or Content-Type gives an empty line, but a missing
            // Content-Length gives "-", which tells a request without that header from one that
            // sends 0.
            std::string text =
                req.method + "\n" + req.body + "\n" + req.get_header_value("Authorization") + "\n" +
                req.get_header_value("Content-Type") + "\n" +
                (req.has_header("Content-Length") ? req.get_header_value("Content-Length") : "-") + "\n" +
                req.get_param_value("q");
            res.set_content(text, "text/plain");
        };
        server.server.Get("/echo", echo);
        server.server.Post("/echo", echo);
        server.server.Put("/echo", echo);
        server.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status body", "text/plain");
        });
        // Holds the answer back until the server is released, for requests that must time out, be
        // cancelled or be aborted.
        server.server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server.StallUntilReleased();
            res.set_content("late", "text/plain");
        });
        // Redirects: to this server, to the same port under another host name, to another scheme, and
        // to themselves.
        auto redirect = [this](const std::string& to, int status) {
            return [this, to, status](const httplib::Request&, httplib::Response& res) {
                ++redirects;
                res.status = status;
                // A target that begins with "http" is sent as it is; a path such as /echo is made
                // into a URL of this server.
                res.set_header("Location", to.rfind("http", 0) == 0 ? to : server.Url(to));
                res.set_content("moved", "text/plain");
            };
        };
        server.server.Get("/moved", redirect("/echo", 302));
        server.server.Post("/moved", redirect("/echo", 307));
        server.server.Get("/loop", redirect("/loop", 302));
        server.server.Get("/to-https", [redirect, this](const httplib::Request& req, httplib::Response& res) {
            redirect("https://127.0.0.1:" + std::to_string(server.port) + "/echo", 302)(req, res);
        });
        server.server.Get("/away", [redirect, this](const httplib::Request& req, httplib::Response& res) {
            redirect("http://localhost:" + std::to_string(server.port) + "/echo", 302)(req, res);
        });
        server.server.Post("/away", [redirect, this](const httplib::Request& req, httplib::Response& res) {
            redirect("http://localhost:" + std::to_string(server.port) + "/echo", 307)(req, res);
        });
        // Tells the client's own port, which stays the same as long as the connection does.
        server.server.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        server.Start();
    }

    // Sends and pumps until the answer is in.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        client->Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        // If no answer comes, the test is marked as failed and the caller gets a default response,
        // so it can read the fields without a check of its own.
        EXPECT_TRUE(PumpUntil(*client, [&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    testing_net::LoopbackServer server;  // declared first: the client closes its connections first
    // A pointer, so that tests can destroy the client or replace it with one that has other
    // options.
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
    std::atomic<int> hits{0};
    std::atomic<int> redirects{0};
};

TEST_F(HttpClientTest, FollowsRedirectsOnlyForReadsToTheSameOrigin) {
    struct Case {
        const char* name;
        HttpRequest request;
        long status;  // of the answer the caller gets
        int echoed;   // requests that reached the redirect's target
        int redirected;
    };
    const std::vector<std::pair<std::string, std::string>> login = {{"Content-Type", "application/json"}};
    // The loop case counts six redirects: the first request and the five that the client follows
    // before it hands back the last 302. A 307 asks for the same method and body again, so zero
    // hits on /echo show that the body of a POST was not passed on.
    const Case cases[] = {
        {"get, same origin", {.url = server.Url("/moved")}, 200, 1, 1},
        {"get, another host", {.url = server.Url("/away")}, 302, 0, 1},
        {"get, another scheme", {.url = server.Url("/to-https")}, 302, 0, 1},
        {"get, a loop", {.url = server.Url("/loop")}, 302, 0, 1 + 5},
        {"post, same origin",
         {.method = "POST", .url = server.Url("/moved"), .headers = login, .body = "{}"},
         307,
         0,
         1},
        {"post, another host",
         {.method = "POST", .url = server.Url("/away"), .headers = login, .body = R"({"deviceId":"d"})"},
         307,
         0,
         1},
    };
    for (const Case& c : cases) {
        hits = 0;
        redirects = 0;
        const HttpResponse r = Fetch(c.request);
        EXPECT_EQ(r.error, "") << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(hits, c.echoed) << c.name;
        EXPECT_EQ(redirects, c.redirected) << c.name;
    }
}

TEST_F(HttpClientTest, SendsMethodBodyAndHeadersAsGiven) {
    struct Case {
        const char* name;
        HttpRequest request;
        std::string expected;  // method, body, Authorization, Content-Type, Content-Length, q
    };
    const std::vector<std::pair<std::string, std::string>> json = {{"Authorization", "tok en"},
                                                                   {"Content-Type", "application/json"}};
    const std::string big(300 * 1024, 'x');  // past libcurl's "Expect: 100-continue" threshold
    // The expected texts follow the order of the echo handler. The first JSON body counts 11
    // bytes: six before the character, three for its UTF-8 form and two after it. A POST without a
    // body still sends a length of 0, and a PUT without a content type goes out with libcurl's
    // form default.
    const Case cases[] = {
        {"get", {.url = server.Url("/echo?q=a%20b")}, "GET\n\n\n\n-\na b"},
        {"post json",
         {.method = "POST", .url = server.Url("/echo"), .headers = json, .body = R"({"a":"币"})"},
         "POST\n{\"a\":\"币\"}\ntok en\napplication/json\n11\n"},
        {"post without body",
         {.method = "POST", .url = server.Url("/echo"), .headers = json},
         "POST\n\ntok en\napplication/json\n0\n"},
        {"put",
         {.method = "PUT", .url = server.Url("/echo"), .body = "p"},
         "PUT\np\n\napplication/x-www-form-urlencoded\n1\n"},
        {"large post",
         {.method = "POST", .url = server.Url("/echo"), .headers = json, .body = big},
         "POST\n" + big + "\ntok en\napplication/json\n" + std::to_string(big.size()) + "\n"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.request);
        EXPECT_EQ(r.error, "") << c.name;
        EXPECT_EQ(r.status, 200) << c.name;
        EXPECT_EQ(r.body, c.expected) << c.name;
    }
}

TEST_F(HttpClientTest, ReportsEveryStatusWithItsBodyAndNoTransportError) {
    // Statuses such as 404 and 500 are still complete answers, so the error text stays empty; it
    // is kept for requests that got none.
    for (long status : {200L, 201L, 204L, 404L, 500L}) {
        const HttpResponse r = Fetch({.url = server.Url("/status/" + std::to_string(status))});
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.error, "") << status;
        EXPECT_EQ(r.body, status == 204 ? "" : "status body") << status;
    }
}

TEST_F(HttpClientTest, TransportFailuresCarryAnErrorText) {
    const int closedPort = ClosedPort();
    struct Case {
        const char* name;
        HttpRequest request;
        std::string errorPart;
    };
    const Case cases[] = {
        {"refused",
         {.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"},
         "Couldn't connect to server"},
        {"stalling server", {.url = server.Url("/stall"), .timeoutSeconds = 0.2}, "Timeout was reached"},
        {"not a web scheme", {.url = "file:///etc/hostname"}, "Unsupported protocol"},
        {"empty url", {.url = ""}, "empty url"},
        {"header injection",
         {.url = server.Url("/echo"), .headers = {{"X-A", "1\r\nX-Admin: 1"}}},
         "invalid header \"X-A\""},
        {"bad method", {.method = "GE T", .url = server.Url("/echo")}, "invalid method"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.request);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(r.body, "") << c.name;
    }
    // The stall route does not count hits, but the header and method cases address /echo, so a
    // request sent in spite of its error would show here.
    EXPECT_EQ(hits.load(), 0) << "refused requests must not reach the server";
}

TEST_F(HttpClientTest, ZeroTimeoutFallsBackToTheClientBoundInsteadOfWaitingForever) {
    // The request's own timeout is 0, so the short bound of this client has to end it. Without
    // that bound the stalled answer would run into the ten seconds of PumpUntil().
    client = std::make_unique<HttpClient>(HttpClientOptions{.fallbackTimeoutSeconds = 0.2});
    const HttpResponse r = Fetch({.url = server.Url("/stall"), .timeoutSeconds = 0});
    EXPECT_NE(r.error.find("Timeout was reached"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollOnThePollingThread) {
    std::atomic<int> calls{0};
    std::thread::id ranOn;
    client->Send({.url = server.Url("/hello")}, [&](const HttpResponse& r) {
        EXPECT_EQ(r.body, "hello");
        ranOn = std::this_thread::get_id();
        ++calls;
    });
    // Waits without polling, so the transfer is over while its callback is still due. Such a
    // request counts as in flight until Poll() has delivered it.
    ASSERT_TRUE(client->WaitForCompletions(10s));
    EXPECT_EQ(calls.load(), 0) << "a finished request waits for Poll";
    EXPECT_EQ(client->InFlight(), 1u);
    client->Poll();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client->InFlight(), 0u);
    client->Poll();
    EXPECT_EQ(calls.load(), 1) << "each callback runs once";
}

TEST_F(HttpClientTest, SendFromAnotherThreadStillAnswersOnThePollingThread) {
    std::thread::id ranOn;
    bool done = false;
    // The sending thread is joined before the polling starts, so it has ended by the time the
    // callback sets the two plain variables.
    std::thread([&] {
        client->Send({.url = server.Url("/hello")}, [&](const HttpResponse&) {
            ranOn = std::this_thread::get_id();
            done = true;
        });
    }).join();
    ASSERT_TRUE(PumpUntil(*client, [&] { return done; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    bool finishedCalled = false;
    bool stalledCalled = false;
    // One is already finished and waiting for Poll, the other still on the wire.
    const RequestId finished =
        client->Send({.url = server.Url("/hello")}, [&](auto&) { finishedCalled = true; });
    // Makes sure the first request has ended before the second is sent, so that the cancellations
    // below meet two different states.
    ASSERT_TRUE(client->WaitForCompletions(10s));
    const RequestId stalled =
        client->Send({.url = server.Url("/stall")}, [&](auto&) { stalledCalled = true; });
    EXPECT_EQ(client->InFlight(), 2u);
    client->Cancel(finished);
    client->Cancel(stalled);
    client->Cancel(stalled);  // twice, and unknown ids, are harmless
    client->Cancel(987654);
    // Cancelling lowers the count at once, without a Poll().
    EXPECT_EQ(client->InFlight(), 0u);
    // Lets the stalled handler answer, so a callback that was still registered would get its
    // chance to run.
    server.ReleaseStalled();

    // A later request completing proves the client moved on; neither cancelled callback ran.
    const HttpResponse after = Fetch({.url = server.Url("/hello")});
    EXPECT_EQ(after.body, "hello");
    EXPECT_FALSE(finishedCalled);
    EXPECT_FALSE(stalledCalled);
}

TEST_F(HttpClientTest, ACallbackMayCancelARequestFinishedInTheSameBatch) {
    // Each callback cancels the other. Whether both land in one Poll or not, exactly one may run.
    RequestId first = 0;
    // Both ids are captured by reference, because an id is known only once Send() returns.
    // Callbacks wait for Poll(), so both are set by the time the first one runs.
    RequestId second = 0;
    int ran = 0;
    first = client->Send({.url = server.Url("/hello")}, [&](auto&) { ++ran, client->Cancel(second); });
    second = client->Send({.url = server.Url("/hello")}, [&](auto&) { ++ran, client->Cancel(first); });
    ASSERT_TRUE(PumpUntil(*client, [&] { return client->InFlight() == 0; }));
    client->Poll();
    EXPECT_EQ(ran, 1);
}

TEST_F(HttpClientTest, ManyRequestsAreOnTheWireAtOnce) {
    constexpr int kCount = 20;
    std::mutex mutex;
    std::condition_variable arrived;
    int waiting = 0;
    // Each handler answers only once all requests are open, so a client that serialised them fails.
    server.server.Get("/together", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        ++waiting;
        arrived.notify_all();
        // Gives up after five seconds and answers "alone", so that a handler is not stuck for good
        // when the requests do not overlap. The server must be able to run all twenty handlers at
        // once.
        const bool all = arrived.wait_for(lock, 5s, [&] { return waiting >= kCount; });
        res.set_content(all ? "together" : "alone", "text/plain");
    });
    int together = 0;
    int answered = 0;
    for (int i = 0; i < kCount; ++i) {
        client->Send({.url = server.Url("/together")}, [&](const HttpResponse& r) {
            ++answered;
            together += r.body == "together";
        });
    }
    // No Poll() has run yet, so even requests already answered are still counted.
    EXPECT_EQ(client->InFlight(), static_cast<size_t>(kCount));
    ASSERT_TRUE(PumpUntil(*client, [&] { return answered == kCount; }));
    EXPECT_EQ(together, kCount);
}

TEST_F(HttpClientTest, ReusesTheConnectionForSequentialRequests) {
    const HttpResponse first = Fetch({.url = server.Url("/port")});
    const HttpResponse second = Fetch({.url = server.Url("/port")});
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.body, second.body) << "same client port means the same connection";
}

TEST_F(HttpClientTest, OversizedBodiesFailWithAnErrorText) {
    // Above the default limit: 9 MiB is 9437184 bytes against 8388608.
    const std::string nineMegabytes(9 * 1024 * 1024, 'z');
    server.server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(nineMegabytes, "application/octet-stream");
    });
    // Without a length up front the cap must hold while the body streams in.
    server.server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(1000, 'c');
            for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    struct Case {
        HttpRequest request;
        std::string error;
        std::string body;
    };
    // The stream sends five chunks of 1000 bytes. With a limit of 4096 the fifth takes the total
    // from 4000 to 5000 and the request fails, while a limit of 5000 is met exactly and passes. A
    // failed request hands over no partial body.
    const Case cases[] = {
        {{.url = server.Url("/big")}, "response body larger than 8388608 bytes", ""},
        {{.url = server.Url("/stream"), .maxResponseBytes = 4096},
         "response body larger than 4096 bytes",
         ""},
        {{.url = server.Url("/stream"), .maxResponseBytes = 5000}, "", std::string(5000, 'c')},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.request);
        EXPECT_EQ(r.error, c.error) << c.request.url;
        EXPECT_EQ(r.body, c.body) << c.request.url;
    }
}

TEST_F(HttpClientTest, AThrowingCallbackDoesNotStopTheOthers) {
    int ran = 0;
    client->Send({.url = server.Url("/hello")}, [&](auto&) {
        // Counted before the throw, so reaching 2 shows that both callbacks ran. An exception that
        // left Poll() would end the test instead.
        ++ran;
        throw std::runtime_error("callback fault");
    });
    client->Send({.url = server.Url("/hello")}, [&](auto&) { ++ran; });
    EXPECT_TRUE(PumpUntil(*client, [&] { return ran == 2; }));
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
    std::string chained;
    client->Send({.url = server.Url("/hello")}, [&](const HttpResponse& first) {
        // The first body is copied into the inner callback, because the response is only a
        // reference and the inner callback runs after the outer one has returned.
        client->Send({.url = server.Url("/status/201")}, [&, body = first.body](const HttpResponse& second) {
            chained = body + " " + second.body;
        });
    });
    EXPECT_TRUE(PumpUntil(*client, [&] { return !chained.empty(); }));
    EXPECT_EQ(chained, "hello status body");
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsInFlight) {
    bool called = false;
    client->Send({.url = server.Url("/stall")}, [&](auto&) { called = true; });
    client.reset();  // must return without waiting for the stalled answer
    // Destruction drops the callback instead of reporting an error through it.
    EXPECT_FALSE(called);
    client = std::make_unique<HttpClient>();
}

}  // namespace
}  // namespace engine::net
