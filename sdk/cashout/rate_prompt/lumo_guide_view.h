// The button guide: dims the screen and points a pulsing hand at one button, which is lifted above
// the dimming. The player's press on it does the button's own work and ends the guide.
#pragma once
#include "engine/core/task.h"
#include "engine/ui/widget_event.h"
#include "sdk/ui/lumo_view.h"

namespace engine::ui {
class Button;
}

namespace sdk {

/// View of SceneCommonType::GuideView.
class LumoGuideView : public LumoCommonView {
public:
    const char* TypeName() const override { return "LumoGuideView"; }

    /// Opens the guide view; null without a configuration.
    static LumoGuideView* ShowView();

    /// Moved onto the guided button (editor).
    engine::Transform* target = nullptr;
    /// The pulsing hand (editor).
    engine::Transform* hand = nullptr;

    /// Points at btn until it is pressed.
    void ShowButton(engine::ui::Button* btn);
    void CloseView();

private:
    engine::Task PlaceAtEndOfFrame(engine::Ref<engine::ui::Button> btn, int order);
};

}  // namespace sdk
