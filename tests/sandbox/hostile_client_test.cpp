// Requests as an attacker sends them: country switches that would mint money, guessed tester codes,
// oversized and ambiguous bodies, repeated paying requests, revoked sessions, shared payout
// addresses, forged log lines and loosely written amounts.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <latch>
#include <map>
#include <thread>

#include "raw_connection.h"
#include "sandbox_fixture.h"

namespace sandbox::test {
namespace {

// Sends the sandbox malformed, repeated or out-of-turn requests and checks both the envelope code
// that comes back and what happened to the money. Tests log players in through the fixture, earn
// known sums from Openbox__float where money matters, and then send requests through client_ or,
// where the exact bytes count, through RawConnection. A test that has to survive a restart or look
// into the tables calls TempDb first and passes the path to Restart, so that Sql and SqlInt can
// open the same file beside the running server.
const char* kPatch = R"({"testerControls": {"enabled": true, "accessCode": "4711", "maxFailures": 3,
                           "lockoutSeconds": 60},
                         "games": {"Openbox__float": {"levelMax": 1000, "prizes": [
                           {"id": "1", "sysCode": "GOLD_COIN", "amount": 0.01, "weight": 1, "doubles": 1}]}},
                         "coins": [{"sysCode": "SILVER_COIN"}, {"sysCode": "GOLD_COIN", "cash": true,
                           "withdrawAble": 1, "withdraw": {"tiers": [{"id": 9, "amount": 0}]}}]})";

// The code of a raw answer's envelope, -1 when there is none.
int CodeOf(const std::string& answer) {
    // Parsing without exceptions turns an empty or cut-off answer into a discarded value, which is
    // not an object, so the caller gets -1 and a failed comparison instead of a throw.
    json env = json::parse(RawConnection::Body(answer), nullptr, false);
    return env.is_object() ? env.value("code", -1) : -1;
}

// Runs on kPatch by default. Its only Openbox__float prize is worth 0.01, so balances can be
// counted by hand: at rate 1, three rounds pay 0.03 and doubling the last one adds 0.01.
class HostileClientTest : public SandboxTest {
protected:
    std::string Patch() const override { return kPatch; }

