/*
 * Reads the JSON config, lays an optional patch over it, fills a Config section by section and
 * checks it before handing it over. Most settings fall back to a default when absent, while a few
 * required ones throw, and LoadConfig turns every JSON exception into an error text. Check then
 * looks for values that are well-formed but would break the rules of the game or the server. The
 * lookups at the end of Config serve the handlers and rely on what Check has established, above
 * all that the default country exists.
 */
#include "sandbox/config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace sandbox {

using nlohmann::json;

namespace {

// A missing key and an explicit null both give the fallback, and so does a j that is no object. A
// value of the wrong type, such as text for a number, throws and makes the load fail.
template <typename T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<T>();
}

Prize ReadPrize(const json& j, const std::string& rule) {
    Prize p;
    // Ids may be written as text or as a number; 7 and "7" both become the text 7.
    p.id = j.contains("id") ? (j["id"].is_string() ? j["id"].get<std::string>() : j["id"].dump()) : "";
    p.sysCode = Get<std::string>(j, "sysCode", "");
    p.amount = Get<double>(j, "amount", 0);
    // Prizes without a weight count 1 each, so a list that names no weights is evenly weighted.
    p.weight = Get<int>(j, "weight", 1);
    p.doubles = Get<int>(j, "doubles", 0);
    p.coinCode = Get<std::string>(j, "coinCode", "reward");
    // rule is the name used when the prize has none of its own: the game code for game prizes, a
    // fixed word for the others.
    p.coinRuleName = Get<std::string>(j, "coinRuleName", rule);
    return p;
}

std::vector<Task> ReadTasks(const json& list) {
    std::vector<Task> out;
    for (const auto& t : list) {
        Task task{Get<std::string>(t, "gameCode", ""),
                  Get<std::string>(t, "title", ""),
                  Get<int>(t, "levels", 1),
                  Get<double>(t, "amount", 0),
                  {}};
        // Titles per country are optional, and entries that are not text are skipped without an
        // error.
        const json titles = t.value("titles", json::object());
        if (titles.is_object())
            for (const auto& [country, title] : titles.items())
                if (title.is_string()) task.titles[country] = title.get<std::string>();
        out.push_back(std::move(task));
    }
    return out;
}

std::vector<SamplePlayer> ReadSamples(const json& list) {
    std::vector<SamplePlayer> out;
    // userId is required: at() throws when it is missing, which fails the whole load.
    for (const auto& t : list) out.push_back({t.at("userId").get<std::string>(), Get<int64_t>(t, "ads", 0)});
    return out;
}

Business ReadBusiness(const std::string& code, const json& j) {
    Business b;
    b.code = code;
    // Each tier must have an id, but its amount may be left out and is then 0, an open amount.
    for (const auto& t : j.value("tiers", json::array()))
        b.tiers.push_back({t.at("id").get<int>(), t.value("amount", 0.0)});
    b.reuse = Get<std::string>(j, "reuse", "none");
    b.dailyLimit = Get<int>(j, "dailyLimit", 0);
    b.totalLimit = Get<int>(j, "totalLimit", 0);
    b.minAmount = Get<double>(j, "minAmount", 0);
    // This default and the section's own value count only for businesses listed under withdraw;
    // for a coin the caller overwrites the flag.
    b.cash = Get<bool>(j, "cash", true);
    b.withdrawType = Get<std::string>(j, "withdrawType", "");
    b.withdrawTypeIcon = Get<std::string>(j, "withdrawTypeIcon", "");
    return b;
}

