// Coin service endpoints: coin types and the user's coin accounts.
#include "sandbox/money.h"
#include "sandbox/rewards.h"

namespace sandbox {

namespace {

json CoinConfigJson(const CoinType& c) {
    return {{"configName", c.configName},
            {"icon", c.icon},
            {"sysCode", c.sysCode},
            {"withdrawAble", c.withdrawAble},
            {"convertCoin", c.convertCoin}};
}

// The sysCode of the body and its coin type, or the refusal.
const CoinType* ReadCoin(Call& call, Reply* refusal) {
    Fields f(call.in);
    std::string sysCode = f.Text("sysCode", 64);
    // The caller sees nullptr and returns the refusal as it is; when a coin is found, refusal
    // stays untouched.
    if (!f.Ok()) {
        *refusal = f.Refusal();
        return nullptr;
    }
    const CoinType* coin = call.cfg.Coin(sysCode);
    if (!coin) *refusal = Reply::Refuse(code::kInvalid, "unknown sysCode " + sysCode);
    return coin;
}

// coin and totalAdd are plain numbers converted from micros, while balance is the amount prepared
// for display, which is why the account's country has to be loaded.
Reply UserCoinInfo(Call& call) {
    Reply refusal;
    const CoinType* coin = ReadCoin(call, &refusal);
    if (!coin) return refusal;
    Account account = *LoadAccount(*call.db, call.user);
    Balance b = ReadBalance(*call.db, call.user, coin->sysCode);
    json model = {{"coin", FromMicros(b.amount)},
                  {"sysCode", coin->sysCode},
                  {"totalAdd", FromMicros(b.totalAdd)},
                  {"convertCoin", coin->convertCoin},
                  {"balance", DisplayAmount(call.cfg, coin->sysCode, account.country, b.amount)}};
    return Reply::Ok({{"userCoin", model}});
}

Reply CoinConfigList(Call& call) {
    json list = json::array();
    // The list keeps the order of the config file.
    for (const auto& c : call.cfg.coins) list.push_back(CoinConfigJson(c));
    return Reply::Ok({{"configList", list}});
}

Reply CoinConfig(Call& call) {
    Reply refusal;
    const CoinType* coin = ReadCoin(call, &refusal);
    if (!coin) return refusal;
    return Reply::Ok({{"coinConfig", CoinConfigJson(*coin)}});
}

// The account of one coin with what one kind of booking (coinCode) brought in.
Reply GenerateCoin(Call& call) {
    Reply refusal;
    const CoinType* coin = ReadCoin(call, &refusal);
    if (!coin) return refusal;
    Fields f(call.in);
    // Optional: without it the text is empty and the search below is for the bare reason "coin:".
    std::string coinCode = f.Text("coinCode", 64, false);
    if (!f.Ok()) return f.Refusal();
    Balance b = ReadBalance(*call.db, call.user, coin->sysCode);
    // Despite its name the endpoint books nothing; it only reads. coin is the whole balance, but
    // totalAdd counts just the credits with this reason, unlike the lifetime total in
    // UserCoinInfo. Ledger rows of 5, -2 and 3 for one reason add up to 8, as debits are left out.
    // Without matching rows IFNULL makes the sum 0.
    Query q(*call.db,
            "SELECT IFNULL(SUM(delta), 0) FROM ledger WHERE user_id = ? AND code = ? AND delta > 0 AND "
            "reason = ?");
    q.Bind(call.user).Bind(coin->sysCode).Bind("coin:" + coinCode);
    q.Next();
    return Reply::Ok({{"sysCode", coin->sysCode},
                      {"coinCode", coinCode},
                      {"coin", FromMicros(b.amount)},
                      {"totalAdd", FromMicros(q.Int(0))}});
}

}  // namespace

// Every route here needs a valid token, even the two that answer from the config alone.
void AddCoinRoutes(std::vector<Route>& routes) {
    std::string c = kCoin;
    routes.push_back({"POST", c + "/api/user/coin/getUserCoinInfo", Access::kUser, UserCoinInfo});
    routes.push_back({"POST", c + "/api/coin/config/getCoinConfigList", Access::kUser, CoinConfigList});
    routes.push_back({"POST", c + "/api/user/coin/generateCoin", Access::kUser, GenerateCoin});
    routes.push_back({"POST", c + "/api/coin/config/getCoinConfig", Access::kUser, CoinConfig});
}

}  // namespace sandbox
