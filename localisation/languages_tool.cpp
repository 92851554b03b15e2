/*
 * Keeps the SDK's country code and answers text lookups in that country's language. The first
 * Ins() takes the code from the settings or derives it from the system language, then loads the
 * tables. Where the system language does not decide, the native side is asked and its answer may
 * arrive much later, so the callback checks that the instance still exists and that no newer
 * choice was made.
 */
#include "localisation/languages_tool.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"

namespace {
std::unique_ptr<LanguagesTool>& Instance() {
    static std::unique_ptr<LanguagesTool> i;
    return i;
}
LocaleQuery& Query() {
    static LocaleQuery q;
    return q;
}

// Returns at least one part, even for an empty string, so front() and back() are valid on the
// result. "en-PH" gives "en" and "PH".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}
}  // namespace

LanguagesTool& LanguagesTool::Ins() {
    auto& i = Instance();
    if (!i) {
        i.reset(new LanguagesTool);
        // Construction may ask the native side; keep its steps after the instance exists.
        if (engine::Settings::HasKey(LanguagesKey))
            i->_eCountryCode = ECountryCode(engine::Settings::GetInt(LanguagesKey));
        else
            i->ChangeLanguages(engine::Device::SystemLanguage(), false);
        i->Init();
    }
    return *i;
}

void LanguagesTool::ResetForTests() {
    if (auto& i = Instance()) *i->alive_ = false;
    // Destroying the instance also releases alive_, which makes native answers still on their way
    // expire.
    Instance().reset();
}

void LanguagesTool::SetLocaleQuery(LocaleQuery query) {
    Query() = std::move(query);
}

LanguagesTool::LanguagesTool() {
    _thaiFont = engine::Resources::Resolve(ThaiFontResource, {".ttf", ".otf"});
}

void LanguagesTool::Init() {
    if (_initSuccess) return;
    languages_ = HVLanguages::Load();
    countries_ = HVCountry::Load();
    if (!languages_) return;  // without the text table every lookup stays empty
    // If a key occurs twice, the later row wins.
    for (auto& row : languages_->dataArray) locations[row.key] = row;
    _initSuccess = true;
}

std::string LanguagesTool::GetTextByKey(const std::string& key) const {
    if (!_initSuccess) return {};
    auto it = locations.find(key);
    if (it == locations.end()) return {};
    // The code names the column: ID reads "indonesian", while NONE reads "english".
    return it->second.Column(LanguageColumn(_eCountryCode));
}

void LanguagesTool::ChangeLanguages(int index) {
    // Makes any native answer requested earlier stale.
    ++choices_;
    _eCountryCode = ECountryCode(index);
    engine::Settings::SetInt(LanguagesKey, index);
    engine::Log::Info("ChangeLanguages:" + ToString(_eCountryCode));
}

// The isSave flag concerns only languages found in the table; a code from the native answer is not
// stored.
void LanguagesTool::ChangeLanguages(const std::string& systemLanguage, bool isSave) {
    struct M {
        const char* language;
        ECountryCode code;
    };
    static const M table[] = {
        {"Chinese", ECountryCode::ZH},
        {"ChineseSimplified", ECountryCode::ZH},
        {"ChineseTraditional", ECountryCode::ZH},
        {"Indonesian", ECountryCode::ID},
        {"Japanese", ECountryCode::JP},
        {"Korean", ECountryCode::KR},
        {"Portuguese", ECountryCode::BR},
        {"Russian", ECountryCode::RU},
        {"Spanish", ECountryCode::AR},
        {"Thai", ECountryCode::TH},
        {"Vietnamese", ECountryCode::VN},
    };
    for (const M& m : table) {
        if (systemLanguage == m.language) {
            _eCountryCode = m.code;
            if (isSave) engine::Settings::SetInt(LanguagesKey, int(m.code));
            return;
        }
    }
    // The system language alone does not decide (English, Malay, Filipino...): ask the native side.
    if (!Query()) return;
    std::weak_ptr<bool> alive = alive_;
    Query()([this, alive, asked = choices_](const std::string& locale) {
        // Must precede any use of a member, since this may be gone by then.
        if (alive.expired()) return;
        engine::Log::Info("GetLanguagesAndCountry:" + locale);
        // A language chosen while the answer was on its way (the game's text lookup sets one) wins.
        if (choices_ != asked) return;
        std::vector<std::string> parts = Split(locale, '-');
        // "ms-MY" gives MY by its language and "en-PH" gives PH by its country; "en-US" ends as
        // NONE, which reads the English texts.
        if (!parts.empty() && parts.front() == "ms")
            _eCountryCode = ECountryCode::MY;
        else if (parts.back() == "PH")
            _eCountryCode = ECountryCode::PH;
        else
            _eCountryCode = ECountryCode::NONE;
    });
}
