/*
 * Looks up the game's texts in the "langs" table and keeps the current language. The first lookup
 * loads the table and settles the language; after that a key leads to a row, the language to a
 * cell, and the cell's markers are filled with values. A language change runs through
 * _setLanguage, which redraws the registered labels and passes the matching country code to
 * LanguagesTool. The table and the language state are two function-local statics, built on first
 * use.
 */
#include "localisation/i18n.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/line_breaks.h"
#include "foundation/util/csv_reader.h"
#include "localisation/languages_tool.h"

namespace {

struct LangsState {
    // Kept apart from dict, so that a table that came out empty is not read again at every lookup.
    bool loaded = false;
    std::map<std::string, langs::Row> dict;
    std::vector<std::string> header;
};

LangsState& L() {
    static LangsState s;
    return s;
}

struct I18nState {
    std::string language;
    bool inited = false;
    // References that can tell when their component has been destroyed.
    std::vector<engine::Ref<localizeBase>> localized;
};

I18nState& S() {
    static I18nState s;
    return s;
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values, which bytes of non-ASCII
    // text can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text being filled: pieces of the table's text, searched for markers, and filled-in values,
// which are never searched again (a value may itself hold "%p").
class Filling {
public:
    explicit Filling(std::string text) { pieces_.push_back({std::move(text), false}); }

    // Replaces the first marker (or every one) in the table's text by value.
    void Replace(const std::string& marker, const std::string& value, bool every) {
        // A hit splits a piece in three: "a%pb" becomes "a", the value and "b". Values are
        // skipped, and with every set the search goes on in "b".
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (pieces_[i].value) continue;
            size_t p = pieces_[i].text.find(marker);
            if (p == std::string::npos) continue;
            std::string after = pieces_[i].text.substr(p + marker.size());
            pieces_[i].text.resize(p);
            pieces_.insert(pieces_.begin() + long(i) + 1, {{value, true}, {std::move(after), false}});
            ++i;  // the value; the rest of the text is searched next
            if (!every) return;
        }
    }

    std::string Text() const {
        std::string out;
        for (const Piece& p : pieces_) out += p.text;
        return out;
    }

private:
    struct Piece {
        std::string text;
        bool value;
    };
    std::vector<Piece> pieces_;
};

int ColumnIndex(const std::string& name, size_t from) {
    const auto& h = L().header;
    for (size_t i = from; i < h.size(); ++i)
        if (h[i] == name) return int(i);
    return -1;
}

}  // namespace

// ---- langs ----

void langs::Init() {
    LangsState& s = L();
    if (s.loaded) return;
    s.loaded = true;
    s.dict = foundation::CSVReader::ReadDict("langs");
    s.header = foundation::CSVReader::header();
}

// Replaces the rows, so a pointer obtained from GetDict must not be kept across this call.
void langs::Reload() {
    L().loaded = false;
    Init();
}

std::string langs::Get(const std::string& key) {
    return TestGet(i18n::getLanguage(), key);
}

std::string langs::TestGet(const std::string& language, const std::string& key) {
    Init();
    auto it = L().dict.find(key);
    if (it == L().dict.end()) return {};
    auto cell = it->second.find(language);
    return cell == it->second.end() ? std::string() : cell->second;
}

const langs::Row* langs::GetDict(const std::string& key) {
    Init();
    auto it = L().dict.find(key);
    return it == L().dict.end() ? nullptr : &it->second;
}

const std::vector<std::string>& langs::header() {
    Init();
    return L().header;
}

const std::map<std::string, langs::Row>& langs::langsDict() {
    Init();
    return L().dict;
}

// ---- i18n ----

std::string i18n::LocaleOf(const std::string& column) {
    static const std::map<std::string, std::string> locales{
        {"english", "en"}, {"chinesesimplified", "zh"}, {"indonesian", "id"}, {"portuguese", "pt"},
        {"russian", "ru"}, {"filipino", "fil"},         {"malay", "ms"},      {"spanish", "es"},
        {"thai", "th"},    {"vietnamese", "vi"},        {"japanese", "ja"},   {"korean", "ko"},
        {"chinese", "zh"}};
    auto it = locales.find(Lower(column));
    return it == locales.end() ? std::string() : it->second;
}

const std::vector<ECountryCode>& i18n::i2Langs() {
    static const std::vector<ECountryCode> codes{ECountryCode::EN, ECountryCode::ZH, ECountryCode::ID,
                                                 ECountryCode::BR, ECountryCode::RU, ECountryCode::PH,
                                                 ECountryCode::MY, ECountryCode::AR, ECountryCode::TH,
                                                 ECountryCode::VN, ECountryCode::JP};
    return codes;
}

void i18n::initLocale(const std::string& configCurLang) {
    I18nState& s = S();
    if (s.inited) return;
    // Set before the language is: _setLanguage redraws labels, whose lookups come back here and
    // would otherwise recurse.
    s.inited = true;
    langs::Init();
    // A stored choice comes first, then the configured language, then the system's. None of them
    // is written to the settings here; only setLanguage stores.
    std::string stored = engine::Settings::GetString("lang");
    if (!stored.empty()) {
        _setLanguage(stored);
    } else if (!configCurLang.empty()) {
        _setLanguage(configCurLang);
    } else {
        std::string system = engine::Device::SystemLanguage();
        if (system.empty() || system == "Unknown") system = "English";
        // A language set before the first lookup is kept.
        if (s.language.empty()) _setLanguage(system);
    }
}

