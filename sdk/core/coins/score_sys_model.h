// The six coin operations of the bridge, with their text answers parsed into coin records.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/core/coins/coin_records.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

/// Typed coin operations. Each answers through exactly one callback or not at all ("1|..." success,
/// "0" failure, anything else neither); an answer whose data cannot be read is a failure.
class ScoreSysModel {
public:
    template <class T>
    using Success = std::function<void(const T&)>;

    /// Also stores the list in ScoreInfoSys::coinConfigArr.
    static void GetCoinConfigList(Success<std::vector<QuorraCoinConfig>> success, VoidCallback fail);
    static void GetUserCoinInfo(const std::string& sysCode, Success<QuorraCoinModel> success,
                                VoidCallback fail);
    static void GenerateCoinSysCode(const std::string& sysCode, Success<QuorraCoinConfig> success,
                                    VoidCallback fail);
    /// Success gets the answer's data text unparsed.
    static void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                       Success<std::string> success, VoidCallback fail);
    static void AddUserScore(const std::string& sysCode, const std::string& coinCode,
                             const std::string& backup, double coinCount, Success<QuorraCreditsModel> success,
                             VoidCallback fail);
    static void SubUserScore(const std::string& sysCode, const std::string& coinCode,
                             const std::string& backup, double coinCount, Success<QuorraCreditsModel> success,
                             VoidCallback fail);

    /// The double's shortest round-trip decimal text: 100 for 100.0, 0.5 for 0.5.
    static std::string AmountText(double amount);
};

}  // namespace sdk