// Rules a file can break in ways the JSON reader cannot see.
std::string Check(const Config& c) {
    // Returns the first problem found, or an empty text when the config is usable. The order
    // matters only for which message appears.
    if (c.coins.size() < 2) return "coins: the silver coin and the gold coin are both needed";
    // CountryOf falls back to this entry with at(), which would throw in the middle of a request
    // if it were missing.
    if (c.countries.find(c.defaultCountry) == c.countries.end()) return "defaultCountry is not in countries";
    if (c.threads < 1 || c.threads > 256) return "server.threads must be 1..256";
    if (c.maxBodyBytes < 256) return "server.maxBodyBytes must be at least 256";
    if (c.maxConnectionsPerSource < 1 || c.maxConnections < 1)
        return "server.maxConnectionsPerSource and server.maxConnections must be at least 1";
    // The code's length matters only while the controls are on, so a config with them off may
    // leave it empty.
    if (c.testers.enabled && c.testers.accessCode.size() < 4)
        return "testerControls.accessCode must have at least 4 characters when enabled";
    if (c.testers.maxFailures < 1) return "testerControls.maxFailures must be at least 1";
    if (c.withdrawChannels.empty()) return "withdraw.channels: no payout channel";
    if (c.usersPerPayee < 1) return "withdraw.usersPerPayee must be at least 1";
    if (c.inviteTarget < 1) return "invitation.inviteTarget must be at least 1";
    if (c.dailyTaskDays < 1) return "dailyTask.days must be at least 1";
    // A target of 0 is reached without playing, a negative amount books a debit as the reward, and
    // claims are kept per game code, so one code must not name two tasks.
    std::set<std::string> taskCodes;
    for (const Task& t : c.dailyTasks) {
        if (t.levels < 1 || t.amount < 0)
            return "dailyTask.tasks." + t.gameCode + ": levels must be at least 1 and amount not negative";
        if (!taskCodes.insert(t.gameCode).second)
            return "dailyTask.tasks: " + t.gameCode + " names two tasks";
    }
    for (const Task& g : c.inviteGames)
        if (g.levels < 1) return "invitation.games." + g.gameCode + ": levels must be at least 1";
    if (c.inviteAward.amount < 0) return "invitation.award: negative amount";
    if (c.adValue < 0) return "friendsPrize.adValue must not be negative";
    for (const auto& f : c.sampleFriends) {
        if (f.ads < 0) return "invitation.sampleFriends: negative ads";
        for (const auto& [code, n] : f.plays)
            if (n < 0) return "invitation.sampleFriends: negative plays of " + code;
    }
    for (const auto& [code, g] : c.games) {
        // A single prize may have weight 0, but not the whole list: 0, 3 and 1 add up to 4 and
        // pass, 0 and 0 are refused. A game without prizes is allowed.
        int total = 0;
        for (const auto& p : g.prizes) {
            // Every prize must name a configured coin, so this check needs the coins to be loaded
            // already.
            if (!c.Coin(p.sysCode)) return "games." + code + ": unknown sysCode " + p.sysCode;
            if (p.weight < 0 || p.amount < 0) return "games." + code + ": negative weight or amount";
            total += p.weight;
        }
        if (!g.prizes.empty() && total <= 0) return "games." + code + ": prize weights add up to 0";
    }
    for (const SamplePlayer& p : c.samplePlayers)
        if (p.userId.empty() || p.ads < 0)
            return "friendsPrize.samplePlayers: each needs a userId and ads >= 0";
    for (const auto& p : c.signInAwards)
        if (!c.Coin(p.sysCode)) return "signIn: unknown sysCode " + p.sysCode;
    for (const auto& [code, b] : c.businesses) {
        // reuse is kept as text, so a misspelt word is caught here and not at the first
        // withdrawal.
        if (b.reuse != "none" && b.reuse != "once" && b.reuse != "daily" && b.reuse != "period")
            return "withdraw." + code + ".reuse must be none, once, daily or period";
        if (b.tiers.empty()) return "withdraw." + code + ": no tiers";
        // A daily task tier opens when the period's total reaches its amount and pays that amount; an open
        // amount (0) would be offered from the start and pay out what the other tiers booked.
        if (code == "daily_task")
            for (const Tier& t : b.tiers)
                if (!(t.amount > 0))
                    return "withdraw.daily_task: tier " + std::to_string(t.id) + " needs an amount above 0";
    }
    return "";
}

}  // namespace

// The pointer leads into the coins list and holds only as long as that list is not changed. If two
// coins share a sysCode, the first one is found.
const CoinType* Config::Coin(const std::string& sysCode) const {
    for (const auto& c : coins)
        if (c.sysCode == sysCode) return &c;
    return nullptr;
}

// Never fails on an unknown code, for example of an account made before its country was taken out
// of the config; it then answers with the default country.
const Country& Config::CountryOf(const std::string& code) const {
    auto it = countries.find(code);
    return it != countries.end() ? it->second : countries.at(defaultCountry);
}

// An unknown code gives nullptr, so the caller has to test the result before using it.
const GameRule* Config::Game(const std::string& code) const {
    auto it = games.find(code);
    return it != games.end() ? &it->second : nullptr;
}

