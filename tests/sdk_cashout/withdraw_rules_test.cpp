// The input rules of the withdrawal view, as tables: which addresses, numbers and names pass, and
// which number a DANA or OVO account is bound with.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "sdk/cashout/withdraw/withdraw_requests.h"
#include "sdk/cashout/withdraw/withdraw_rules.h"
#include "sdk/cashout/withdraw/withdraw_types.h"

namespace {

// Runs fixed inputs through the withdrawal rules, record readers and body builders and compares
// each result with a literal. The rule tables pair a text with its expected verdict, and a failing
// row prints at most its first 40 characters because some rows are 10240 long. The record tests
// parse JSON in memory and hand the readers a pointer to it, then compare the request bodies as
// exact text. Each test keeps its inputs local.
struct Case {
    std::string text;
    bool valid;
};

TEST(WithdrawRules, EmailAddresses) {
    // The long rows bracket a length limit: 240 letters plus the 12 characters of "@example.com"
    // make 252 and pass, while 10252 are refused. The exact limit is not pinned here.
    const Case cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.co.id", true},
        {"a_b-c@d-e.fg", true},
        {"", false},
        {" player@example.com", false},  // as typed: no trimming
        {"player@example.com ", false},
        {"pla yer@example.com", false},
        {"plàyer@example.com", false},
        {"player@example", false},
        {"player@@example.com", false},
        {"player.@example.com", false},
        {"@example.com", false},
        {"player@example.com\n", false},
        {std::string(10240, 'a') + "@example.com", false},
        {std::string(240, 'a') + "@example.com", true},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::IsValidEmail(c.text), c.valid) << c.text.substr(0, 40);
}

TEST(WithdrawRules, AccountNumbers) {
    // Both prefixes come to the same total of 9 to 14 characters: 08 takes 7 to 12 further digits,
    // a bare 8 takes 8 to 13. The row in Arabic digits keeps the check to ASCII digits.
    const Case cases[] = {
        {"081234567", true},                              // 08 + 7 digits
        {"08123456789012", true},                         // 08 + 12 digits
        {"0812345678901", true},    {"08123456", false},  // 08 + 6
        {"081234567890123", false},                       // 08 + 13
        {"812345678", true},                              // 8 + 8 digits
        {"81234567890123", true},                         // 8 + 13
        {"81234567", false},                              // 8 + 7
        {"812345678901234", false},                       // 8 + 14
        {"071234567", false},       {"", false},           {"0812 345678", false},
        {"08123456a8", false},      {"٠٨١٢٣٤٥٦٧٨", false}, {std::string(10240, '8'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::IsValidAccount(c.text), c.valid) << c.text.substr(0, 40);
}

TEST(WithdrawRules, PayeeNames) {
    // Three to 45 characters pass, and a space counts: 22 + 1 + 22 is exactly 45.
    const Case cases[] = {
        {"Budi", true},
        {"Siti Nurhaliza", true},
        {"Abc", true},
        {"Ab", false},
        {"Budi 2", false},
        {"Bùdi", false},
        {"", false},
        {std::string(45, 'a'), true},
        {std::string(22, 'a') + " " + std::string(22, 'b'), true},
        {std::string(46, 'a'), false},
        {std::string(10240, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::IsValidPayeeName(c.text), c.valid) << c.text.substr(0, 40);
}

TEST(WithdrawRules, DanaNumbersGetTheLeadingZeroOvoNumbersDoNot) {
    // Only a DANA number that lacks the zero is changed, so 081234567 does not become 0081234567.
    EXPECT_EQ(sdk::BindAccountNumber("DANA", "812345678"), "0812345678");
    EXPECT_EQ(sdk::BindAccountNumber("DANA", "081234567"), "081234567");
    EXPECT_EQ(sdk::BindAccountNumber("OVO", "812345678"), "812345678");
    EXPECT_EQ(sdk::BindAccountNumber("OVO", "081234567"), "081234567");
}

TEST(WithdrawRules, TrimTakesBlanksOffBothEnds) {
    // IsValidEmail refuses outer blanks, so typed text has to be trimmed before it is checked.
    // Inner blanks stay, as the next case shows.
    EXPECT_EQ(sdk::TrimInput("  0812345678 \t"), "0812345678");
    EXPECT_EQ(sdk::TrimInput(" Budi Santoso "), "Budi Santoso");
    EXPECT_EQ(sdk::TrimInput("   "), "");
}

}  // namespace

namespace {

// Answers the server might send: entries that do not read are left out, the rest kept in order.
TEST(WithdrawRecords, ListsKeepTheEntriesThatRead) {
    // Three of the six entries survive. An unknown code such as "mystery" is no reason to drop
    // one.
    const nlohmann::json list = nlohmann::json::parse(R"([
        {"businessCode": "invitation", "amounts": [{"amount": 1, "id": 1, "status": 1}]},
        {"businessCode": "mystery", "amounts": []},
        {"businessCode": 5, "amounts": []},
        "text",
        {"businessCode": "daily_task", "amounts": [{"amount": "lots", "id": 2, "status": 1}]},
        {"businessCode": "daily_task"}])");
    const auto read = sdk::ReadWithdrawList(&list);
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].businessCode, "invitation");
    EXPECT_EQ((*read)[1].businessCode, "mystery");
    EXPECT_TRUE((*read)[2].amounts.empty());
    // An empty array is a valid list with no entries, whereas an object or a null pointer gives no
    // list at all, so a caller can tell the two apart.
    const nlohmann::json empty = nlohmann::json::array(), object = nlohmann::json::object();
    EXPECT_TRUE(sdk::ReadWithdrawList(&empty)->empty());
    EXPECT_FALSE(sdk::ReadWithdrawList(&object).has_value());
    EXPECT_FALSE(sdk::ReadWithdrawList(nullptr).has_value());

    const nlohmann::json accounts = nlohmann::json::parse(R"([
        {"withdrawType": "DANA", "exts": {"payeeName": "Siti", "payeeAccount": "0812345678"}},
        {"withdrawType": "OVO", "exts": "none"}])");
    // The second account has text where the "exts" object belongs, so only the first is kept.
    const auto bound = sdk::ReadAccountList(&accounts);
    ASSERT_EQ(bound->size(), 1u);
    EXPECT_EQ((*bound)[0].exts.payeeAccount, "0812345678");
}

// The bodies go out in the form and member order the servers read.
TEST(WithdrawRecords, RequestBodies) {
    sdk::LumoWithdrawInfo info;
    info.amount = 0.5;
    info.type = sdk::LumoWithdrawType::invitation_ad;
    info.id = 3;
    info.withdrawType = "DANA";
    // Compared as text, so member order, spacing and the enum written by its name all count.
    EXPECT_EQ(sdk::ApplyBody(info),
              R"({"amount":0.5,"businessCode":"invitation_ad","id":3,"withdrawType":"DANA"})");
    EXPECT_EQ(sdk::BindAccountBody("0812345678", "Budi", "OVO"),
              R"({"exts":{"payeeAccount":"0812345678","payeeName":"Budi"},"withdrawType":"OVO"})");
    EXPECT_EQ(sdk::BindEmailBody("a@b.co"), R"({"data": {"email": "a@b.co"}})");
    // Each call makes a new key, so a caller that wants to repeat a request under one key must
    // hold on to it.
    EXPECT_EQ(sdk::NewIdempotencyKey().size(), 32u);
    EXPECT_NE(sdk::NewIdempotencyKey(), sdk::NewIdempotencyKey());
}

}  // namespace
