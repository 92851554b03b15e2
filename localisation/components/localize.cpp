/*
 * Puts localised content onto UI objects. The two refreshing label kinds draw themselves in Awake
 * and then register with i18n, which calls their doLocalize again on each language change. The
 * drop-down goes the other way: it reads the languages from the table's header and passes the
 * player's choice to i18n::setLanguage. The SDK label reads LanguagesTool instead and draws once.
 * The registration function at the end fills their fields from prefab JSON.
 */
#include "localisation/components/localize.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"

// ---- localize ----

void localize::Awake() {
    doLocalize();
    // Registered after drawing: the first lookup may itself set the language and refresh the
    // registered labels, which would draw this one twice.
    i18n::regUpdate(this);
}

void localize::_doLocalize() {
    // Without a key the text set in the prefab stays.
    if (key.empty()) return;
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>()) t->SetText(i18n::t(key));
}

void localize::testLocalize(const std::string& language) {
    // Leaves the current language alone, so the next refresh overwrites this text.
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>()) t->SetText(i18n::test(language, key));
}

// ---- localizeSprite ----

void localizeSprite::Awake() {
    doLocalize();
    i18n::regUpdate(this);
}

void localizeSprite::_doLocalize() {
    if (key.empty()) return;
    // The list follows the language columns: with the header key, desc, english, thai, the index
    // for thai is 1. A language beyond the list uses sprite 0, and a null entry leaves the image
    // as it is.
    size_t idx = size_t(std::max(0, i18n::getLanguageIdx()));
    if (idx >= key.size()) idx = 0;
    if (!key[idx]) return;
    if (auto* img = gameObject()->GetComponent<engine::ui::Image>()) img->SetSprite(key[idx]);
}

void localizeSprite::TestLocalize(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* img = gameObject()->GetComponent<engine::ui::Image>()) img->SetSprite(sprite);
}

// ---- langSelect ----

void langSelect::Awake() {
    if (!dropdown) dropdown = gameObject()->GetComponent<engine::ui::Dropdown>();
    if (!dropdown) return;
    dropdown->ClearOptions();
    // Must come before getLanguage, which answers "english" as long as no language is set.
    i18n::initLocale("");
    std::string current = i18n::getLanguage();
    const auto& header = langs::header();
    // The languages start after the key column and, if there is one, the "desc" column.
    firstColumn_ = header.size() > 1 && header[1] == "desc" ? 2 : 1;
    const langs::Row* names = langs::GetDict("language");
    int selected = 0;
    std::vector<std::string> options;
    for (size_t col = size_t(firstColumn_); names && col < header.size(); ++col) {
        auto cell = names->find(header[col]);
        if (cell == names->end() || cell->second.empty()) continue;
        options.push_back(cell->second);
        if (header[col] == current) selected = int(col) - firstColumn_;
    }
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(selected);
    dropdown->onValueChanged.AddListener([this](int n) {
        if (n >= 0 && n < int(dropdown->options.size()))
            engine::Log::Info("Select:" + dropdown->options[n].text);
        const auto& h = langs::header();
        size_t col = size_t(firstColumn_ + n);
        if (col < h.size()) i18n::setLanguage(h[col]);
    });
}

// ---- LocationController ----

void LocationController::Awake() {
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();
    if (!text) return;
    LanguagesTool& tool = LanguagesTool::Ins();
    if (tool.IsThai()) text->font = "NotoSerifThai-Bold";
    // An empty id counts as blank too. The Thai font is already set by now, so a label without an
    // id still gets it.
    if (std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); })) return;
    // An unknown id blanks the label, whereas localize shows the key itself.
    text->SetText(tool.GetTextByKey(id));
}

void RegisterLocalisationComponents() {
    using nlohmann::json;
    engine::RegisterComponent<localize>("localize", [](localize& l, const json& j, engine::PrefabContext&) {
        l.key = engine::json_read::String(j, "key");
    });
    engine::RegisterComponent<localizeSprite>(
        "localizeSprite", [](localizeSprite& l, const json& j, engine::PrefabContext&) {
            l.TotalSprite = engine::json_read::Int(j, "TotalSprite", 0);
            // An entry that is no string still takes its place as null, so that later sprites keep
            // matching their language columns.
            if (auto it = j.find("key"); it != j.end() && it->is_array())
                for (const json& p : *it)
                    l.key.push_back(p.is_string() ? engine::Resources::LoadSprite(p.get<std::string>())
                                                  : nullptr);
        });
    engine::RegisterComponent<langSelect>("langSelect",
                                          [](langSelect& s, const json& j, engine::PrefabContext& ctx) {
                                              if (auto it = j.find("dropdown"); it != j.end())
                                                  ctx.Ref(*it, s.dropdown);
                                          });
    engine::RegisterComponent<LocationController>(
        "LocationController", [](LocationController& c, const json& j, engine::PrefabContext& ctx) {
            c.id = engine::json_read::String(j, "id");
            if (auto it = j.find("text"); it != j.end()) ctx.Ref(*it, c.text);
        });
}