const Business* Config::FindBusiness(const std::string& code) const {
    auto it = businesses.find(code);
    return it != businesses.end() ? &it->second : nullptr;
}

// Everything is read into a local Config that is moved to out only after Check has passed. On
// failure out keeps its old content, error says why, and the result is false.
bool LoadConfig(const std::string& path, const std::string& patch, Config* out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "config: cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        json j = json::parse(text.str());
        // The patch is a JSON merge patch: {"server":{"threads":2}} changes that one setting, a
        // null removes a key so its default applies again, and an array replaces the old one as a
        // whole.
        if (!patch.empty()) j.merge_patch(json::parse(patch));
        // A fresh Config already holds the defaults, which is why many reads below pass the field
        // itself as the fallback.
        Config c;
        const json server = j.value("server", json::object());
        c.threads = Get<int>(server, "threads", c.threads);
        c.queueLimit = Get<int>(server, "queueLimit", c.queueLimit);
        c.maxBodyBytes = Get<size_t>(server, "maxBodyBytes", c.maxBodyBytes);
        c.readTimeoutSeconds = Get<int>(server, "readTimeoutSeconds", c.readTimeoutSeconds);
        c.writeTimeoutSeconds = Get<int>(server, "writeTimeoutSeconds", c.writeTimeoutSeconds);
        c.keepAliveSeconds = Get<int>(server, "keepAliveSeconds", c.keepAliveSeconds);
        c.keepAliveMaxCount = Get<int>(server, "keepAliveMaxCount", c.keepAliveMaxCount);
        c.maxConnectionsPerSource = Get<int>(server, "maxConnectionsPerSource", c.maxConnectionsPerSource);
        c.maxConnections = Get<int>(server, "maxConnections", c.maxConnections);

        const json account = j.value("account", json::object());
        c.tokenTtlHours = Get<int>(account, "tokenTtlHours", c.tokenTtlHours);
        const json testers = j.value("testerControls", json::object());
        // Tester controls stay off unless the file or the patch switches them on.
        c.testers.enabled = Get<bool>(testers, "enabled", false);
        c.testers.accessCode = Get<std::string>(testers, "accessCode", "");
        c.testers.maxFailures = Get<int>(testers, "maxFailures", c.testers.maxFailures);
        c.testers.lockoutSeconds = Get<int>(testers, "lockoutSeconds", c.testers.lockoutSeconds);
        c.defaultCountry = Get<std::string>(account, "defaultCountry", c.defaultCountry);
        c.mstatus = Get<bool>(account, "mstatus", false);
        c.withdrawStatus = Get<bool>(account, "withdrawStatus", true);
        const json scenes = account.value("gameScenesMap", json::object());
        for (const auto& [k, v] : scenes.items()) c.gameScenesMap[k] = v.get<int>();
        const json countries = j.value("countries", json::object());
        // Each country must give its currency and symbol; a missing cashRate means 1, so amounts
        // are taken over unscaled.
        for (const auto& [k, v] : countries.items())
            c.countries[k] = {v.at("currency").get<std::string>(), v.at("symbol").get<std::string>(),
                              v.value("cashRate", 1.0)};
        for (const auto& v : j.value("coins", json::array())) {
            CoinType coin{v.at("sysCode").get<std::string>(), Get<std::string>(v, "configName", ""),
                          Get<std::string>(v, "icon", ""),    Get<int>(v, "withdrawAble", 0),
                          Get<double>(v, "convertCoin", 1),   Get<double>(v, "initial", 0),
                          Get<bool>(v, "cash", false)};
            c.coins.push_back(coin);
            // A coin that can be withdrawn brings its own rules, stored as a business under its
            // sysCode. The cash flag is taken from the coin, whatever the section says, so that
            // both agree on whether amounts are in the account's currency.
            if (v.contains("withdraw")) {
                Business b = ReadBusiness(coin.sysCode, v["withdraw"]);
                b.cash = coin.cash;
                c.businesses[coin.sysCode] = b;
            }
        }

        const json games = j.value("games", json::object());
        for (const auto& [code, g] : games.items()) {
            GameRule r;
            r.code = code;
            r.levelMax = Get<int>(g, "levelMax", 0);
            // One level per round is the default, while the limits and counters around it start at
            // 0.
            r.levelMaxPerRound = Get<int>(g, "levelMaxPerRound", 1);
            r.video = Get<int>(g, "video", 0);
            r.interstitial = Get<int>(g, "interstitial", 0);
            r.lockInterval = Get<int>(g, "lockInterval", 0);
            r.firstTimes = Get<int>(g, "firstTimes", 0);
            r.countdown = Get<int>(g, "countdown", 0);
            for (const auto& p : g.value("prizes", json::array())) r.prizes.push_back(ReadPrize(p, code));
            c.games[code] = r;
        }
        const json sign = j.value("signIn", json::object());
        for (const auto& p : sign.value("awards", json::array()))
            c.signInAwards.push_back(ReadPrize(p, "Checkin"));
        // The default scores apply when either the section or its list is missing.
        c.achievementScores =
            j.value("achievement", json::object()).value("scores", std::vector<int>{25, 50, 75, 100});

        const json withdraw = j.value("withdraw", json::object());
        c.bindLimit = Get<int>(withdraw, "bindLimit", c.bindLimit);
        c.payoutDelaySeconds = Get<int>(withdraw, "payoutDelaySeconds", 0);
        // Only a missing or null list gets the default channels. An empty list stays empty, and
        // Check refuses it.
        c.withdrawChannels =
            Get<std::vector<std::string>>(withdraw, "channels", {"PayPal", "OVO", "DANA", "CreditCard"});
        c.usersPerPayee = Get<int>(withdraw, "usersPerPayee", c.usersPerPayee);
        c.cardExpiryYears = Get<int>(withdraw, "cardExpiryYears", c.cardExpiryYears);
        const json businesses = withdraw.value("businesses", json::object());
        // Read after the coins, so an entry here with a coin's sysCode replaces the rules that
        // came from that coin.
        for (const auto& [code, b] : businesses.items()) c.businesses[code] = ReadBusiness(code, b);

        const json invite = j.value("invitation", json::object());
        c.inviteTarget = Get<int>(invite, "inviteTarget", c.inviteTarget);
        // Without an award section the prize is read from an empty object and ends up with amount
        // 0 and no coin.
        c.inviteAward = ReadPrize(invite.value("award", json::object()), "invitation");
        c.inviteGames = ReadTasks(invite.value("games", json::array()));
        for (const auto& f : invite.value("sampleFriends", json::array())) {
            SampleFriend sample;
            // items() of a temporary would dangle: keep the object alive for the loop.
            const json plays = f.value("plays", json::object());
            for (const auto& [code, n] : plays.items()) sample.plays[code] = n.get<int64_t>();
            sample.ads = Get<int64_t>(f, "ads", 0);
            c.sampleFriends.push_back(std::move(sample));
        }
        const json daily = j.value("dailyTask", json::object());
        c.dailyTaskDays = Get<int>(daily, "days", c.dailyTaskDays);
        c.dailyTasks = ReadTasks(daily.value("tasks", json::array()));
        const json friends = j.value("friendsPrize", json::object());
        c.adValue = Get<double>(friends, "adValue", c.adValue);
        c.friendsMinWithdraw = Get<double>(friends, "minWithdrawAmount", c.friendsMinWithdraw);
        // The single task is wrapped in a list so that ReadTasks can read it. One entry in gives
        // one entry out, so front() is valid even when playTask is missing.
        auto play = ReadTasks(json::array({friends.value("playTask", json::object())}));
        c.friendsPlayTask = play.front();
        c.samplePlayers = ReadSamples(friends.value("samplePlayers", json::array()));
        const json novice = j.value("newUserEnvelope", json::object());
        c.noviceCash = Get<double>(novice, "cash", c.noviceCash);
        c.noviceVideo = Get<int>(novice, "video", c.noviceVideo);
        c.noviceDays = Get<int>(novice, "newUserDays", c.noviceDays);
        // Kept as serialised text, without looking at its fields; a missing section becomes {}.
        c.rateJson = j.value("rate", json::object()).dump();

        std::string problem = Check(c);
        if (!problem.empty()) {
            *error = "config " + path + ": " + problem;
            return false;
        }
        *out = std::move(c);
        return true;
    } catch (const json::exception& e) {
        *error = "config " + path + ": " + e.what();
        return false;
    }
}

}  // namespace sandbox
