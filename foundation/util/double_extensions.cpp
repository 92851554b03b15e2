/*
 * Writes amounts as short text: the currency methods pick a scale and suffix by size, and Format
 * does the rounding and layout on decimal digits held in strings. Working on the digits keeps the
 * result independent of a second binary rounding after scaling.
 */
#include "foundation/util/double_extensions.h"

#include <cmath>
#include <cstdio>

namespace foundation {
namespace {

std::function<std::string()>& Provider() {
    static std::function<std::string()> p;
    return p;
}

}  // namespace

void DoubleExtensions::SetAccountCurrencyProvider(std::function<std::string()> provider) {
    Provider() = std::move(provider);
}

std::string DoubleExtensions::Format(double amount, int maxDecimals, bool groupThousands, bool leadingZero) {
    if (std::isnan(amount)) return "NaN";
    if (std::isinf(amount)) return amount < 0 ? "-Infinity" : "Infinity";
    // signbit also catches negative zero; the sign is put back at the end only if a nonzero digit
    // is left.
    bool negative = std::signbit(amount);
    double a = std::fabs(amount);
    // The exact decimal expansion, far enough past the kept digits to decide the rounding.
    char buf[512];
    // The largest double has 309 integer digits, so with six kept decimals the text takes 336
    // characters and fits.
    std::snprintf(buf, sizeof buf, "%.*f", maxDecimals + 20, a);
    std::string digits(buf);
    size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, size_t(maxDecimals));
    // The first dropped digit decides. 1.005 is stored slightly below its written value, so with
    // two decimals that digit is 4 and the result is "1".
    bool roundUp = digits[point + 1 + size_t(maxDecimals)] >= '5';
    if (roundUp) {
        std::string all = intPart + frac;
        int i = int(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[size_t(i)] == '9')
                all[size_t(i)] = '0';
            else {
                ++all[size_t(i)];
                break;
            }
        }
        // The carry ran off the front: 9.996 at two decimals goes from "999" to "000" to "1000",
        // which splits into "10" and "00".
        if (i < 0) all.insert(all.begin(), '1');
        intPart = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (intPart == "0" && !leadingZero) intPart.clear();
    if (groupThousands && intPart.size() > 3) {
        std::string grouped;
        size_t lead = intPart.size() % 3;
        for (size_t i = 0; i < intPart.size(); ++i) {
            // lead is the length of a short first group. For 1234567 it is 1, so commas go before
            // indexes 1 and 4, giving "1,234,567".
            if (i && (i + 3 - lead) % 3 == 0) grouped += ',';
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    if (intPart.empty() && frac.empty()) intPart.push_back('0');
    std::string out = frac.empty() ? intPart : intPart + "." + frac;
    // Keeps -0.001 at two decimals from reading "-0".
    bool zero = out.find_first_not_of("0.,") == std::string::npos;
    return negative && !zero ? "-" + out : out;
}

std::string DoubleExtensions::ToCurrencyString(double amount, bool isAdjust) {
    // The provider is tested first because calling an empty std::function throws. It is asked on
    // each adjusted call, so a changed account takes effect at once.
    if (isAdjust && Provider() && Provider()() == "IDR") return ToIDRString(amount);
    struct Scale {
        double bound;
        double divisor;
        const char* suffix;
    };
    static const Scale scales[] = {
        {1e6, 1e3, "K"}, {1e9, 1e6, "M"}, {1e12, 1e9, "B"}, {1e15, 1e12, "T"}, {1e18, 1e15, "q"},
    };
    // Negative amounts of any size end here too, so -5000 reads "-5000" without a suffix.
    if (amount < 1000) return Format(amount, 6, false, true);
    // The bounds rise, so the first match is the right scale: 1234567 passes 1e6, stops at 1e9 and
    // reads "1.23M".
    for (const Scale& s : scales)
        if (amount < s.bound) return Format(amount / s.divisor, 2, false, false) + s.suffix;
    return Format(amount / 1e18, 2, false, false) + "Q";
}

std::string DoubleExtensions::ToIDRString(double amount) {
    if (amount < 1e6) return Format(amount, 6, true, true);
    if (amount < 1e9) return Format(amount / 1e6, 2, false, false) + "juta";
    return Format(amount / 1e9, 2, false, false) + "milyar";
}

}  // namespace foundation
