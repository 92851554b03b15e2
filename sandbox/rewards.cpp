/*
 * Turns prizes from the config into awards and JSON records, and keeps the play counts. Resolve
 * takes a prize, such as one picked by Draw, and fixes its amount in micros for a country; the
 * resulting Award can be kept as text with Store and Load or shown with AwardJson. Balances are
 * read through money.h, and play counts are rows of the plays table, one per user, game code and
 * day.
 */
#include "sandbox/rewards.h"

#include <cstdio>
#include <random>

#include "sandbox/money.h"

namespace sandbox {

std::string Award::Store() const {
    return json{
        {"id", id},         {"sysCode", sysCode}, {"coinCode", coinCode}, {"coinRuleName", coinRuleName},
        {"micros", micros}, {"doubles", doubles}}
        .dump();
}

std::optional<Award> Award::Load(const std::string& stored) {
    if (stored.empty()) return std::nullopt;
    // With exceptions off, bad text parses to a discarded value, which is not an object, so it
    // ends as nothing here. Missing fields take the defaults below, but a field of the wrong type
    // still throws.
    json j = json::parse(stored, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return Award{j.value("id", ""),           j.value("sysCode", ""),        j.value("coinCode", ""),
                 j.value("coinRuleName", ""), j.value("micros", int64_t{0}), j.value("doubles", 0)};
}

Award Resolve(const Config& cfg, const Prize& prize, const std::string& country) {
    const CoinType* coin = cfg.Coin(prize.sysCode);
    // Only cash coins are converted: 0.5 at a cashRate of 100 becomes 50 units, stored as 50000000
    // micros.
    double rate = coin && coin->cash ? cfg.CountryOf(country).cashRate : 1.0;
    return {prize.id,     prize.sysCode, prize.coinCode, prize.coinRuleName, ToMicros(prize.amount * rate),
            prize.doubles};
}

const Prize& Draw(const std::vector<Prize>& table) {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    int total = 0;
    for (const auto& p : table) total += p.weight;
    // Weights 1 and 3 give picks 0 to 3: 0 takes the first prize, while 1 to 3 become 0 to 2 after
    // the subtraction and take the second. The total must be at least 1 for the range to be valid.
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
    for (const auto& p : table) {
        if (pick < p.weight) return p;
        pick -= p.weight;
    }
    return table.back();
}

json AwardJson(const Config& cfg, const Award& award) {
    const CoinType* coin = cfg.Coin(award.sysCode);
    return {{"id", award.id},
            {"sysCode", award.sysCode},
            {"sysName", coin ? coin->configName : ""},
            {"sysIcon", coin ? coin->icon : ""},
            {"coinCode", award.coinCode},
            {"coinRuleName", award.coinRuleName},
            {"amount", FromMicros(award.micros)},
            {"doubles", award.doubles}};
}

json UserCoinJson(Call& call, const Account& account, const std::string& sysCode) {
    Balance b = ReadBalance(*call.db, account.id, sysCode);
    return {{"sysCode", sysCode},
            {"prdId", account.prdId},
            {"deviceId", account.deviceId},
            {"coin", FromMicros(b.amount)},
            {"totalAdd", FromMicros(b.totalAdd)}};
}

json AdsJson(const GameRule& rule, int64_t currentLevel, int64_t countdownLeft) {
    return {{"levelMax", rule.levelMax},         {"levelMaxPerRound", rule.levelMaxPerRound},
            {"currentLevel", currentLevel},      {"video", rule.video},
            {"interstitial", rule.interstitial}, {"countdown", countdownLeft},
            {"lockInterval", rule.lockInterval}};
}

int64_t PlaysOn(Connection& conn, int64_t user, const std::string& gameCode, int64_t day) {
    Query q(conn, "SELECT count FROM plays WHERE user_id = ? AND game_code = ? AND day = ?");
    q.Bind(user).Bind(gameCode).Bind(day);
    return q.Next() ? q.Int(0) : 0;
}

void AddPlay(Connection& conn, int64_t user, const std::string& gameCode, int64_t day, int plays, int ads) {
    // Adds to the day's row in a single statement, so the caller need not read the count first.
    Query q(conn,
            "INSERT INTO plays (user_id, game_code, day, count, ads) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (user_id, game_code, day) DO UPDATE SET count = count + excluded.count, ads = ads + "
            "excluded.ads");
    q.Bind(user).Bind(gameCode).Bind(day).Bind(plays).Bind(ads).Run();
}

std::string DisplayAmount(const Config& cfg, const std::string& sysCode, const std::string& country,
                          int64_t micros) {
    const CoinType* coin = cfg.Coin(sysCode);
    char buf[64];
    if (!coin || !coin->cash) {
        // Whole units only, cut toward zero: 1999999 micros shows as 1.
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(micros / 1000000));
        return buf;
    }
    const Country& c = cfg.CountryOf(country);
    std::snprintf(buf, sizeof buf, c.cashRate >= 100 ? "%.0f" : "%.2f", FromMicros(micros));
    return c.symbol + buf;
}

}  // namespace sandbox