    // A wrong pw counts towards the lockout of both the player and the client's address, so the
    // order and number of these calls matter within a test.
    json Country(const Player& p, const std::string& pw, const std::string& country) {
        return Get(kAccountPath + "/api/assist/update_country",
                   {{"pw", pw}, {"userId", std::to_string(p.userId)}, {"country", country}}, p.token);
    }
    // PostRaw sets no header but the token, so keyed requests are posted here. The body goes out
    // as given: a game request must already hold its "data" object. Without an answer the result
    // is null, whose "code" equals no number.
    json PostKeyed(const std::string& path, const json& body, const Player& p, const std::string& key) {
        httplib::Headers headers = {{"Authorization", p.token}, {"Idempotency-Key", key}};
        auto res = client_->Post(path, headers, body.dump(), "application/json");
        EXPECT_TRUE(res);
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    // The amount is json so that one helper can send 0.01 as a number or "0.01" as a string. The
    // fields stand at the top level, not under "data", and id 9 is the tier that kPatch defines
    // with amount 0. An empty key sends no Idempotency-Key header.
    json Apply(const Player& p, const json& amount, const std::string& type, const std::string& key = "") {
        json body = {{"amount", amount}, {"businessCode", "GOLD_COIN"}, {"id", 9}, {"withdrawType", type}};
        if (!key.empty()) return PostKeyed(kGamePath + "/api/game/withdraw/apply", body, p, key);
        return PostRaw(kGamePath + "/api/game/withdraw/apply", body.dump(), p.token);
    }
    json BindEmail(const Player& p, const std::string& email) {
        return Post(kAccountPath + "/api/account/bindEmail", {{"email", email}}, p.token);
    }
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, so a file left from an earlier run is deleted before the server opens it.
    std::string TempDb() {
        dbPath_ = ::testing::TempDir() + "hostile-" + std::to_string(getpid()) + ".db";
        RemoveDb();
        return dbPath_;
    }
    void TearDown() override {
        SandboxTest::TearDown();  // the server closes the file first
        // Without this check a test that used no file would delete files called "-wal" and "-shm"
        // in the working directory.
        if (!dbPath_.empty()) RemoveDb();
    }
    void RemoveDb() {
        // SQLite keeps these two side files next to a database in WAL mode, and they belong to
        // that one database, so they go with it. A name that does not exist just makes std::remove
        // fail, which is ignored.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath_ + suffix).c_str());
    }
    std::string dbPath_;
    // Runs SQL on the database file from outside the server, as another process would.
    static void Sql(const std::string& dbPath, const std::string& sql) {
        sqlite3* db = nullptr;
        // ASSERT_EQ needs a void function and leaves only this helper; the calling test goes on.
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // On success the error pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    static int64_t SqlInt(const std::string& dbPath, const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(dbPath.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        // A failed open or prepare also ends as -1, because stepping a null statement does not
        // return SQLITE_ROW. Callers expect 0 or 1, so a broken query cannot pass as a good
        // result.
        int64_t v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return v;
    }
};

// Each move earns a value of 0.04, switches the country and compares values after dividing by the
// rate of the country the player is in at that moment. From VN to US the balance reads 960 before
// (0.04 * 24000) and has to read 0.04 after.
TEST_F(HostileClientTest, ACountryChangeNeverRaisesTheWithdrawableValue) {
    // Units of each currency for one US unit. They have to agree with the server's own rates, or
    // the check for 0.04 before the switch fails.
    const std::map<std::string, double> rates = {
        {"US", 1}, {"VN", 24000}, {"ID", 15000}, {"MY", 4.5}, {"JP", 150}};
    struct Move {
        const char* from;
        const char* to;
    };
    const Move moves[] = {{"VN", "US"}, {"US", "VN"}, {"ID", "MY"}, {"MY", "JP"}, {"JP", "US"}};
    std::string db = TempDb();
    Restart(kPatch, db);
    int n = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.from) + " to " + m.to);
        // A new device for each move gives an empty balance and the wanted starting country; a
        // known device would keep the country of its first login.
        Player p = Login("mover-" + std::to_string(n++), m.from);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
        ASSERT_EQ(Double(p, "Openbox__float")["code"], 0);
        Start(p, "Openbox__float");  // the next prize is drawn ahead, in the old currency
        double before = Coin(p, "GOLD_COIN") / rates.at(m.from);
        ASSERT_NEAR(before, 0.04, 1e-6);
        ASSERT_EQ(Country(p, "4711", m.to)["code"], 0);
        double after = Coin(p, "GOLD_COIN") / rates.at(m.to);
        // The upper bound is the rule under test, with room only for rounding. The check after it
        // also catches a switch that loses value.
        EXPECT_LE(after, before + 1e-9);
        EXPECT_NEAR(after, before, 1e-6);
        // The prize drawn before the switch pays its value, not its old number.
        json paid = Finish(p, "Openbox__float");
        ASSERT_EQ(paid["code"], 0);
        // From ID to MY the waiting prize was drawn as 150 (0.01 * 15000) and may now pay at most
        // 0.045. Paid as the old number it would be worth about 33 instead of 0.01.
        EXPECT_LE(paid["data"]["award"]["amount"].get<double>() / rates.at(m.to), 0.01 + 1e-9);
        // Withdrawing more than the converted balance is refused.
        double coin = Coin(p, "GOLD_COIN");
        // In the US the request fails on the balance with 102. In the other countries it gets
        // 1003, the code also expected for an unknown channel.
        EXPECT_EQ(Apply(p, coin * 2, "CreditCard")["code"], std::string(m.to) == "US" ? 102 : 1003);
    }
    // Counts balances that differ from the sum of their ledger entries, so a conversion has to be
    // booked in the ledger as well. IFNULL makes a balance without entries compare with 0 instead
    // of NULL, which would hide the row from the count.
    EXPECT_EQ(SqlInt(db,
                     "SELECT COUNT(*) FROM balances b WHERE amount != (SELECT IFNULL(SUM(delta), 0) FROM "
                     "ledger l WHERE l.user_id = b.user_id AND l.code = b.code)"),
              0);
}

