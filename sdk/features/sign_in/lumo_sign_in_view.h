// The sign-in screen: seven day slots (claimed days masked and ticked, today's claimable slot
// highlighted), the claim button while today is open, and the close button.
#pragma once
#include <array>

#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;

/// One day slot, found under the view by its path.
struct SignItem {
    engine::Transform* transform = nullptr;
    engine::ui::Image* coinIcon = nullptr;
    engine::ui::Text* amoutText = nullptr;
    engine::ui::Text* dayText = nullptr;
    /// Darkens a claimed or past day.
    engine::GameObject* mask = nullptr;
    /// The tick of a claimed day.
    engine::GameObject* signedIcon = nullptr;
    /// The highlight of the claimable day.
    engine::GameObject* signEffect = nullptr;
};

/// View of SceneType::SignIn.
class LumoSignInView : public LumoView {
public:
    const char* TypeName() const override { return "LumoSignInView"; }

    std::array<SignItem, 7> items;
    engine::ui::Button* closeBtn = nullptr;
    /// The claim button.
    ButtonCustom* getBtn = nullptr;
    /// Authored with the template; the code leaves it alone.
    engine::GameObject* videoObj = nullptr;

    /// Shows the claim button and every slot's state from the model.
    void ShowDays();
    /// The claim button's handler.
    void Claim();
    /// The close button's handler.
    void Close();
    /// The back key closes the view as its close button does.
    bool OnBackKey() override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace sdk
