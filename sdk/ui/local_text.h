// Fixed labels of the SDK's view templates in the player's language.
#pragma once
#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace sdk {

/// Sets the label to the SDK text of key; a key the table lacks keeps the template's text.
void SetLocalText(engine::ui::Text* label, const std::string& key);
/// The same for the label at path below root (nothing when there is none).
void SetLocalText(engine::Transform* root, const char* path, const std::string& key);

}  // namespace sdk
