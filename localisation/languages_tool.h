// The SDK's language: one country code, chosen from the system language (or the native locale),
// changed by the game's language choice, stored in settings; texts looked up by key.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "localisation/country_code.h"
#include "localisation/hv_tables.h"

/// Asks the native side for its locale text ("en-PH") and answers later through the callback.
using LocaleQuery = std::function<void(std::function<void(const std::string&)>)>;

/// Singleton holding the country code and the SDK text table.
class LanguagesTool {
public:
    /// Settings key of the stored country code.
    static constexpr const char* LanguagesKey = "languages_save_key";
    /// Resource of the Thai font labels switch to.
    static constexpr const char* ThaiFontResource = "Res/Font/NotoSerifThai-Bold";

    static LanguagesTool& Ins();
    /// Forgets the instance so the next Ins() builds it again (tests, language reset).
    static void ResetForTests();
    /// Installs the native locale request (the platform bridge sets it at start-up).
    static void SetLocaleQuery(LocaleQuery query);

    /// The text of key in the current code's language; empty when not loaded or absent.
    std::string GetTextByKey(const std::string& key) const;
    ECountryCode GetCountryCode() const { return _eCountryCode; }
    bool IsThai() const { return _eCountryCode == ECountryCode::TH; }
    /// File path of the Thai font (empty when missing).
    const std::string& ThaiFont() const { return _thaiFont; }
    /// Sets and stores the code; the game's language choice and the demo panel call it.
    void ChangeLanguages(int index);
    /// Maps an engine system-language name to a code; other languages ask the native side.
    void ChangeLanguages(const std::string& systemLanguage, bool isSave);
    bool initSuccess() const { return _initSuccess; }

private:
    LanguagesTool();
    void Init();

    bool _initSuccess = false;
    ECountryCode _eCountryCode = ECountryCode::NONE;
    std::string _thaiFont;
    std::unique_ptr<HVLanguages> languages_;
    std::unique_ptr<HVCountry> countries_;
    std::map<std::string, HVLanguagesData> locations;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    /// Counts ChangeLanguages(int) calls: a native answer asked for before the latest one is stale.
    int choices_ = 0;
};
