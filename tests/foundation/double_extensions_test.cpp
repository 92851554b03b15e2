/*
 * Tests how amounts become short text: the general form with scale suffixes, the Indonesian form,
 * and the choice between them by account currency. That currency comes from a provider installed
 * in static state, so the fixture removes it after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/util/double_extensions.h"

using foundation::DoubleExtensions;

namespace {

struct AmountCase {
    double amount;
    const char* text;
};

class AmountText : public ::testing::Test {
protected:
    void TearDown() override { DoubleExtensions::SetAccountCurrencyProvider(nullptr); }
};

// Below a thousand up to six decimals are kept, above it two, without trailing zeros. The scale is
// chosen before rounding: 999999 is divided to 999.999 and then rounds to 1000K, not 1M, and
// 999.9999999 becomes 1000 without a suffix.
TEST_F(AmountText, PlainScales) {
    const AmountCase cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {12.3456789, "12.345679"},
        {0.0000004, "0"},
        {0.0000015, "0.000002"},
        {999, "999"},
        {999.9999999, "1000"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1234, "1.23K"},
        {999999, "1000K"},
        {2000000, "2M"},
        {2345678, "2.35M"},
        {1e9, "1B"},
        {1.25e12, "1.25T"},
        {3e15, "3q"},
        {4.5e18, "4.5Q"},
        {-7.25, "-7.25"},
        {0.1 + 0.2, "0.3"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.text) << c.amount;
}

// Amounts under a million are written out with grouping commas; from there on a scale word and two
// decimals are used.
TEST_F(AmountText, IndonesianForms) {
    const AmountCase cases[] = {
        {0.5, "0.5"},
        {999, "999"},
        {1000, "1,000"},
        {12345.5, "12,345.5"},
        {999999.25, "999,999.25"},
        {1e6, "1juta"},
        {2500000, "2.5juta"},
        {1234567890, "1.23milyar"},
    };
    for (const AmountCase& c : cases) EXPECT_EQ(DoubleExtensions::ToIDRString(c.amount), c.text) << c.amount;
}

TEST_F(AmountText, AccountCurrencyPicksTheFormOnlyWhenAdjusting) {
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1500, true), "1.5K");  // no login information
    DoubleExtensions::SetAccountCurrencyProvider([] { return std::string("IDR"); });
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1500, true), "1,500");
    // Without adjusting, the IDR account is ignored.
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1500, false), "1.5K");
    DoubleExtensions::SetAccountCurrencyProvider([] { return std::string("USD"); });
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1500, true), "1.5K");
}

}  // namespace
