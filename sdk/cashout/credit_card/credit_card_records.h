// The card of US-dollar accounts and its bills, with their JSON forms, and the date texts the view
// shows.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// The card (all texts, shown as they come).
struct LumoCreditCardInfo {
    std::string amount;
    std::string cardNumber;
    std::string cvc;
    std::string expiry;
    std::string ppCardId;
};

/// One amount paid into the card.
struct LumoCreditCardBillDetails {
    std::string date;
    std::string amount;
};

/// A page of bills.
struct LumoCreditCardBill {
    std::vector<LumoCreditCardBillDetails> billList;
};

void to_json(nlohmann::json& j, const LumoCreditCardInfo& v);
void from_json(const nlohmann::json& j, LumoCreditCardInfo& v);

/// A calendar date read from a text.
struct CardDate {
    int year = 1, month = 1, day = 1;
};

/// Reads "yyyy-MM-dd", "yyyy/MM/dd" or "yyyy.MM.dd", optionally followed by a time; anything else
/// gives the earliest date (0001/01/01).
CardDate ReadCardDate(std::string_view text);
/// "yyyy/MM/dd".
std::string SlashDate(const CardDate& date);
/// "DEADLINE: MM/yy".
std::string DeadlineText(const CardDate& date);

/// The bills of a page answer (data.billList) that can be shown; entries without a date or with
/// an amount that is not a number are logged and left out. raw gets the number of entries sent.
std::vector<LumoCreditCardBillDetails> ReadBills(const nlohmann::json* data, size_t* raw);

}  // namespace sdk
