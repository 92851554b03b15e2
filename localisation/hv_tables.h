// The SDK's text and country tables, imported from a spreadsheet into JSON assets.
#pragma once
#include <memory>
#include <string>
#include <vector>

/// One row of the SDK text table: a key and its text in every language.
struct HVLanguagesData {
    std::string key, chinese, english, russian, filipino, korean, malay, portuguese, japanese, thai, spanish,
        indonesian, vietnamese;
    /// The text of the named column ("thai"); empty for an unknown column.
    const std::string& Column(const std::string& name) const;
};

/// One row of the country table.
struct HVCountryData {
    std::string countrycode, country, languagestips, languages;
};

/// The text table asset ("HVLanguages").
struct HVLanguages {
    std::string SheetName, WorksheetName;
    std::vector<HVLanguagesData> dataArray;
    /// Loads the asset by resource name; null when missing or unreadable.
    static std::unique_ptr<HVLanguages> Load(const std::string& resource = "HVLanguages");
};

/// The country table asset ("HVCountry").
struct HVCountry {
    std::string SheetName, WorksheetName;
    std::vector<HVCountryData> dataArray;
    static std::unique_ptr<HVCountry> Load(const std::string& resource = "HVCountry");
};
