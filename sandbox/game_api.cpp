// Reward feature endpoints: start, finished, doubles, and the achievement boxes.
#include "sandbox/clock.h"
#include "sandbox/game_state.h"
#include "sandbox/money.h"
#include "sandbox/signin.h"

namespace sandbox {

namespace {

const char* kCheckin = "Checkin";
const char* kAchievement = "Achievement";

// The rule is borrowed, not owned. Endpoint functions dereference it without a check because
// ReadGame and Achievement refuse a null rule before calling them.
struct Game {
    const GameRule* rule = nullptr;
    std::string code;
};

// The game code of the body, or the refusal.
bool ReadGame(Call& call, Game* game, Reply* refusal) {
    Fields f(call.in);
    game->code = f.Text("gameCode", 64);
    if (!f.Ok()) {
        *refusal = f.Refusal();
        return false;
    }
    game->rule = call.cfg.Game(game->code);
    if (!game->rule) {
        *refusal = Reply::Refuse(code::kUnknownGame, "unknown gameCode " + game->code);
        return false;
    }
    return true;
}

// The feature-specific "config" of a start or finished reply.
json GameConfig(const Config& cfg, const Account& account, const Game& game, const GameState& state) {
    const std::string& c = game.code;
    if (c == "LuckyWheel" || c == "Slot") {
        json awards = json::array();
        for (const auto& p : game.rule->prizes)
            awards.push_back(AwardJson(cfg, Resolve(cfg, p, account.country)));
        return {{"awards", awards}};
    }
    // The scratch card shows the prize already waiting, which is the one Finish will pay; with
    // none waiting the config is JSON null.
    if (c == "LuckyScratch") return state.pending ? AwardJson(cfg, *state.pending) : json();
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (c.rfind("Openbox__", 0) == 0) return {{"firstTimes", game.rule->firstTimes}};
    if (c == kAchievement) return {{"scores", cfg.achievementScores}};
    return json::object();
}

// The sysCode whose account a reply shows: the prize's, else the gold coin's.
std::string ShownCoin(const Config& cfg, const GameState& state) {
    // Index 1 is used without a check, so the configuration must list at least two coins.
    return state.pending ? state.pending->sysCode : cfg.coins[1].sysCode;
}

// Draws the next prize when none is waiting; writes only in that case.
GameState EnsurePending(Call& call, const Account& account, const Game& game) {
    GameState state = LoadGameState(*call.db, call.user, game.code);
    // This first look needs no write lock. A game without prizes comes back with nothing pending,
    // so callers cannot count on a prize being there.
    if (state.pending || game.rule->prizes.empty()) return state;
    WriteTx tx(call.db);
    // The state is read again under the write lock, because another request may have drawn a prize
    // since the first look. Without this, the second draw would replace a prize the user may
    // already have been shown.
    state = LoadGameState(*call.db, call.user, game.code);
    if (!state.pending) {
        state.pending = Resolve(call.cfg, Draw(game.rule->prizes), account.country);
        SaveGameState(*call.db, call.user, game.code, state);
    }
    tx.Commit();
    return state;
}

// Runs inside the read transaction that Start opened, so its queries share one snapshot and it
// must not write.
Reply SignInStart(Call& call, const Account& account, const Game& game) {
    SignInDay day = SignInToday(*call.db, call.user, DayOf(call.now));
    json data = {{"award", nullptr},
                 {"userCoin", UserCoinJson(call, account, call.cfg.coins[1].sysCode)},
                 {"ads", AdsJson(*game.rule, day.checkedToday, 0)},
                 {"config", SignInConfigJson(call.cfg, account, day)}};
    return Reply::Ok(std::move(data));
}

// Pays the sign-in prize of the day. The check, the booking and the sign-in record share one write
// transaction, so two simultaneous requests cannot both find the day unsigned and both pay. The
// refusals return before Commit, which makes the WriteTx destructor roll back.
Reply SignInFinish(Call& call, const Account& account, const Game& game) {
    const Config& cfg = call.cfg;
    int64_t today = DayOf(call.now);
    WriteTx tx(call.db);
    SignInDay day = SignInToday(*call.db, call.user, today);
    if (day.checkedToday) return Reply::Refuse(code::kSignedToday, "already signed in today");
    if (day.currentDay >= static_cast<int>(cfg.signInAwards.size()))
        return Reply::Refuse(code::kDailyLimit, "no sign-in prize for this day");
    // currentDay is a zero-based index: with seven awards, 0 to 6 pay and 7 has already been
    // refused above.
    Award award = Resolve(cfg, cfg.signInAwards[static_cast<size_t>(day.currentDay)], account.country);
    Book(*call.db, call.user, award.sysCode, award.micros, "game:Checkin", call.now);
    SaveSignIn(*call.db, call.user, today, day.currentDay);
    AddPlay(*call.db, call.user, game.code, today, 1, game.rule->video);
    GameState state = LoadGameState(*call.db, call.user, game.code);
    state.doublable = award.doubles == 1 ? std::optional<Award>(award) : std::nullopt;
    state.lastPaid = call.now;
    state.lifetime += 1;
    SaveGameState(*call.db, call.user, game.code, state);
    tx.Commit();
    // day was read before the sign-in was saved, so it is corrected by hand for the reply;
    // currentDay keeps the value that was just paid.
    day.checkedToday = 1;
    return Reply::Ok({{"award", AwardJson(cfg, award)},
                      {"userCoin", UserCoinJson(call, account, award.sysCode)},
                      {"ads", AdsJson(*game.rule, 1, 0)},
                      {"config", SignInConfigJson(cfg, account, day)}});
}

// How many plays the ads record reports: today's for games, every claim ever for the achievement boxes.
int64_t CurrentLevel(Call& call, const Game& game, const GameState& state) {
    if (game.code == kAchievement) return state.lifetime;
    return PlaysOn(*call.db, call.user, game.code, DayOf(call.now));
}

// The feature config as JSON text; the wheel's and the slot machine's prize lists come ready-made.
std::string ConfigText(const Config& cfg, const Account& account, const Game& game, const GameState& state) {
    // Keys look like "Slot/" followed by the country, as PreparePrizeLists builds them. A miss is
    // normal for other games and falls back to building the config from the current state.
    auto it = cfg.prizeListJson.find(game.code + "/" + account.country);
    if (it != cfg.prizeListJson.end()) return it->second;
    return GameConfig(cfg, account, game, state).dump();
}

// The hot path of every feature: one read snapshot, and a write only when no prize is waiting yet.
Reply Start(Call& call, const Game& game) {
    ReadTx read(call.db);
    Account account = *LoadAccount(*call.db, call.user);
    if (game.code == kCheckin) return SignInStart(call, account, game);
    GameState state = LoadGameState(*call.db, call.user, game.code);
    if (!state.pending && !game.rule->prizes.empty()) {
        // The read transaction must end first. With it still open, the WriteTx in EnsurePending
        // would see autocommit off, take itself for nested and set a savepoint without holding the
        // write mutex. Inside an outer transaction End does nothing, and the savepoint is then the
        // intended path.
        read.End();
        state = EnsurePending(call, account, game);
    }
    // The reply is assembled as text so that the ready-made prize list can be inserted without
    // being parsed and dumped again. Each piece appended must therefore be complete JSON.
    std::string out = "{\"award\":null,\"userCoin\":";
    out += UserCoinJson(call, account, ShownCoin(call.cfg, state)).dump();
    out += ",\"ads\":";
    out += AdsJson(*game.rule, CurrentLevel(call, game, state), CountdownLeft(*game.rule, state, call.now))
               .dump();
    out += ",\"config\":";
    out += ConfigText(call.cfg, account, game, state);
    out += '}';
    return Reply::Raw(std::move(out));
}

// Pays one play: at most levelMax a day, never while the countdown runs, the waiting prize first.
Reply Finish(Call& call, const Game& game) {
    const Config& cfg = call.cfg;
    Account account = *LoadAccount(*call.db, call.user);
    if (game.code == kCheckin) return SignInFinish(call, account, game);
    if (game.rule->prizes.empty()) return Reply::Refuse(code::kUnknownGame, game.code + " pays no prizes");
    int64_t today = DayOf(call.now);
    WriteTx tx(call.db);
    // The count is read after the write lock is taken, so parallel requests cannot both see the
    // last free play and exceed levelMax.
    int64_t used = PlaysOn(*call.db, call.user, game.code, today);
    if (used >= game.rule->levelMax) return Reply::Refuse(code::kDailyLimit, "levelMax reached for today");
    GameState state = LoadGameState(*call.db, call.user, game.code);
    if (CountdownLeft(*game.rule, state, call.now) > 0)
        return Reply::Refuse(code::kCountdown, "countdown running");
    // Normally Start has drawn the prize already; a finish without an earlier start draws one on
    // the spot.
    Award award = state.pending ? *state.pending : Resolve(cfg, Draw(game.rule->prizes), account.country);
    Book(*call.db, call.user, award.sysCode, award.micros, "game:" + game.code, call.now);
    AddPlay(*call.db, call.user, game.code, today, 1, game.rule->video);
    // The following prize is drawn in the same transaction, so the next Start finds it waiting and
    // stays read-only.
    state.pending = Resolve(cfg, Draw(game.rule->prizes), account.country);
    // This overwrites the old value even when the new prize cannot be doubled, which is what ends
    // the chance to double the previous one.
    state.doublable = award.doubles == 1 && award.micros > 0 ? std::optional<Award>(award) : std::nullopt;
    state.lastPaid = call.now;
    state.lifetime += 1;
    SaveGameState(*call.db, call.user, game.code, state);
    tx.Commit();
    json data = {{"award", AwardJson(cfg, award)},
                 {"userCoin", UserCoinJson(call, account, award.sysCode)},
                 {"ads", AdsJson(*game.rule, game.code == kAchievement ? state.lifetime : used + 1,
                                 CountdownLeft(*game.rule, state, call.now))},
                 {"config", GameConfig(cfg, account, game, state)}};
    return Reply::Ok(std::move(data));
}

// Pays the last prize of a game code once more; a prize can be doubled once, and only until the next play.
Reply Double(Call& call, const Game& game) {
    Account account = *LoadAccount(*call.db, call.user);
    WriteTx tx(call.db);
    GameState state = LoadGameState(*call.db, call.user, game.code);
    if (!state.doublable) return Reply::Refuse(code::kNoDouble, "202104");
    Award award = *state.doublable;
    Book(*call.db, call.user, award.sysCode, award.micros, "double:" + game.code, call.now);
    AddPlay(*call.db, call.user, game.code, DayOf(call.now), 0, 1);
    // Clearing the prize in the transaction that books it is what limits doubling to once: a
    // repeated request loads no doublable prize and is refused.
    state.doublable.reset();
    SaveGameState(*call.db, call.user, game.code, state);
    tx.Commit();
    // Changes only the local copy, so the reply no longer offers the prize for doubling.
    award.doubles = 0;
    return Reply::Ok(
        {{"award", AwardJson(call.cfg, award)}, {"userCoin", UserCoinJson(call, account, award.sysCode)}});
}

// Turns an endpoint function into a route handler that takes the game code from the body and
// answers with the refusal itself when the code is bad or unknown.
Handler WithGame(Reply (*fn)(Call&, const Game&)) {
    return [fn](Call& call) {
        Game game;
        Reply refusal;
        if (!ReadGame(call, &game, &refusal)) return refusal;
        return fn(call, game);
    };
}

// Like WithGame, but the game code is fixed, so a gameCode in the body is not read.
Handler Achievement(Reply (*fn)(Call&, const Game&)) {
    return [fn](Call& call) {
        Game game{call.cfg.Game(kAchievement), kAchievement};
        if (!game.rule) return Reply::Refuse(code::kUnknownGame, "achievements are not configured");
        return fn(call, game);
    };
}

}  // namespace

// Fills the cache that ConfigText reads. An empty GameState and an account with only its country
// set are enough, because for these two games GameConfig uses nothing else of them. Later changes
// to prizes or countries do not reach the stored text until this runs again.
void PreparePrizeLists(Config& cfg) {
    Account account;
    for (const char* code : {"LuckyWheel", "Slot"}) {
        const GameRule* rule = cfg.Game(code);
        if (!rule) continue;
        for (const auto& [country, c] : cfg.countries) {
            account.country = country;
            cfg.prizeListJson[std::string(code) + "/" + country] =
                GameConfig(cfg, account, Game{rule, code}, GameState{}).dump();
        }
    }
}

// Both start routes share Start and both finished routes share Finish; only the wrapper that picks
// the game code differs.
void AddGameRoutes(std::vector<Route>& routes) {
    std::string g = kGame;
    routes.push_back({"POST", g + "/api/game/start", Access::kUser, WithGame(Start)});
    routes.push_back({"POST", g + "/api/game/finished", Access::kPaying, WithGame(Finish)});
    routes.push_back({"POST", g + "/api/game/doubles", Access::kPaying, WithGame(Double)});
    routes.push_back({"POST", g + "/api/game/achievement/start", Access::kUser, Achievement(Start)});
    routes.push_back({"POST", g + "/api/game/achievement/finished", Access::kPaying, Achievement(Finish)});
}

}  // namespace sandbox