TEST_F(HostileClientTest, TesterControlsAreOffUnlessConfiguredAndLockOutGuessers) {
    Restart("");
    Player p = Login("guesser");
    EXPECT_EQ(Country(p, "1234", "ID")["code"], 404);  // off by default

    Restart(kPatch);
    Player a = Login("guesser-a"), b = Login("guesser-b");
    // Three wrong codes use up the maxFailures of 3, so the next call is refused although its code
    // is right.
    for (const char* wrong : {"0000", "0001", "0002"}) EXPECT_EQ(Country(a, wrong, "ID")["code"], 1005);
    json locked = Country(a, "4711", "ID");
    EXPECT_EQ(locked["code"], 1005) << "the right code must not open a locked door";
    EXPECT_EQ(Country(b, "4711", "ID")["code"], 1005) << "the source address is locked too";
    // The account stays locked from another address.
    {
        // A different source address leaves the lock on the account as the only ground for
        // refusal.
        RawConnection raw(server_->Port(), "127.0.0.2");
        raw.Send("GET " + kAccountPath +
                 "/api/assist/update_country?pw=4711&userId=" + std::to_string(a.userId) +
                 "&country=ID HTTP/1.1\r\nHost: x\r\nAuthorization: " + a.token + "\r\n\r\n");
        std::string answer = raw.Receive(2000);
        EXPECT_EQ(CodeOf(answer), 1005) << answer;
    }
    bool logged = false;
    for (const std::string& line : LogLines()) logged |= line.find("locked out") != std::string::npos;
    EXPECT_TRUE(logged);
    // The server's time moves only by this call, one second past the lockoutSeconds of 60, so the
    // test need not wait.
    Advance(61 * 1000);
    EXPECT_EQ(Country(a, "4711", "ID")["code"], 0);
}

