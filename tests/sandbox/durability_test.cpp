// A server killed with SIGKILL in the middle of a payout loop loses no committed payout and leaves
// every balance equal to the sum of its ledger.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "sandbox/server.h"

namespace sandbox::test {
namespace {

using nlohmann::json;

const char* kPatch = R"({"games": {"Openbox__float": {"levelMax": 1000000, "prizes": [
    {"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01, "weight": 1},
    {"id": "2", "sysCode": "SILVER_COIN", "amount": 30, "weight": 1}]}}})";

// The child: a server and a loop of payouts; each confirmed award (micros) goes down the pipe.
[[noreturn]] void PayoutLoop(const std::string& dbPath, int out) {
    ServerOptions options;
    options.dbPath = dbPath;
    options.configPatch = kPatch;
    Server server(options);
    if (!server.Start(nullptr)) _exit(3);
    httplib::Client client("127.0.0.1", server.Port());
    client.set_tcp_nodelay(true);
    auto login = client.Post("/overseas_account_service/api/account/login",
                             R"({"data": {"deviceId": "loop"}})", "application/json");
    if (!login) _exit(4);
    std::string token = json::parse(login->body)["data"]["authorization"];
    // Request i carries the key "pay-i" until it is answered, as the SDK keeps a key until then.
    for (int i = 0;;) {
        httplib::Headers headers = {{"Authorization", token},
                                    {"Idempotency-Key", "pay-" + std::to_string(i)}};
        auto res = client.Post("/overseas_game_service/api/game/finished", headers,
                               R"({"data": {"gameCode": "Openbox__float"}})", "application/json");
        if (!res) continue;
        json env = json::parse(res->body, nullptr, false);
        if (env["code"] != 0) _exit(5);
        char line[64];
        int n = std::snprintf(line, sizeof line, "%s %lld\n",
                              env["data"]["award"]["sysCode"].get<std::string>().c_str(),
                              std::llround(env["data"]["award"]["amount"].get<double>() * 1e6));
        if (write(out, line, static_cast<size_t>(n)) != n) _exit(6);
        ++i;
    }
}

int64_t QueryInt(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    int64_t v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return v;
}

TEST(DurabilityTest, KillDuringPayoutsKeepsBalancesEqualToTheLedger) {
    char dir[] = "/tmp/sandbox-kill-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string dbPath = std::string(dir) + "/sandbox.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PayoutLoop(dbPath, fds[1]);
    }
    close(fds[1]);

    // Read confirmations until 40 payouts were answered, then kill the server mid-loop.
    std::map<std::string, int64_t> confirmed;
    int count = 0;
    std::string pending;
    char buf[256];
    bool killed = false;
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            size_t sp = line.find(' ');
            confirmed[line.substr(0, sp)] += std::atoll(line.c_str() + sp + 1);
            ++count;
        }
        if (count >= 40 && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    // Every balance is the sum of its ledger rows.
    EXPECT_EQ(
        QueryInt(
            db,
            "SELECT COUNT(*) FROM balances b WHERE amount != "
            "(SELECT IFNULL(SUM(delta), 0) FROM ledger l WHERE l.user_id = b.user_id AND l.code = b.code)"),
        0);
    // Every answered payout is in the database; at most one more was committed but not yet answered.
    int64_t rows = QueryInt(db, "SELECT COUNT(*) FROM ledger WHERE reason = 'game:Openbox__float'");
    EXPECT_GE(rows, count);
    EXPECT_LE(rows, count + 1);
    for (const char* code : {"GOLD_COIN", "SILVER_COIN"}) {
        int64_t balance = QueryInt(
            db, std::string("SELECT IFNULL(SUM(amount), 0) FROM balances WHERE code = '") + code + "'");
        int64_t maxExtra = std::string(code) == "GOLD_COIN" ? 10000 : 30000000;
        EXPECT_GE(balance, confirmed[code]) << code;
        EXPECT_LE(balance, confirmed[code] + (rows > count ? maxExtra : 0)) << code;
    }
    EXPECT_EQ(QueryInt(db, "SELECT SUM(count) FROM plays WHERE game_code = 'Openbox__float'"), rows);
    sqlite3_close(db);

    // The server opens the same file again and carries on.
    ServerOptions options;
    options.dbPath = dbPath;
    options.configPatch = kPatch;
    Server server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    httplib::Client client("127.0.0.1", server.Port());
    auto login = client.Post("/overseas_account_service/api/account/login",
                             R"({"data": {"deviceId": "loop"}})", "application/json");
    ASSERT_TRUE(login);
    EXPECT_FALSE(json::parse(login->body)["data"]["loginInfo"]["accountDto"]["newUser"].get<bool>());
    // The request the kill left without an answer, sent again with its key, and an answered one:
    // each key has paid exactly once, whether or not the lost one had been committed.
    const std::string token = json::parse(login->body)["data"]["authorization"];
    for (int i : {count, count - 1}) {
        httplib::Headers headers = {{"Authorization", token},
                                    {"Idempotency-Key", "pay-" + std::to_string(i)}};
        auto again = client.Post("/overseas_game_service/api/game/finished", headers,
                                 R"({"data": {"gameCode": "Openbox__float"}})", "application/json");
        ASSERT_TRUE(again);
        EXPECT_EQ(json::parse(again->body)["code"], 0);
    }
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM ledger WHERE reason = 'game:Openbox__float'"), count + 1);
    sqlite3_close(db);
    client.stop();
    server.Stop();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath + suffix).c_str());
    rmdir(dir);
}

}  // namespace
}  // namespace sandbox::test
