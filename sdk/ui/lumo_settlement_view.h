// The reward screen: the prize just paid and the new balance, a claim button that doubles the
// prize after a rewarded advertisement when the server allows it, a no-thanks button next to a
// doubling, and an interstitial when it closes if the paying feature asks for one.
#pragma once
#include "sdk/ui/lumo_view.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace sdk {

class ButtonCustom;

/// View of scene type Settlement.
class LumoSettlementView : public LumoView {
public:
    const char* TypeName() const override { return "LumoSettlementView"; }

    engine::Transform* root = nullptr;
    ButtonCustom* getBtn = nullptr;
    engine::RectTransform* getLayout = nullptr;
    engine::Transform* playIcon = nullptr;
    engine::Transform* doubleIcon = nullptr;
    engine::RectTransform* awardLayout = nullptr;
    engine::ui::Image* awardIcon = nullptr;
    engine::ui::Text* awardTxt = nullptr;
    engine::RectTransform* balanceLayout = nullptr;
    engine::ui::Image* balanceIcon = nullptr;
    engine::ui::Text* balanceTxt = nullptr;
    engine::ui::Button* closeBtn = nullptr;

    /// Shows the settlement's data; success is true after a doubling ended.
    void Layout(bool success);
    /// The claim button's action.
    void Claim();
    /// The no-thanks button's action.
    void NoThanks();
    /// Closes the view and runs the close callbacks (no interstitial); a locked view keeps the key.
    bool OnBackKey() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Close();
    void DestroyView();
};

}  // namespace sdk
