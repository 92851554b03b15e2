/*
 * Lists, for each coin record, the fields that take part in its JSON conversion;
 * QuorraCreditsModel nests two of the other records, whose conversions the header declares.
 */
#include "sdk/core/coins/coin_records.h"

#include "sdk/core/json_record.h"

namespace sdk {

SDK_JSON_RECORD(QuorraCoinConfig, configName, icon, sysCode, withdrawAble, convertCoin)
SDK_JSON_RECORD(QuorraCoinModel, coin, sysCode, totalAdd, convertCoin, balance)
SDK_JSON_RECORD(QuorraCoinDetailModel, backup, requestNo, beforeCoin, actualCoin, operateCoin)
SDK_JSON_RECORD(QuorraCreditsModel, optCoin, userCoin, userCoinDetail)

}  // namespace sdk
