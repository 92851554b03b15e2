// The input rules of the withdrawal view, as tables: which addresses, numbers and names pass, and
// which number a DANA or OVO account is bound with.
#include <gtest/gtest.h>

#include <string>

#include "sdk/cashout/withdraw/withdraw_rules.h"

namespace {

struct Case {
    std::string text;
    bool valid;
};

TEST(WithdrawRules, EmailAddresses) {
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
    EXPECT_EQ(sdk::BindAccountNumber("DANA", "812345678"), "0812345678");
    EXPECT_EQ(sdk::BindAccountNumber("DANA", "081234567"), "081234567");
    EXPECT_EQ(sdk::BindAccountNumber("OVO", "812345678"), "812345678");
    EXPECT_EQ(sdk::BindAccountNumber("OVO", "081234567"), "081234567");
}

TEST(WithdrawRules, TrimTakesBlanksOffBothEnds) {
    EXPECT_EQ(sdk::TrimInput("  0812345678 \t"), "0812345678");
    EXPECT_EQ(sdk::TrimInput(" Budi Santoso "), "Budi Santoso");
    EXPECT_EQ(sdk::TrimInput("   "), "");
}

}  // namespace
