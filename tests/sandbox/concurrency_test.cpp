// Many requests of one player at once: limits and balances hold.
#include <sqlite3.h>
#include <unistd.h>

#include <latch>
#include <thread>

#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Fires many identical requests from one player at the server at the same moment and checks that
// limits, balances and one-time payouts come out as if the requests had run one by one. A test
// logs a player in, may earn some coins first, sends a burst from threads that share a starting
// latch, then counts the envelope codes. Those counts are compared with the balance, the play
// counter or, in the largest test, the rows of the SQLite file. The patch supplies the play limit
// of 15 and the withdrawal tier 9 that the tests rely on.
class ConcurrencyTest : public SandboxTest {
protected:
    std::string Patch() const override {
        return R"({"games": {"Openbox__float": {"levelMax": 15, "prizes": [
                     {"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01, "weight": 3},
                     {"id": "2", "sysCode": "GOLD_COIN", "amount": 0.07, "weight": 2},
                     {"id": "3", "sysCode": "GOLD_COIN", "amount": 0.13, "weight": 1}]}},
                   "coins": [{"sysCode": "SILVER_COIN"}, {"sysCode": "GOLD_COIN", "cash": true, "withdrawAble": 1,
                     "withdraw": {"tiers": [{"id": 9, "amount": 0}]}}]})";
    }

    // Sends n requests at the same moment, each on its own connection; returns the envelopes.
    std::vector<json> Burst(int n, const std::string& path, const std::string& body,
                            const std::string& token) {
        // Sized up front so that thread i writes its own element and the vector does not
        // reallocate under the others; no lock is needed.
        std::vector<json> out(static_cast<size_t>(n));
        std::latch go(n);
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) {
            threads.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", server_->Port());
                c.set_tcp_nodelay(true);
                c.set_read_timeout(30, 0);
                httplib::Headers headers = {{"Authorization", token}};
                // The latch opens when the nth thread arrives, so clients and headers are already
                // built and the posts overlap closely.
                go.arrive_and_wait();
                auto res = c.Post(path, headers, body, "application/json");
                // A body that is not JSON becomes a discarded value, since an exception leaving a
                // thread would end the process. A transport failure becomes an object without a
                // code.
                out[static_cast<size_t>(i)] = res ? json::parse(res->body, nullptr, false)
                                                  : json{{"error", httplib::to_string(res.error())}};
            });
        }
        // The threads hold references to locals and parameters, so they must end before the
        // return.
        for (auto& t : threads) t.join();
        return out;
    }
};

TEST_F(ConcurrencyTest, FiftyFinishedRequestsWithTenPlaysLeftPayExactlyTen) {
    Player p = Login("racer");
    // Uses 5 of the 15 plays, so 10 of the 50 requests can pay and 40 must be refused.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
    double before = Coin(p, "GOLD_COIN");

    auto answers = Burst(50, kGamePath + "/api/game/finished",
                         json{{"data", {{"gameCode", "Openbox__float"}}}}.dump(), p.token);
    int paid = 0, refused = 0;
    double awards = 0;
    for (const json& env : answers) {
        // Reading a missing key through a const json is undefined, so an answer without a code has
        // to stop the test here.
        ASSERT_TRUE(env.contains("code")) << env.dump();
        if (env["code"] == 0) {
            ++paid;
            awards += env["data"]["award"]["amount"].get<double>();
        } else if (env["code"] == 2002) {
            ++refused;
        }
    }
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(refused, 40);
    // Ties the confirmed awards to the balance: the smallest prize is 0.01, so one lost or doubled
    // payout is far above the rounding tolerance.
    EXPECT_NEAR(Coin(p, "GOLD_COIN") - before, awards, 1e-9);
    // Refused requests must leave the counter at the limit, not push it to 5 + 50 = 55.
    EXPECT_EQ(Start(p, "Openbox__float")["data"]["ads"]["currentLevel"], 15);
}

