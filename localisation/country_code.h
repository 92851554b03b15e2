// The player's country code: it picks the SDK's text language and a few country rules.
#pragma once
#include <cstdint>
#include <string>

/// Country codes, with fixed values (stored in settings as integers).
enum class ECountryCode : int32_t {
    NONE = 0,
    RU = 1,
    PH = 2,
    KR = 3,
    MY = 4,
    BR = 5,
    JP = 6,
    TH = 7,
    AR = 8,
    MX = 9,
    CO = 10,
    ID = 11,
    VN = 12,
    ZH = 13,
    EN = 14,
};

/// The member's name ("ID"); a number for values outside the enumeration.
std::string ToString(ECountryCode code);
/// The language column of the SDK text table a code reads ("indonesian"); "english" when unknown.
const char* LanguageColumn(ECountryCode code);
