/*
 * Maps a country code to its name and to its text column, using the enumeration value as the
 * index.
 */
#include "localisation/country_code.h"

namespace {
struct CodeInfo {
    const char* name;
    const char* column;
};
// Rows must stay in the order of the enumeration: ID is 11 and finds row 11, "indonesian".
constexpr CodeInfo kCodes[] = {
    {"NONE", "english"},  {"RU", "russian"},    {"PH", "filipino"},   {"KR", "korean"},  {"MY", "malay"},
    {"BR", "portuguese"}, {"JP", "japanese"},   {"TH", "thai"},       {"AR", "spanish"}, {"MX", "spanish"},
    {"CO", "spanish"},    {"ID", "indonesian"}, {"VN", "vietnamese"}, {"ZH", "chinese"}, {"EN", "english"},
};
constexpr int kCount = int(sizeof(kCodes) / sizeof(kCodes[0]));
}  // namespace

std::string ToString(ECountryCode code) {
    int v = int(code);
    return v >= 0 && v < kCount ? kCodes[v].name : std::to_string(v);
}

const char* LanguageColumn(ECountryCode code) {
    int v = int(code);
    return v >= 0 && v < kCount ? kCodes[v].column : "english";
}
