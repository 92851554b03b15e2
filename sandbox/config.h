// The sandbox's rules, read from one JSON file (resources/sandbox/default_config.json by default).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sandbox {

// One entry of a weighted prize table.
struct Prize {
    std::string id;
    std::string sysCode;
    double amount = 0;  // in the coin's unit; cash coins are scaled by the country's cashRate
    int weight = 1;
    int doubles = 0;  // 1 = may be doubled once by an advertisement
    std::string coinCode = "reward";
    std::string coinRuleName;
};

// Daily limits, advertisement settings and prizes of one game code.
struct GameRule {
    std::string code;
    int levelMax = 0;
    int levelMaxPerRound = 1;
    int video = 0;
    int interstitial = 0;
    int lockInterval = 0;
    int firstTimes = 0;
    int countdown = 0;  // seconds after a payout before the next play may pay
    std::vector<Prize> prizes;
};

// One coin type; the first two are the silver coin and the gold coin (cash).
struct CoinType {
    std::string sysCode;
    std::string configName;
    std::string icon;
    int withdrawAble = 0;
    double convertCoin = 1;
    double initial = 0;
    bool cash = false;  // amounts are in US dollars, converted by the country's cashRate
};

// Currency of an account by its country code.
struct Country {
    std::string currency;
    std::string symbol;
    double cashRate = 1;
};

// One withdrawable amount; amount 0 means "any amount from minAmount up to the balance".
struct Tier {
    int id = 0;
    double amount = 0;
};

// Withdrawal rules of one business (a social feature or a withdrawable coin).
struct Business {
    std::string code;
    std::vector<Tier> tiers;
    std::string reuse = "none";  // how often one tier may be withdrawn: none, once, daily, period
    int dailyLimit = 0;          // 0 = no limit
    int totalLimit = 0;
    double minAmount = 0;
    bool cash = true;
    std::string withdrawType;
    std::string withdrawTypeIcon;
};

// A task of the daily task list, or a game a friend must play for the invite task.
struct Task {
    std::string gameCode;
    std::string title;
    int levels = 1;
    double amount = 0;
    // The title in an account country's language, by country code; others get `title`.
    std::map<std::string, std::string> titles;
    const std::string& TitleFor(const std::string& country) const {
        auto it = titles.find(country);
        return it == titles.end() ? title : it->second;
    }
};

// A friend already invited by the first player of a fresh database: lifetime plays per game code and
// the advertisements they watched yesterday.
struct SampleFriend {
    std::map<std::string, int64_t> plays;
    int64_t ads = 0;
};

// A made-up player ranked on the leaderboard among the real ones.
struct SamplePlayer {
    std::string userId;
    int64_t ads = 0;  // advertisements counted for yesterday
};

// Testers' switches (country change, and later the clock and friends controls): off unless enabled,
// behind an access code, with a lockout after repeated wrong codes.
struct TesterControls {
    bool enabled = false;
    std::string accessCode;
    int maxFailures = 5;       // wrong codes from one address or for one account before a lockout
    int lockoutSeconds = 600;  // how long a lockout lasts
};

// Everything the sandbox can be told.
struct Config {
    // Transport
    int threads = 8;
    int queueLimit = 256;
    size_t maxBodyBytes = 16384;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int keepAliveMaxCount = 100;
    int maxConnectionsPerSource = 256;
    int maxConnections = 4096;
    // Accounts
    int tokenTtlHours = 720;
    TesterControls testers;
    std::string defaultCountry = "US";
    std::map<std::string, Country> countries;
    std::vector<CoinType> coins;
    bool mstatus = false;
    bool withdrawStatus = true;
    std::map<std::string, int> gameScenesMap;
    // Games
    std::map<std::string, GameRule> games;
    std::vector<Prize> signInAwards;
    std::vector<int> achievementScores;
    // Cash-out
    int bindLimit = 2;
    std::vector<std::string> withdrawChannels;  // the withdrawType values an apply may name
    int usersPerPayee = 1;                      // accounts that may bind one e-mail or payout account
    int payoutDelaySeconds = 0;
    int cardExpiryYears = 3;
    std::map<std::string, Business> businesses;
    // Social
    int inviteTarget = 3;
    Prize inviteAward;
    std::vector<Task> inviteGames;
    // Friends the first account of a fresh database starts with (none by default).
    std::vector<SampleFriend> sampleFriends;
    int dailyTaskDays = 7;
    std::vector<Task> dailyTasks;
    double adValue = 0.001;
    double friendsMinWithdraw = 0.1;
    Task friendsPlayTask;
    // Other players ranked among the real ones, so a fresh database shows a believable leaderboard.
    std::vector<SamplePlayer> samplePlayers;
    double noviceCash = 0.5;
    int noviceVideo = 1;
    int noviceDays = 7;
    // Rate prompt, sent as it stands
    std::string rateJson = "{}";
    // Serialised prize lists of the wheel and the slot machine by "gameCode/country", made once at start.
    std::map<std::string, std::string> prizeListJson;

    const CoinType* Coin(const std::string& sysCode) const;
    const Country& CountryOf(const std::string& code) const;
    const GameRule* Game(const std::string& code) const;
    const Business* FindBusiness(const std::string& code) const;
};

// Reads the file at path, applies the JSON merge patch (may be empty) and checks the result.
bool LoadConfig(const std::string& path, const std::string& patch, Config* out, std::string* error);

}  // namespace sandbox
