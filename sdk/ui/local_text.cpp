/*
 * Puts the translated text of a key into a label, given directly or found by path; the path form
 * leaves null labels and empty texts to the direct form.
 */
#include "sdk/ui/local_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"

namespace sdk {

void SetLocalText(engine::ui::Text* label, const std::string& key) {
    if (!label) return;
    const std::string text = LanguagesTool::Ins().GetTextByKey(key);
    if (!text.empty()) label->SetText(text);
}

void SetLocalText(engine::Transform* root, const char* path, const std::string& key) {
    if (!root) return;
    if (engine::Transform* t = root->Find(path))
        SetLocalText(t->gameObject()->GetComponent<engine::ui::Text>(), key);
}

}  // namespace sdk
