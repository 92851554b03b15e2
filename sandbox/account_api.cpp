// Account endpoints: the sandbox's own login, e-mail binding, attribution upload and the country switch.
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "sandbox/clock.h"
#include "sandbox/game_state.h"
#include "sandbox/money.h"
#include "sandbox/rewards.h"
#include "sandbox/social.h"

namespace sandbox {

namespace {

// An empty id is refused as well, since the loop alone would let it pass. The ranges are spelled
// out, so the result does not depend on the locale.
bool ValidDeviceId(const std::string& id) {
    for (char ch : id) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '-' || ch == '_' || ch == '.' || ch == ':';
        if (!ok) return false;
    }
    return !id.empty();
}

// The plain token has to be passed in because the account row does not hold it. Symbol and
// currency come from CountryOf, so an account whose country is no longer configured shows those of
// the default country, while countryCode still shows the stored one.
json AccountDto(const Config& cfg, const Account& a, const std::string& token, bool newUser) {
    const Country& c = cfg.CountryOf(a.country);
    return {{"accessToken", token},       {"activityChannel", a.channel},
            {"countryCode", a.country},   {"ctime", DateTimeText(a.ctime)},
            {"newUser", newUser},         {"userId", a.id},
            {"inviteCode", a.inviteCode}, {"deviceId", a.deviceId},
            {"email", a.email},           {"symbol", c.symbol},
            {"currency", c.currency}};
}

json ConfigDto(const Config& cfg) {
    // Starting from an object makes an empty map go out as {} and not as null.
    json scenes = json::object();
    for (const auto& [k, v] : cfg.gameScenesMap) scenes[k] = v;
    return {{"mstatus", cfg.mstatus}, {"withdrawStatus", cfg.withdrawStatus}, {"gameScenesMap", scenes}};
}

// Creates the account of a new device with its opening balances.
Account CreateAccount(Call& call, const std::string& deviceId, const std::string& prdId,
                      const std::string& channel, const std::string& country) {
    // Draws invite codes until a free one turns up. Attempts 0 to 15 start over when the code is
    // taken; attempt 16 goes on to the insert whatever the check says, so the loop always ends.
    for (int attempt = 0;; ++attempt) {
        std::string inviteCode = RandomText(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        Query exists(*call.db, "SELECT 1 FROM accounts WHERE invite_code = ?");
        exists.Bind(inviteCode);
        if (exists.Next() && attempt < 16) continue;
        Query q(*call.db,
                "INSERT INTO accounts (device_id, prd_id, channel, country, invite_code, ctime) VALUES (?, "
                "?, ?, ?, ?, ?)");
        q.Bind(deviceId).Bind(prdId).Bind(channel).Bind(country).Bind(inviteCode).Bind(call.now).Run();
        break;
    }
    // Reads the row back to get the id the database gave it, which the bookings below need. The
    // dereference relies on the insert just above, in the same transaction of the caller.
    Account a = *FindByDevice(*call.db, deviceId);
    for (const auto& coin : call.cfg.coins) {
        // Cash coins are configured at rate 1 and scaled to the country: an initial 2 at a
        // cashRate of 1.5 is booked as 3. Other coins are the same in every country.
        double rate = coin.cash ? call.cfg.CountryOf(country).cashRate : 1.0;
        Book(*call.db, a.id, coin.sysCode, ToMicros(coin.initial * rate), "opening balance", call.now);
    }
    return a;
}

// A known device gets its existing account and one more session; the prdid, channel and
// countryCode it sends are then checked but not stored. A new device gets its account, opening
// balances, sample friends and session in one transaction, so a failure halfway leaves no account
// without its balances.
Reply Login(Call& call) {
    Fields f(call.in);
    std::string deviceId = f.Text("deviceId", 128);
    std::string prdId = f.Text("prdid", 64, false);
    std::string channel = f.Text("channel", 64, false);
    std::string country = f.Text("countryCode", 8, false);
    if (!f.Ok()) return f.Refusal();
    if (!ValidDeviceId(deviceId))
        return Reply::Refuse(code::kInvalid, "deviceId has characters outside [A-Za-z0-9._:-]");
    if (!country.empty() && !call.cfg.countries.count(country))
        return Reply::Refuse(code::kInvalid, "unknown countryCode " + country);
    // Filled in only after the check above, so leaving the country out is not refused as unknown.
    if (country.empty()) country = call.cfg.defaultCountry;

    // Made before the transaction starts: if no random bytes can be had, this throws before
    // anything is written.
    std::string token = NewToken();
    WriteTx tx(call.db);
    // Lookup and creation share the write transaction, so the decision that the device is new and
    // the insert belong together.
    auto found = FindByDevice(*call.db, deviceId);
    bool newUser = !found;
    Account account = found ? *found : CreateAccount(call, deviceId, prdId, channel, country);
    if (newUser) AddSampleFriends(call, account);
    Query session(*call.db, "INSERT INTO sessions (token_hash, user_id, created) VALUES (?, ?, ?)");
    // Only the hash goes into the table. The reply below is the one place where the client gets
    // the plain token, both inside accountDto and as "authorization".
    session.Bind(HashToken(token)).Bind(account.id).Bind(call.now).Run();
    tx.Commit();
    return Reply::Ok({{"loginInfo",
                       {{"accountDto", AccountDto(call.cfg, account, token, newUser)},
                        {"configDto", ConfigDto(call.cfg)}}},
                      {"authorization", token}});
}

Reply BindEmail(Call& call) {
    static const std::regex pattern(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)");
    Fields f(call.in);
    std::string email = f.Text("email", 254);
    if (!f.Ok()) return f.Refusal();
    if (!std::regex_match(email, pattern)) return Reply::Refuse(code::kInvalid, "not an e-mail address");
    WriteTx tx(call.db);
    // One address pays out to at most usersPerPayee accounts, or many fake devices could share it.
    Query owners(*call.db, "SELECT COUNT(*) FROM accounts WHERE lower(email) = lower(?) AND id != ?");
    // The caller's own row is left out, so binding the same address again does not count against
    // the limit. With usersPerPayee at 2, one other owner still passes and two are refused. Case
    // is ignored, so changing capitals does not make a new address.
    owners.Bind(email).Bind(call.user).Next();
    if (owners.Int(0) >= call.cfg.usersPerPayee)
        return Reply::Refuse(code::kBindLimit, "this e-mail address is bound to another account");
    Query q(*call.db, "UPDATE accounts SET email = ? WHERE id = ?");
    q.Bind(email).Bind(call.user).Run();
    tx.Commit();
    return Reply::Ok(json::object());
}

// Attribution data; an invite code in it makes this account a friend of the inviter (once, never oneself).
Reply UploadTransformInfo(Call& call) {
    auto it = call.in.find("conversionInfo");
    if (it == call.in.end() || !(it->is_string() || it->is_object()))
        return Reply::Refuse(code::kInvalid, "conversionInfo must be a JSON text or object");
    // With exceptions off, broken JSON text gives a discarded value, which is not an object and is
    // refused on the next line.
    json info = it->is_string() ? json::parse(it->get<std::string>(), nullptr, false) : *it;
    if (!info.is_object()) return Reply::Refuse(code::kInvalid, "conversionInfo is not a JSON object");
    // The type is looked at first because value() with a text default throws on a number. An
    // inviteCode of another type counts as none, and the upload still goes through.
    std::string inviteCode =
        info.value("inviteCode", json("")).is_string() ? info.value("inviteCode", "") : "";
    WriteTx tx(call.db);
    Query store(*call.db, "UPDATE accounts SET conversion = ? WHERE id = ?");
    // Each upload replaces the data stored before. The replace handler swaps invalid UTF-8 for a
    // substitute character, where dump() would otherwise throw.
    store.Bind(info.dump(-1, ' ', false, json::error_handler_t::replace)).Bind(call.user).Run();
    int64_t inviter = 0;
    // Generated codes have 8 characters, so anything over 16 is not worth a lookup. An unknown
    // code, or the caller's own, leaves inviter at 0 and is answered with invited = false, not
    // with a refusal.
    if (!inviteCode.empty() && inviteCode.size() <= 16) {
        Query find(*call.db, "SELECT id FROM accounts WHERE invite_code = ? AND id != ?");
        find.Bind(inviteCode).Bind(call.user);
        if (find.Next()) inviter = find.Int(0);
    }
    bool bound = false;
    if (inviter) {
        // The IS NULL condition makes the first inviter final: a later upload with another code
        // changes no row, and bound stays false.
        Query bind(*call.db, "UPDATE accounts SET invited_by = ? WHERE id = ? AND invited_by IS NULL");
        bound = bind.Bind(inviter).Bind(call.user).Run() > 0;
    }
    tx.Commit();
    return Reply::Ok({{"invited", bound}});
}

// An amount of cash re-denominated at the configured rates, rounded down so no value appears.
int64_t Convert(int64_t micros, double fromRate, double toRate) {
    // Multiplies before dividing and rounds once. 100 micros from rate 3 to rate 1 give 33, and 33
    // back again give 99, so switching to and fro can lose a micro but not gain one. floor also
    // takes negative amounts downwards.
    return static_cast<int64_t>(std::floor(static_cast<long double>(micros) * toRate / fromRate));
}

// The account codes whose amounts are in the account's currency: cash coins and cash businesses.
std::set<std::string> CashCodes(const Config& cfg) {
    // A coin with its own withdraw section is in both lists under one code; the set keeps it once.
    std::set<std::string> codes;
    for (const auto& coin : cfg.coins)
        if (coin.cash) codes.insert(coin.sysCode);
    for (const auto& [code, b] : cfg.businesses)
        if (b.cash) codes.insert(code);
    return codes;
}

// Re-denominates everything the account holds in its currency (balances with a ledger row each, the
// prizes drawn ahead or waiting to be doubled, the daily task's claims) inside the caller's transaction.
void ConvertHoldings(Call& call, double fromRate, double toRate, const std::string& reason) {
    std::set<std::string> cash = CashCodes(call.cfg);
    // The rows are collected first and the query ends with its block, so the updates below do not
    // change the table while it is still being read.
    std::vector<std::pair<std::string, Balance>> balances;
    {
        Query q(*call.db, "SELECT code, amount, total_add FROM balances WHERE user_id = ?");
        q.Bind(call.user);
        while (q.Next())
            if (cash.count(q.Text(0))) balances.push_back({q.Text(0), {q.Int(1), q.Int(2)}});
    }
    for (const auto& [code, b] : balances) {
        // The ledger row carries the difference: 2000000 micros going from rate 1 to 1.5 become
        // 3000000, with a delta of 1000000. The lifetime total is converted too, so it stays in
        // the same currency as the amount.
        int64_t after = Convert(b.amount, fromRate, toRate);
        Query up(*call.db, "UPDATE balances SET amount = ?, total_add = ? WHERE user_id = ? AND code = ?");
        up.Bind(after).Bind(Convert(b.totalAdd, fromRate, toRate)).Bind(call.user).Bind(code).Run();
        Query log(
            *call.db,
            "INSERT INTO ledger (user_id, code, delta, after, reason, ctime) VALUES (?, ?, ?, ?, ?, ?)");
        log.Bind(call.user).Bind(code).Bind(after - b.amount).Bind(after).Bind(reason).Bind(call.now).Run();
    }
    std::vector<std::string> games;
    {
        Query q(*call.db, "SELECT game_code FROM game_state WHERE user_id = ?");
        q.Bind(call.user);
        while (q.Next()) games.push_back(q.Text(0));
    }
    for (const std::string& game : games) {
        GameState state = LoadGameState(*call.db, call.user, game);
        // Pointers let the loop change the awards inside state itself. Empty awards and those in
        // coins that are not cash stay as they are.
        for (std::optional<Award>* award : {&state.pending, &state.doublable})
            if (*award && cash.count((*award)->sysCode))
                (*award)->micros = Convert((*award)->micros, fromRate, toRate);
        SaveGameState(*call.db, call.user, game, state);
    }
    // Both lists run in step: amounts[i] belongs to claims[i]. User, game code and day together
    // pick the row to update.
    std::vector<std::pair<std::string, int64_t>> claims;  // (game code, day)
    std::vector<int64_t> amounts;
    {
        Query q(*call.db, "SELECT game_code, day, amount FROM task_claims WHERE user_id = ?");
        q.Bind(call.user);
        while (q.Next()) {
            claims.push_back({q.Text(0), q.Int(1)});
            amounts.push_back(q.Int(2));
        }
    }
    for (size_t i = 0; i < claims.size(); ++i) {
        Query up(*call.db,
                 "UPDATE task_claims SET amount = ? WHERE user_id = ? AND game_code = ? AND day = ?");
        up.Bind(Convert(amounts[i], fromRate, toRate))
            .Bind(call.user)
            .Bind(claims[i].first)
            .Bind(claims[i].second);
        up.Run();
    }
}

// A tester's control (behind the tester gate); it only ever changes the caller's own account, and the
// account keeps its value: what it holds is converted at the configured rates in the same transaction.
Reply UpdateCountry(Call& call) {
    Fields f(call.in);
    int64_t userId = f.Int("userId", 0, 1, INT64_MAX);
    std::string country = f.Text("country", 8);
    if (!f.Ok()) return f.Refusal();
    // The id has to be sent although the token already names the user; a missing one becomes 0 and
    // matches no caller.
    if (userId != call.user) return Reply::Refuse(code::kForbidden, "not your account");
    if (!call.cfg.countries.count(country))
        return Reply::Refuse(code::kInvalid, "unknown country " + country);
    WriteTx tx(call.db);
    Account account = *LoadAccount(*call.db, call.user);
    // Switching to the present country writes nothing, so repeating the call neither rounds the
    // holdings again nor adds ledger rows.
    if (account.country != country) {
        double fromRate = call.cfg.CountryOf(account.country).cashRate;
        double toRate = call.cfg.CountryOf(country).cashRate;
        ConvertHoldings(call, fromRate, toRate, "country " + account.country + " to " + country);
        Query q(*call.db, "UPDATE accounts SET country = ? WHERE id = ?");
        q.Bind(country).Bind(call.user).Run();
    }
    tx.Commit();
    return Reply::Ok(json::object());
}

}  // namespace

// The login must be open, as its caller has no token yet. The country switch is a GET, so its
// fields arrive as query parameters, which is why its userId may be decimal text.
void AddAccountRoutes(std::vector<Route>& routes) {
    std::string a = kAccount;
    routes.push_back({"POST", a + "/api/account/login", Access::kOpen, Login});
    routes.push_back({"POST", a + "/api/account/bindEmail", Access::kUser, BindEmail});
    routes.push_back({"POST", a + "/api/appsflyer/uploadTransformInfo", Access::kUser, UploadTransformInfo});
    routes.push_back({"GET", a + "/api/assist/update_country", Access::kTester, UpdateCountry});
}

}  // namespace sandbox