TEST_F(HostileClientTest, BodiesPastTheLimitAreRefusedWhateverTheirEncoding) {
    Player p = Login("uploader");
    const std::string start = kGamePath + "/api/game/start";
    // JSON allows blanks after a value, so padding with them leaves the body valid and its size
    // the only reason to refuse it.
    std::string chunk(4096, ' ');
    {
        // 64 KB of chunks (blanks around a valid body) with a valid token.
        RawConnection raw(server_->Port());
        std::string request = "POST " + start + " HTTP/1.1\r\nHost: x\r\nAuthorization: " + p.token +
                              "\r\nTransfer-Encoding: chunked\r\n\r\n";
        raw.Send(request);
        std::string body = R"({"data": {"gameCode": "Slot"}})";
        // Chunk sizes are hexadecimal: 1e is 30, the exact length of this body, and 1000 below is
        // 4096, the length of the padding chunk. A wrong size would break the framing and test
        // something else.
        raw.Send("1e\r\n" + body + "\r\n");
        // Sixteen chunks add 65536 bytes. The server may close before taking them all; Send then
        // returns false and the loop stops, but the answer is still read.
        for (int i = 0; i < 16; ++i)
            if (!raw.Send("1000\r\n" + chunk + "\r\n")) break;
        raw.Send("0\r\n\r\n");
        std::string answer = raw.Receive(5000);
        EXPECT_EQ(CodeOf(answer), 1004) << answer;
    }
    {
        // A chunked body within the limit is read.
        RawConnection raw(server_->Port());
        std::string body = R"({"data": {"gameCode": "Slot"}})";
        // The chunk of size 0 ends the body; without it the server would go on waiting for more.
        raw.Send("POST " + start + " HTTP/1.1\r\nHost: x\r\nAuthorization: " + p.token +
                 "\r\nTransfer-Encoding: chunked\r\n\r\n1e\r\n" + body + "\r\n0\r\n\r\n");
        std::string answer = raw.Receive(5000);
        EXPECT_EQ(CodeOf(answer), 0) << answer;
    }
    struct Case {
        const char* name;
        std::string headers;  // after the request line; no body is ever sent
        int code;
    };
    // The first case has no token and still expects 1004, so a declared length is judged before
    // the token. The others carry a valid token, so 1003 can only come from the length headers:
    // two readers could disagree on where such a body ends, and a length may hold digits only.
    const Case cases[] = {
        {"huge declared length, no token", "Content-Length: 268435456\r\n", 1004},

        {"two lengths", "Authorization: " + p.token + "\r\nContent-Length: 2\r\nContent-Length: 30\r\n",
         1003},
        {"length and chunked",
         "Authorization: " + p.token + "\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n", 1003},
        {"signed length", "Authorization: " + p.token + "\r\nContent-Length: +2\r\n", 1003},
    };
    {
        // Chunks past the limit without a token: refused once the limit is passed, the rest unread.
        RawConnection raw(server_->Port());
        raw.Send("POST " + start + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Five chunks make 20480 bytes, and no closing chunk follows. With no declared length to
        // judge, the missing token decides, so the code is 1001 and not 1004.
        for (int i = 0; i < 5; ++i) raw.Send("1000\r\n" + chunk + "\r\n");
        std::string answer = raw.Receive(2000);
        EXPECT_EQ(CodeOf(answer), 1001) << answer;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection raw(server_->Port());
        raw.Send("POST " + start + " HTTP/1.1\r\nHost: x\r\n" + c.headers + "\r\n");
        std::string answer = raw.Receive(2000);  // answered without waiting for the body
        EXPECT_EQ(CodeOf(answer), c.code) << answer;
    }
}

TEST_F(HostileClientTest, ARepeatedIdempotencyKeyReplaysTheAnswerAndPaysOnce) {
    std::string db = TempDb();
    Restart(kPatch, db);
    Player p = Login("repeater");
    const std::string finished = kGamePath + "/api/game/finished";
    const json game = {{"data", {{"gameCode", "Openbox__float"}}}};
    json first = PostKeyed(finished, game, p, "tap-1");
    ASSERT_EQ(first["code"], 0);
    // The whole envelope is compared, award included, so a second round that happened to succeed
    // with other data would fail here.
    EXPECT_EQ(PostKeyed(finished, game, p, "tap-1"), first);
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.01, 1e-9);
    EXPECT_EQ(PostKeyed(kGamePath + "/api/game/doubles", game, p, "tap-1")["code"], 1003);  // another request

    // Twenty copies of one tap at once pay once.
    std::vector<json> answers(20);
    {
        // Each thread waits until all twenty have arrived, so the requests overlap instead of
        // running one after another.
        std::latch go(20);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < answers.size(); ++i)
            threads.emplace_back([&, i] {
                // A client of its own gives each thread its own connection.
                httplib::Client c("127.0.0.1", server_->Port());
                httplib::Headers headers = {{"Authorization", p.token}, {"Idempotency-Key", "tap-2"}};
                go.arrive_and_wait();
                auto res = c.Post(finished, headers, game.dump(), "application/json");
                // Each thread writes only its own element and the vector keeps its size, so no
                // lock is needed; the joins make the results visible to the checks.
                answers[i] = res ? json::parse(res->body, nullptr, false) : json();
            });
        for (auto& t : threads) t.join();
    }
    for (const json& a : answers) EXPECT_EQ(a, answers[0]);
    // Twenty equal failures would satisfy the comparison above, so the balance is the real proof:
    // 0.01 from the first tap and 0.01 from one of the twenty.
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.02, 1e-9);

    // A withdrawal sent twice is made once, and the answer survives a restart.
    ASSERT_EQ(BindEmail(p, "repeater@example.com")["code"], 0);
    // Takes 0.015 of the 0.02 and leaves 0.005; a second payment would not be covered by the rest.
    json withdrawal = Apply(p, 0.015, "PayPal", "cash-1");
    ASSERT_EQ(withdrawal["code"], 0) << withdrawal.dump();
    EXPECT_EQ(Apply(p, 0.015, "PayPal", "cash-1"), withdrawal);
    Restart(kPatch, db);
    // The old token still works because sessions are kept in the same file, so this checks the
    // stored answer and not a new login.
    EXPECT_EQ(Apply(p, 0.015, "PayPal", "cash-1"), withdrawal);
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.005, 1e-9);
    EXPECT_EQ(SqlInt(db, "SELECT COUNT(*) FROM withdrawals"), 1);
    EXPECT_EQ(Apply(p, 0.001, "PayPal", "bad key with blanks")["code"], 1003);
    // Without the header nothing changes: each request is its own.
    EXPECT_EQ(Finish(p, "Openbox__float")["code"], 0);
    EXPECT_EQ(Finish(p, "Openbox__float")["code"], 0);
    // 0.005 left after the withdrawal plus two unkeyed rounds of 0.01.
    EXPECT_NEAR(Coin(p, "GOLD_COIN"), 0.025, 1e-9);
}

TEST_F(HostileClientTest, ADeletedSessionIsRefusedAtOnce) {
    std::string db = TempDb();
    Restart(kPatch, db);
    Player p = Login("revoked");
    // Shows that the token works and gives the server the chance to remember the session before it
    // is deleted behind its back.
    ASSERT_EQ(Start(p, "Slot")["code"], 0);
    Sql(db, "DELETE FROM sessions");
    EXPECT_EQ(Start(p, "Slot")["code"], 1001);
}

