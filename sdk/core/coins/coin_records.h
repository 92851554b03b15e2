// Coin records as the native part and the server exchange them (keys = field names).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "foundation/events/event_ma.h"

namespace sdk {

/// One coin type.
struct QuorraCoinConfig {
    std::string configName;
    std::string icon;  // icon URL
    std::string sysCode;
    int32_t withdrawAble = 0;  // non-zero: can be cashed out
    double convertCoin = 0;
};

/// One account of the user.
struct QuorraCoinModel {
    double coin = 0;
    std::string sysCode;
    double totalAdd = 0;
    double convertCoin = 0;
    std::string balance;  // the server's display form
};

/// One booking.
struct QuorraCoinDetailModel {
    std::string backup;
    std::string requestNo;
    double beforeCoin = 0;
    double actualCoin = 0;
    double operateCoin = 0;
};

/// The answer to a credit or debit.
struct QuorraCreditsModel {
    double optCoin = 0;
    QuorraCoinConfig userCoin;
    QuorraCoinDetailModel userCoinDetail;
};

void to_json(nlohmann::json& j, const QuorraCoinConfig& v);
void from_json(const nlohmann::json& j, QuorraCoinConfig& v);
void to_json(nlohmann::json& j, const QuorraCoinModel& v);
void from_json(const nlohmann::json& j, QuorraCoinModel& v);
void to_json(nlohmann::json& j, const QuorraCoinDetailModel& v);
void from_json(const nlohmann::json& j, QuorraCoinDetailModel& v);
void to_json(nlohmann::json& j, const QuorraCreditsModel& v);
void from_json(const nlohmann::json& j, QuorraCreditsModel& v);

/// The silver-coin balance was learned for the first time; payload: the balance (float).
struct SDKInitCoin : foundation::EventClass<SDKInitCoin> {};
/// The gold-coin balance was learned for the first time; payload: the balance (float).
struct SDKInitGoldCoin : foundation::EventClass<SDKInitGoldCoin> {};
/// A later silver-coin balance is higher than the stored one; no payload.
struct GetCoin : foundation::EventClass<GetCoin> {};
/// A later gold-coin balance is higher than the stored one; no payload.
struct GetGoldCoin : foundation::EventClass<GetGoldCoin> {};
/// Kept for the event table; never raised.
struct GetDollarArgs : foundation::EventClass<GetDollarArgs> {};
/// Holder of the coin event classes.
class EventDefine {};

}  // namespace sdk
