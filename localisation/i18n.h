// The game's own texts: the "langs" table, the current language and placeholder filling.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "localisation/country_code.h"

/// Base of label components that show localised content and refresh on a language change.
class localizeBase : public engine::Component {
public:
    virtual void doLocalize() = 0;

protected:
    virtual void _doLocalize() = 0;
};

/// Loads and holds the "langs" table.
class langs {
public:
    using Row = std::map<std::string, std::string>;
    static void Init();
    static void Reload();
    /// The key's cell in the current language column, or "".
    static std::string Get(const std::string& key);
    /// The key's cell in the named column, or "".
    static std::string TestGet(const std::string& language, const std::string& key);
    /// The whole row of a key, or null.
    static const Row* GetDict(const std::string& key);
    /// Column names of the table's header, lower-cased, in order.
    static const std::vector<std::string>& header();
    static const std::map<std::string, Row>& langsDict();
};

/// Static front of the game's texts.
class i18n {
public:
    static void initLocale(const std::string& configCurLang);
    static void setLanguage(const std::string& lang);
    static std::string _setLanguage(const std::string& lang);
    static std::string getLanguage();
    static int getLanguageIdx();
    static std::string t(const std::string& key, const std::string& p1 = "", const std::string& p2 = "",
                         const std::string& p3 = "");
    static std::string test(const std::string& lang, const std::string& key, const std::string& p1 = "",
                            const std::string& p2 = "", const std::string& p3 = "");
    /// Makes a component follow language changes (destroyed ones are forgotten as others come).
    static void regUpdate(localizeBase* component);
    static void unregAll();
    /// How many components follow language changes now, destroyed ones not counted.
    static size_t registeredCount();
    /// The country codes of the language columns, in column order from column 2.
    static const std::vector<ECountryCode>& i2Langs();
    /// Back to the state before the first lookup (tests).
    static void ResetForTests();
    /// The locale name of a language column of either text table ("thai" -> "th"); "" when unknown.
    static std::string LocaleOf(const std::string& column);
    /// Fills %p1..%p3 and bare %p markers as the table's texts expect.
    static std::string FillPlaceholders(std::string text, const std::string& p1, const std::string& p2,
                                        const std::string& p3);
};