TEST_F(ConcurrencyTest, FiftyWithdrawalsOfTheWholeBalanceLetOneThrough) {
    Player p = Login("drainer", "US");
    for (int i = 0; i < 6; ++i) ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
    double balance = Coin(p, "GOLD_COIN");
    ASSERT_GT(balance, 0);

    // Each request asks for the full balance, so the first to succeed leaves nothing for the other
    // 49, which must get 102.
    json order = {
        {"amount", balance}, {"businessCode", "GOLD_COIN"}, {"id", 9}, {"withdrawType", "CreditCard"}};
    auto answers = Burst(50, kGamePath + "/api/game/withdraw/apply", order.dump(), p.token);
    int ok = 0, notEnough = 0;
    for (const json& env : answers) {
        ok += env["code"] == 0 ? 1 : 0;
        notEnough += env["code"] == 102 ? 1 : 0;
    }
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(notEnough, 49);
    EXPECT_EQ(Coin(p, "GOLD_COIN"), 0.0);
    json record = Post(kPayPath + "/api/pointsWithdraw/withdrawRecord", {{"sysCode", "GOLD_COIN"}}, p.token);
    EXPECT_EQ(record["data"]["beanList"].size(), 1u);
}

TEST_F(ConcurrencyTest, TwoHundredAtOncePerPayingEndpointPayExactlyTheLimit) {
    std::string db = ::testing::TempDir() + "burst-" + std::to_string(getpid()) + ".db";
    // Rows left in a file of the same name would change the ledger counts below, so the database
    // and its write-ahead log files go first.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
    Restart(Patch(), db);
    struct Case {
        const char* path;
        json body;
        int limit;
    };
    // The patch sets the limit of 15; 40 and 1 are not in it and must match the server's own
    // configuration.
    const Case cases[] = {
        {"/api/game/finished", {{"data", {{"gameCode", "Openbox__float"}}}}, 15},
        {"/api/game/achievement/finished", json::object(), 40},
        {"/api/game/daily_task/finished", {{"data", {{"gameCode", "login"}}}}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Player p = Login("burst-" + std::to_string(n++));
        int paid = 0;
        for (const json& env : Burst(200, kGamePath + c.path, c.body.dump(), p.token))
            paid += env["code"] == 0;
        EXPECT_EQ(paid, c.limit);
    }
    // The new-user envelope answers every request; it must be booked once (checked in the ledger below).
    Player novice = Login("burst-novice");
    for (const json& env : Burst(200, kGamePath + "/api/new_user_envelope", "", novice.token))
        EXPECT_EQ(env["code"], 0);
    Player drainer = Login("burst-drainer", "US");
    for (int i = 0; i < 6; ++i) ASSERT_EQ(Finish(drainer, "Openbox__float")["code"], 0);
    json order = {{"amount", Coin(drainer, "GOLD_COIN")},
                  {"businessCode", "GOLD_COIN"},
                  {"id", 9},
                  {"withdrawType", "CreditCard"}};
    int ok = 0;
    for (const json& env : Burst(200, kGamePath + "/api/game/withdraw/apply", order.dump(), drainer.token))
        ok += env["code"] == 0;
    EXPECT_EQ(ok, 1);

    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // IFNULL turns the sum for a balance without ledger rows into 0. With NULL the comparison
    // would be NULL too, and the row would escape the count.
    sqlite3_prepare_v2(
        handle,
        "SELECT COUNT(*) FROM balances b WHERE amount != (SELECT IFNULL(SUM(delta), 0) FROM ledger "
        "l WHERE l.user_id = b.user_id AND l.code = b.code)",
        -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0) << "every balance equals its ledger";
    // Must come before the pointer is reused and before sqlite3_close, which refuses to close a
    // connection with open statements.
    sqlite3_finalize(stmt);
    // The envelope was booked once however many asked.
    sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM ledger WHERE reason = 'new user envelope'", -1, &stmt,
                       nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Counts over all users: the novice alone asked for the envelope, hence 1 after 200 successful
    // answers.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
}

TEST_F(ConcurrencyTest, ConcurrentDoublingsPayOnce) {
    // A single prize of 0.25 fixes the result: 0.25 + 0.25 = 0.5, while a second doubling would
    // give 0.75.
    Restart(
        R"({"games": {"Slot": {"prizes": [{"id": "1", "sysCode": "GOLD_COIN", "amount": 0.25, "doubles": 1}]}}})");
    Player p = Login("twice");
    ASSERT_EQ(Finish(p, "Slot")["code"], 0);
    auto answers =
        Burst(20, kGamePath + "/api/game/doubles", json{{"data", {{"gameCode", "Slot"}}}}.dump(), p.token);
    int ok = 0;
    for (const json& env : answers) ok += env["code"] == 0 ? 1 : 0;
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.5, 1e-9);
}

}  // namespace
}  // namespace sandbox::test
