// What every endpoint handler sees: the call (config, database, clock, user, input) and its reply.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sandbox/config.h"
#include "sandbox/db.h"

namespace sandbox {

using nlohmann::json;

// Refusal codes. The withdrawal codes 101 and 103 to 106 are the ones the SDK's toasts know.
namespace code {
constexpr int kOk = 0;
constexpr int kBindLimit = 101;
constexpr int kNotEnough = 102;
constexpr int kWithdrawDailyLimit = 103;
constexpr int kWithdrawTotalLimit = 104;
constexpr int kTierLocked = 105;
constexpr int kTierUsed = 106;
constexpr int kNoPayoutAccount = 107;
constexpr int kNoCard = 201;
constexpr int kNotFound = 404;
constexpr int kUnauthorized = 1001;
constexpr int kBadJson = 1002;
constexpr int kInvalid = 1003;
constexpr int kTooLarge = 1004;
constexpr int kForbidden = 1005;
constexpr int kInternal = 1500;
constexpr int kUnknownGame = 2001;
constexpr int kDailyLimit = 2002;
constexpr int kCountdown = 2003;
constexpr int kSignedToday = 2004;
constexpr int kTaskNotDone = 2101;
constexpr int kTaskTaken = 2102;
constexpr int kEnvelopeGone = 2201;
constexpr int kNoDouble = 202104;
}  // namespace code

// The answer of a handler, sent as the envelope {"code", "msg", "data"}.
struct Reply {
    int code = code::kOk;
    std::string msg = "success";
    json data;
    std::string rawData;   // already serialised data; sent instead of data when not empty
    std::string envelope;  // a whole stored answer, sent as it is when not empty

    static Reply Ok(json data) { return {code::kOk, "success", std::move(data), {}, {}}; }
    static Reply Raw(std::string data) { return {code::kOk, "success", nullptr, std::move(data), {}}; }
    static Reply Refuse(int c, std::string msg) { return {c, std::move(msg), nullptr, {}, {}}; }
};

// One request as a handler sees it.
struct Call {
    const Config& cfg;
    Lease& db;
    int64_t now;     // milliseconds since the epoch, from the injected clock
    int64_t user;    // 0 for the login
    const json& in;  // the body's "data" object (or the body itself), or the query parameters
};

using Handler = std::function<Reply(Call&)>;

// Who may call an endpoint.
enum class Access {
    kOpen,    // anyone (the login)
    kUser,    // a valid token
    kPaying,  // a valid token; pays or withdraws, so a repeated Idempotency-Key replays the answer
    kTester,  // a valid token, tester controls switched on and the access code in "pw"
};

// One endpoint: its full path (service prefix included) and who may call it.
struct Route {
    std::string method;
    std::string path;
    Access access;
    Handler handler;
};

// Reads and checks input fields; the first problem is kept for the refusal.
class Fields {
public:
    explicit Fields(const json& in) : in_(in) {}
    // A text field of at most maxLen bytes; numbers are not accepted as text.
    std::string Text(const char* key, size_t maxLen, bool required = true);
    // An integer (JSON number or decimal text, as query parameters are) within [min, max].
    int64_t Int(const char* key, int64_t fallback, int64_t min, int64_t max);
    // A finite number (or its text) within [min, max]; required.
    double Number(const char* key, double min, double max);
    bool Ok() const { return error_.empty(); }
    Reply Refusal() const { return Reply::Refuse(code::kInvalid, error_); }

private:
    void Problem(const std::string& text) {
        if (error_.empty()) error_ = text;
    }
    const json& in_;
    std::string error_;
};

// Service prefixes of the reward server.
inline const char* kGame = "/overseas_game_service";
inline const char* kAccount = "/overseas_account_service";
inline const char* kPay = "/overseas_pay_service";
inline const char* kCoin = "/overseas_coin_service";
inline const char* kCommon = "/overseas_common_service";

// Fills the config's serialised prize lists (call once after loading it).
void PreparePrizeLists(Config& cfg);

// Login, e-mail binding, attribution upload, country switch.
void AddAccountRoutes(std::vector<Route>& routes);
// Coin types and coin accounts.
void AddCoinRoutes(std::vector<Route>& routes);
// Start, finished, doubles and the achievement boxes.
void AddGameRoutes(std::vector<Route>& routes);
// Withdraw list and apply, payout accounts, credit card, withdrawal records.
void AddWithdrawRoutes(std::vector<Route>& routes);
// Invitations, friends prize and rank, daily task, new-user envelope, rate prompt.
void AddSocialRoutes(std::vector<Route>& routes);

}  // namespace sandbox
