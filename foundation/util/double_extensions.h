// The one text form of coin and cash amounts: plain below 1000, then K, M, B, T, q, Q; the
// Indonesian account currency reads with thousands separators, "juta" and "milyar".
#pragma once
#include <functional>
#include <string>

namespace foundation {

/// Amount texts.
class DoubleExtensions {
public:
    /// amount as text; with isAdjust an "IDR" account uses ToIDRString.
    static std::string ToCurrencyString(double amount, bool isAdjust);
    /// The Indonesian form.
    static std::string ToIDRString(double amount);

    /// Tells which currency the logged-in account holds ("" without login); the SDK sets it.
    static void SetAccountCurrencyProvider(std::function<std::string()> provider);

    /// amount rounded half away from zero to at most maxDecimals, trailing zeros dropped; with
    /// groupThousands commas split the integer part; without leadingZero a zero integer part is left out.
    static std::string Format(double amount, int maxDecimals, bool groupThousands, bool leadingZero);
};

}  // namespace foundation
