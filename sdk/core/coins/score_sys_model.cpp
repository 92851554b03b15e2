/*
 * Turns the bridge's text answers to coin calls into typed callbacks. Five of the six operations
 * hand PlatformUtil a callback built by Parsed, which splits the payload with ReadAnswer, reads
 * the JSON and picks success or fail. GetUserCoinInfoSysCode passes its data on as text instead.
 */
#include "sdk/core/coins/score_sys_model.h"

#include <charconv>

#include "sdk/core/bridge/callback_message.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

// The shared answer rule: "1|<JSON of T>" parsed to success, "0" to fail, else nothing. Data that
// does not read as T goes to fail, so a broken answer never reaches success half-filled.
template <class T>
TextCallback Parsed(const char* operation, ScoreSysModel::Success<T> success, VoidCallback fail,
                    bool parseWithoutSuccess = true) {
    // operation is kept as a bare pointer, so it must outlive the answer, as the string literals
    // passed here do.
    return [operation, success = std::move(success), fail = std::move(fail),
            parseWithoutSuccess](const std::string& payload) {
        const BridgeAnswer answer = ReadAnswer(payload);
        if (answer.kind == AnswerKind::Failure) {
            if (fail) fail();
            return;
        }
        if (answer.kind != AnswerKind::Success) return;
        // With no success callback and parsing waived, the data is not read at all, so an
        // unreadable credit or debit answer then reports no failure. The other operations still
        // parse and can call fail.
        if (!success && !parseWithoutSuccess) return;
        T record{};
        std::string error;
        if (!ParseJsonRecord(answer.Piece(1), record, &error)) {
            SdkLog::Error(std::string(operation) + " answer unreadable: " + error);
            if (fail) fail();
            return;
        }
        // record is local to this call, so a callback that needs it later must copy it.
        if (success) success(record);
    };
}

}  // namespace

std::string ScoreSysModel::AmountText(double amount) {
    // Fixed notation writes no exponent, so 1e21 becomes a 1 and 21 zeros; the largest double
    // takes 309 digits, which fits.
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

void ScoreSysModel::GetCoinConfigList(Success<std::vector<QuorraCoinConfig>> success, VoidCallback fail) {
    // Storing comes first, so the caller's success can already read coinConfigArr. This wrapper is
    // never empty, so the list is kept even when the caller passes no success, as
    // InitUserScoreInfo does.
    auto store = [success = std::move(success)](const std::vector<QuorraCoinConfig>& list) {
        ScoreInfoSys::coinConfigArr = list;
        if (success) success(list);
    };
    PlatformUtil::GetInstance().GetCoinConfigList(
        Parsed<std::vector<QuorraCoinConfig>>("GetCoinConfigList", std::move(store), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfo(const std::string& sysCode, Success<QuorraCoinModel> success,
                                    VoidCallback fail) {
    PlatformUtil::GetInstance().GetUserCoinInfo(
        sysCode, Parsed<QuorraCoinModel>("GetUserCoinInfo", std::move(success), std::move(fail)));
}

void ScoreSysModel::GenerateCoinSysCode(const std::string& sysCode, Success<QuorraCoinConfig> success,
                                        VoidCallback fail) {
    PlatformUtil::GetInstance().GenerateCoinSysCode(
        sysCode, Parsed<QuorraCoinConfig>("GenerateCoinSysCode", std::move(success), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                           Success<std::string> success, VoidCallback fail) {
    PlatformUtil::GetInstance().GetUserCoinInfoSysCode(
        sysCode, coinCode,
        [success = std::move(success), fail = std::move(fail)](const std::string& payload) {
            // The data is not parsed, so fail runs for a failure answer alone; any other kind but
            // success ends silently.
            const BridgeAnswer answer = ReadAnswer(payload);
            if (answer.kind == AnswerKind::Failure && fail) fail();
            if (answer.kind == AnswerKind::Success && success) success(std::string(answer.Piece(1)));
        });
}

void ScoreSysModel::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<QuorraCreditsModel> success, VoidCallback fail) {
    // The amount crosses the bridge as decimal text, 2.50 going out as 2.5.
    PlatformUtil::GetInstance().AddUserScore(
        sysCode, coinCode, backup, AmountText(coinCount),
        Parsed<QuorraCreditsModel>("AddUserScore", std::move(success), std::move(fail), false));
}

void ScoreSysModel::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<QuorraCreditsModel> success, VoidCallback fail) {
    PlatformUtil::GetInstance().SubUserScore(
        sysCode, coinCode, backup, AmountText(coinCount),
        Parsed<QuorraCreditsModel>("SubUserScore", std::move(success), std::move(fail), false));
}

}  // namespace sdk
