// Account endpoints: the sandbox's own login, e-mail binding, attribution upload and the country switch.
#include <algorithm>
#include <regex>

#include "sandbox/clock.h"
#include "sandbox/money.h"
#include "sandbox/rewards.h"

namespace sandbox {

namespace {

bool ValidDeviceId(const std::string& id) {
    for (char ch : id) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '-' || ch == '_' || ch == '.' || ch == ':';
        if (!ok) return false;
    }
    return !id.empty();
}

// Compares without an early exit, so the time taken says nothing about the secret.
bool SameSecret(const std::string& given, const std::string& secret) {
    if (secret.empty()) return false;
    unsigned char diff = given.size() == secret.size() ? 0 : 1;
    size_t n = std::min(given.size(), secret.size());
    for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
    return diff == 0;
}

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
    json scenes = json::object();
    for (const auto& [k, v] : cfg.gameScenesMap) scenes[k] = v;
    return {{"mstatus", cfg.mstatus}, {"withdrawStatus", cfg.withdrawStatus}, {"gameScenesMap", scenes}};
}

// Creates the account of a new device with its opening balances.
Account CreateAccount(Call& call, const std::string& deviceId, const std::string& prdId,
                      const std::string& channel, const std::string& country) {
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
    Account a = *FindByDevice(*call.db, deviceId);
    for (const auto& coin : call.cfg.coins) {
        double rate = coin.cash ? call.cfg.CountryOf(country).cashRate : 1.0;
        Book(*call.db, a.id, coin.sysCode, ToMicros(coin.initial * rate), "opening balance", call.now);
    }
    return a;
}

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
    if (country.empty()) country = call.cfg.defaultCountry;

    std::string token = NewToken();
    WriteTx tx(call.db);
    auto found = FindByDevice(*call.db, deviceId);
    bool newUser = !found;
    Account account = found ? *found : CreateAccount(call, deviceId, prdId, channel, country);
    Query session(*call.db, "INSERT INTO sessions (token_hash, user_id, created) VALUES (?, ?, ?)");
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
    json info = it->is_string() ? json::parse(it->get<std::string>(), nullptr, false) : *it;
    if (!info.is_object()) return Reply::Refuse(code::kInvalid, "conversionInfo is not a JSON object");
    std::string inviteCode =
        info.value("inviteCode", json("")).is_string() ? info.value("inviteCode", "") : "";
    WriteTx tx(call.db);
    Query store(*call.db, "UPDATE accounts SET conversion = ? WHERE id = ?");
    store.Bind(info.dump(-1, ' ', false, json::error_handler_t::replace)).Bind(call.user).Run();
    int64_t inviter = 0;
    if (!inviteCode.empty() && inviteCode.size() <= 16) {
        Query find(*call.db, "SELECT id FROM accounts WHERE invite_code = ? AND id != ?");
        find.Bind(inviteCode).Bind(call.user);
        if (find.Next()) inviter = find.Int(0);
    }
    bool bound = false;
    if (inviter) {
        Query bind(*call.db, "UPDATE accounts SET invited_by = ? WHERE id = ? AND invited_by IS NULL");
        bound = bind.Bind(inviter).Bind(call.user).Run() > 0;
    }
    tx.Commit();
    return Reply::Ok({{"invited", bound}});
}

// A tester's switch behind the assist access code; it only ever changes the caller's own account.
Reply UpdateCountry(Call& call) {
    Fields f(call.in);
    std::string pw = f.Text("pw", 64);
    int64_t userId = f.Int("userId", 0, 1, INT64_MAX);
    std::string country = f.Text("country", 8);
    if (!f.Ok()) return f.Refusal();
    if (!SameSecret(pw, call.cfg.assistPassword))
        return Reply::Refuse(code::kForbidden, "wrong assist access code");
    if (userId != call.user) return Reply::Refuse(code::kForbidden, "not your account");
    if (!call.cfg.countries.count(country))
        return Reply::Refuse(code::kInvalid, "unknown country " + country);
    WriteTx tx(call.db);
    Query q(*call.db, "UPDATE accounts SET country = ? WHERE id = ?");
    q.Bind(country).Bind(call.user).Run();
    tx.Commit();
    return Reply::Ok(json::object());
}

}  // namespace

void AddAccountRoutes(std::vector<Route>& routes) {
    std::string a = kAccount;
    routes.push_back({"POST", a + "/api/account/login", false, Login});
    routes.push_back({"POST", a + "/api/account/bindEmail", true, BindEmail});
    routes.push_back({"POST", a + "/api/appsflyer/uploadTransformInfo", true, UploadTransformInfo});
    routes.push_back({"GET", a + "/api/assist/update_country", true, UpdateCountry});
}

}  // namespace sandbox