// Returns the name actually put in use, which differs from the request when no column matches it.
std::string i18n::_setLanguage(const std::string& lang) {
    langs::Init();  // the columns must be known, even when no text was looked up yet
    std::string name = lang;
    // Brings the request into the form of the header names, so "Portuguese" finds "portuguese".
    std::replace(name.begin(), name.end(), '-', '_');
    name = Lower(name);
    // The search starts at 1 because column 0 holds the keys.
    int column = name.empty() ? -1 : ColumnIndex(name, 1);
    if (column < 0) {
        // No column of that name: the device culture decides between Malay, Filipino and English.
        std::string culture = engine::Device::CultureName();
        std::replace(culture.begin(), culture.end(), '-', '_');
        if (culture == "ms_BN" || culture == "ms_MY")
            name = "malay";
        else if (culture == "fil_PH" || culture == "fil")
            name = "filipino";
        else
            name = "english";
        column = ColumnIndex(name, 1);
    }
    I18nState& s = S();
    // Must be set before the redraw below, as the labels read it to find their text.
    s.language = name;
    engine::ui::SetLineBreakLanguage(LocaleOf(name));  // wrap labels as this language does
    // A copy, because a label's doLocalize may register or drop components and so change the list
    // during the loop.
    auto snapshot = s.localized;
    for (auto& ref : snapshot)
        if (localizeBase* c = ref.get()) c->doLocalize();
    engine::Log::Info("set lang:" + name);
    // Column 2 is the first entry of i2Langs: column 4 gives code 2, which is ID. Columns past the
    // end of that list leave the SDK's country code unchanged.
    int code = column - 2;
    if (column >= 2 && code < int(i2Langs().size()))
        LanguagesTool::Ins().ChangeLanguages(int(i2Langs()[code]));
    return name;
}

void i18n::setLanguage(const std::string& lang) {
    // Stores the resolved name, so a request without a column is saved as the fallback language.
    engine::Settings::SetString("lang", _setLanguage(lang));
}

// Does not start the locale itself: before initLocale or a language choice it answers "english".
std::string i18n::getLanguage() {
    const std::string& l = S().language;
    return l.empty() ? "english" : Lower(l);
}

// Position among the language columns, not in the header: with key, desc, english, thai, the
// answer for thai is 3 - 2 = 1. A language without a column gives 0, the first one.
int i18n::getLanguageIdx() {
    initLocale("");
    const auto& h = langs::header();
    size_t first = h.size() > 1 && h[1] == "desc" ? 2 : 1;
    for (size_t i = first; i < h.size(); ++i)
        if (h[i] == S().language) return int(i - first);
    return 0;
}

std::string i18n::FillPlaceholders(std::string text, const std::string& p1, const std::string& p2,
                                   const std::string& p3) {
    // A numbered marker takes its value wherever it stands; the bare markers left take the values
    // in turn.
    Filling f(std::move(text));
    // The last value that is not empty decides how many are filled in; an empty one before it
    // still replaces its marker. Numbered markers go first because "%p" is also the start of
    // "%p1". With "3" and "10", "%p of %p" becomes "3 of 10".
    if (!p3.empty()) {
        f.Replace("%p1", p1, true);
        f.Replace("%p2", p2, true);
        f.Replace("%p3", p3, true);
        f.Replace("%p", p1, false);
        f.Replace("%p", p2, false);
        f.Replace("%p", p3, false);
    } else if (!p2.empty()) {
        f.Replace("%p1", p1, true);
        f.Replace("%p2", p2, true);
        f.Replace("%p", p1, false);
        f.Replace("%p", p2, false);
    } else if (!p1.empty()) {
        f.Replace("%p1", p1, true);
        // A single value fills every bare marker, not just the first.
        f.Replace("%p", p1, true);
    }
    return f.Text();
}

std::string i18n::t(const std::string& key, const std::string& p1, const std::string& p2,
                    const std::string& p3) {
    initLocale("");
    std::string text = langs::Get(key);
    // A missing or empty text shows its key, with no markers filled.
    if (text.empty()) return key;
    return FillPlaceholders(std::move(text), p1, p2, p3);
}

std::string i18n::test(const std::string& lang, const std::string& key, const std::string& p1,
                       const std::string& p2, const std::string& p3) {
    initLocale("");
    std::string text = langs::TestGet(lang, key);
    if (text.empty()) return key;
    return FillPlaceholders(std::move(text), p1, p2, p3);
}

void i18n::regUpdate(localizeBase* component) {
    // Every level's labels register anew: the list would otherwise keep each destroyed one.
    auto& list = S().localized;
    std::erase_if(list, [](const engine::Ref<localizeBase>& r) { return !r.alive(); });
    // Duplicates are not filtered: a component registered twice is redrawn twice.
    list.emplace_back(component);
}

size_t i18n::registeredCount() {
    return S().localized.size();
}

void i18n::unregAll() {
    // Labels that still exist keep their present text and miss later changes until they register
    // again.
    S().localized.clear();
}

void i18n::ResetForTests() {
    S() = I18nState{};
    L() = LangsState{};
}