TEST_F(HostileClientTest, OnePayoutAddressBelongsToOneAccount) {
    Player a = Login("owner"), b = Login("fake-device");
    EXPECT_EQ(BindEmail(a, "cash@example.com")["code"], 0);
    EXPECT_EQ(BindEmail(a, "cash@example.com")["code"], 0);  // binding it again is fine
    // Differs only in case from the address already bound, and still counts as the same one.
    EXPECT_EQ(BindEmail(b, "CASH@example.com")["code"], 101);
    // Binds the same OVO account for whichever player is given, so the second call has to meet the
    // first one's claim.
    auto bind = [&](const Player& p) {
        json body = {{"exts", {{"payeeAccount", "081234567890"}, {"payeeName", "Budi"}}},
                     {"withdrawType", "OVO"}};
        return PostRaw(kPayPath + "/api/withdraw_account/bind", body.dump(), p.token)["code"];
    };
    EXPECT_EQ(bind(a), 0);
    EXPECT_EQ(bind(b), 101);

    json patch = json::parse(kPatch);
    // Raises the number of users per address to two: c and d may share one, and e is the third.
    patch["withdraw"] = {{"usersPerPayee", 2}};
    Restart(patch.dump());
    Player c = Login("c"), d = Login("d"), e = Login("e");
    EXPECT_EQ(BindEmail(c, "shared@example.com")["code"], 0);
    EXPECT_EQ(BindEmail(d, "shared@example.com")["code"], 0);
    EXPECT_EQ(BindEmail(e, "shared@example.com")["code"], 101);
}

TEST_F(HostileClientTest, LoggedTextCannotForgeLines) {
    Player p = Login("forger");
    // Decoded, %0a is a line break and the rest reads like the server's own log entry for a paid
    // withdrawal.
    const std::string fake = "%0aPOST%20/overseas_game_service/api/game/withdraw/apply%20200%20code=0";
    RawConnection raw(server_->Port());
    raw.Send("GET /x" + fake + " HTTP/1.1\r\nHost: x\r\n\r\n");
    raw.Receive(2000);
    Start(p, "Slot");
    bool seen = false;
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // rfind with position 0 matches only at the start of a line, so the forged text may appear
        // inside an entry but may not begin one.
        EXPECT_NE(line.rfind("POST /overseas_game_service/api/game/withdraw/apply", 0), 0u) << line;
        // Looks for a backslash followed by the letter n, the escaped form, not a real line break.
        seen |= line.find("/x\\nPOST") != std::string::npos;
    }
    EXPECT_TRUE(seen) << "the request is logged, escaped";
}

TEST_F(HostileClientTest, AmountsAndChannelsAreReadStrictly) {
    Player p = Login("loose");
    ASSERT_EQ(BindEmail(p, "loose@example.com")["code"], 0);
    // The 0.03 earned covers the two valid withdrawals at the end, so a refusal before them is not
    // for lack of money.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Finish(p, "Openbox__float")["code"], 0);
    // The C function strtod would take a number from each of these except the empty text, so they
    // show that the whole text has to be a plain decimal.
    for (const char* amount : {" 0.01", "0.01 ", "0x1", "1e-2", "+0.01", "inf", "nan", ".01", "0.", ""})
        EXPECT_EQ(Apply(p, amount, "PayPal")["code"], 1003) << "'" << amount << "'";
    // Channel names have to match exactly, including case and trailing blanks.
    for (const char* type : {"Bitcoin", "paypal", "PayPal "})
        EXPECT_EQ(Apply(p, 0.01, type)["code"], 1003) << type;
    // The same value is accepted as text and as a number.
    EXPECT_EQ(Apply(p, "0.01", "PayPal")["code"], 0);
    EXPECT_EQ(Apply(p, 0.01, "PayPal")["code"], 0);
    // A page number follows the same strictness: strtol would skip the blank here and accept the
    // plus sign below.
    EXPECT_EQ(Get(kPayPath + "/api/withdraw_account/creditCardBill", {{"curPage", " 1"}}, p.token)["code"],
              1003);
    EXPECT_EQ(Get(kPayPath + "/api/withdraw_account/creditCardBill", {{"curPage", "+1"}}, p.token)["code"],
              1003);
}

}  // namespace
}  // namespace sandbox::test
