// A sandbox server on a loopback port with a stepped clock, and a client that speaks its envelope.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace sandbox::test {

using nlohmann::json;

// 2024-03-01 12:00:00 UTC+8.
constexpr int64_t kNoonMs = 1709265600000;
// Typed as 64 bits, so products such as 719 * kHourMs (about 2.6 billion) do not overflow an int.
constexpr int64_t kHourMs = 3600 * 1000;

// Inline variables defined here are initialised before later constants of a file that includes
// this header, so test files may build their own paths from them.
inline const std::string kGamePath = "/overseas_game_service";
inline const std::string kAccountPath = "/overseas_account_service";
inline const std::string kPayPath = "/overseas_pay_service";
inline const std::string kCoinPath = "/overseas_coin_service";
inline const std::string kCommonPath = "/overseas_common_service";

// A logged-in player: the token and the login result.
struct Player {
    std::string token;
    json loginInfo;
    int64_t userId = 0;
};

// Gives each test its own server, client, clock and log. SetUp starts the server with the patch of
// the derived class. Helpers return the whole envelope, so tests can check refusals as easily as
// successes; Login and Coin are the exceptions and expect code 0.
class SandboxTest : public ::testing::Test {
protected:
    // Config patch for the whole fixture; tests that need other rules call Restart.
    virtual std::string Patch() const { return ""; }

    void SetUp() override { Restart(Patch()); }
    void TearDown() override {
        client_.reset();  // an idle keep-alive connection would hold Stop() for the keep-alive timeout
        // The server's callbacks use now_, logMutex_ and log_. The last two are declared after
        // server_ and so are destroyed before it; ending the server here keeps it from logging
        // into destroyed members.
        server_.reset();
    }

    // Replaces the server but keeps the clock and the collected log, so time goes on and LogLines
    // also returns lines from before. Passing the same dbPath again carries accounts, sessions and
    // balances over.
    void Restart(const std::string& patch, const std::string& dbPath = "") {
        // The client goes before the server for the same reason as in TearDown, and the old server
        // goes before the new one opens the same database file.
        client_.reset();
        server_.reset();
        ServerOptions options;
        options.configPatch = patch;
        options.dbPath = dbPath;
        // Called from the server's threads while a test may step the clock, hence the atomic.
        options.clockMs = [this] { return now_.load(); };
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        };
        options.errorLog = options.log;
        server_ = std::make_unique<Server>(options);
        std::string error;
        // A failed start returns before a client exists. When this happens in SetUp, the test body
        // is skipped.
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is asked for after Start, once the server is listening.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_keep_alive(true);
        client_->set_tcp_nodelay(true);
    }

    // The envelope of a POST; the raw body goes as it is.
    json PostRaw(const std::string& path, const std::string& body, const std::string& token) {
        httplib::Headers headers;
        // An empty token means no Authorization header at all, not an empty one.
        if (!token.empty()) headers.emplace("Authorization", token);
        auto res = client_->Post(path, headers, body, "application/json");
        EXPECT_TRUE(res) << path << ": no answer";
        // Null json lets a caller still write ["code"]: the result is null and its comparison
        // fails without a crash.
        if (!res) return json();
        EXPECT_EQ(res->status, 200) << path;
        // An answer that is not JSON becomes a discarded value instead of a parse exception here.
        return json::parse(res->body, nullptr, false);
    }

    json Post(const std::string& path, const json& data, const std::string& token) {
        // Null data sends an empty body, while json::object() sends an empty "data" object.
        return PostRaw(path, data.is_null() ? "" : json{{"data", data}}.dump(), token);
    }

    json Get(const std::string& path, const httplib::Params& params, const std::string& token) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", token);
        auto res = client_->Get(path, params, headers);
        EXPECT_TRUE(res) << path << ": no answer";
        if (!res) return json();
        EXPECT_EQ(res->status, 200) << path;
        return json::parse(res->body, nullptr, false);
    }

    Player Login(const std::string& deviceId, const std::string& country = "") {
        json data = {{"deviceId", deviceId}, {"prdid", "bubble"}, {"isDebug", true}, {"cversion", "1"}};
        // Left out when empty, so the server chooses the country or keeps the one already stored.
        if (!country.empty()) data["countryCode"] = country;
        json env = Post(kAccountPath + "/api/account/login", data, "");
        EXPECT_EQ(env["code"], 0) << env.dump();
        Player p;
        p.token = env["data"]["authorization"];
        p.loginInfo = env["data"]["loginInfo"];
        // The id comes from the account in the login result, so two logins of one device can be
        // compared by it.
        p.userId = p.loginInfo["accountDto"]["userId"];
        return p;
    }

    json Start(const Player& p, const std::string& gameCode) {
        return Post(kGamePath + "/api/game/start", {{"gameCode", gameCode}}, p.token);
    }
    json Finish(const Player& p, const std::string& gameCode) {
        return Post(kGamePath + "/api/game/finished", {{"gameCode", gameCode}}, p.token);
    }
    json Double(const Player& p, const std::string& gameCode) {
        return Post(kGamePath + "/api/game/doubles", {{"gameCode", gameCode}}, p.token);
    }

    // Balance of one coin as the coin service reports it.
    double Coin(const Player& p, const std::string& sysCode) {
        json env = Post(kCoinPath + "/api/user/coin/getUserCoinInfo", {{"sysCode", sysCode}}, p.token);
        EXPECT_EQ(env["code"], 0) << env.dump();
        // An amount in the player's current currency; tests that change country divide it by the
        // rate.
        return env["data"]["userCoin"]["coin"].get<double>();
    }

    // Nothing else moves the server's time, so a test without this call runs at one fixed moment.
    void Advance(int64_t ms) { now_ += ms; }

    // The lines the server logged so far.
    std::vector<std::string> LogLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        // Returns a copy made under the lock, so a test can loop over it while server threads go
        // on logging.
        return log_;
    }

    std::atomic<int64_t> now_{kNoonMs};
    std::unique_ptr<Server> server_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace sandbox::test
