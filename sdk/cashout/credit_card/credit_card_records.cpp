/*
 * Turns the server's card and bill data into checked records and display texts. ReadBills filters
 * a page of JSON entries, and ReadCardDate parses a date text into a CardDate that SlashDate and
 * DeadlineText format. Bad input raises no error here: a date falls back to the default CardDate,
 * and a bill is dropped with a warning.
 */
#include "sdk/cashout/credit_card/credit_card_records.h"

#include <cstdio>
#include <cstdlib>

#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

SDK_JSON_RECORD(LumoCreditCardInfo, amount, cardNumber, cvc, expiry, ppCardId)

namespace {

// Reads exactly count digits starting at from; "2024-03" with from 5 and count 2 gives 3. On a
// non-digit, out keeps a partial value, so use it only after a true result.
bool Digits(std::string_view text, size_t from, size_t count, int& out) {
    if (from + count > text.size()) return false;
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// month must already be within 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is
// not.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The whole text must be consumed: "12.5" passes, "12.5 usd" does not. Empty text needs its own
// test, because strtod would stop at its terminator and look successful.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

CardDate ReadCardDate(std::string_view text) {
    CardDate d;
    int year = 0, month = 0, day = 0;
    // The length test precedes the indexing of text[4] and text[7]. Both separators must match, so
    // "2024-03/05" is refused.
    const bool shaped = Digits(text, 0, 4, year) && text.size() >= 10 &&
                        (text[4] == '-' || text[4] == '/' || text[4] == '.') && text[7] == text[4] &&
                        Digits(text, 5, 2, month) && Digits(text, 8, 2, day) &&
                        (text.size() == 10 || text[10] == ' ' || text[10] == 'T');
    // The month range is tested before DaysIn runs, which relies on it.
    if (!shaped || year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return d;
    return {year, month, day};
}

std::string SlashDate(const CardDate& date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", date.year, date.month, date.day);
    return buf;
}

std::string DeadlineText(const CardDate& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "DEADLINE: %02d/%02d", date.month, date.year % 100);
    return buf;
}

// raw counts the entries as sent, including those dropped below, so that the caller can still
// recognise a full page.
std::vector<LumoCreditCardBillDetails> ReadBills(const nlohmann::json* data, size_t* raw) {
    std::vector<LumoCreditCardBillDetails> out;
    if (raw) *raw = 0;
    if (!data || !data->is_object()) return out;
    auto list = data->find("billList");
    if (list == data->end() || !list->is_array()) return out;
    if (raw) *raw = list->size();
    for (const nlohmann::json& e : *list) {
        LumoCreditCardBillDetails bill;
        if (e.is_object()) {
            if (auto d = e.find("date"); d != e.end() && d->is_string()) bill.date = d->get<std::string>();
            if (auto a = e.find("amount"); a != e.end()) {
                if (a->is_string())
                    bill.amount = a->get<std::string>();
                else if (a->is_number())
                    bill.amount = a->dump();
            }
        }
        if (bill.date.empty() || !IsNumber(bill.amount)) {
            SdkLog::Warning("信用卡流水: a bill without a date or a numeric amount is left out: " +
                            DumpJson(e));
            continue;
        }
        out.push_back(std::move(bill));
    }
    return out;
}

}  // namespace sdk
