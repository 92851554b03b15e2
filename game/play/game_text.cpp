/*
 * Fills a Text from the language table: Awake registers the label with i18n and fills it once, and
 * doLocalize runs the same fill again later. A label without a Text or a key is left as it is.
 */
#include "game/play/game_text.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/ui/text.h"

void GameText::Awake() {
    i18n::regUpdate(this);
    _doLocalize();
}

void GameText::_doLocalize() {
    auto* text = gameObject()->GetComponent<engine::ui::Text>();
    if (!text || key.empty()) return;
    std::string s = i18n::t(key, p1);
    // Only ASCII letters are raised; the bytes of multi-byte UTF-8 characters pass unchanged, so
    // they are not broken.
    if (upperCase)
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 128) c = char(std::toupper(static_cast<unsigned char>(c)));
    text->SetText(s);
}

void RegisterGameTextComponents() {
    engine::RegisterComponent<GameText>("GameText",
                                        [](GameText& t, const nlohmann::json& j, engine::PrefabContext&) {
                                            using namespace engine::json_read;
                                            t.key = String(j, "key");
                                            t.p1 = String(j, "p1");
                                            t.upperCase = Bool(j, "upperCase", false);
                                        });
}
