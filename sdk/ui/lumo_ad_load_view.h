// The "ad loading" cover shown while an advertisement loads: its label counts one, two, three
// and no dots, one step every half second.
#pragma once
#include "sdk/ui/lumo_view.h"

namespace engine::ui {
class Text;
}

namespace sdk {

/// View of scene type AdLoad.
class LumoAdLoadView : public LumoView {
public:
    const char* TypeName() const override { return "LumoAdLoadView"; }
    static constexpr const char* kText = "ad loading";

    /// The label (editor).
    engine::ui::Text* text = nullptr;
    /// Seconds between two dot steps.
    float interval = 0.5f;
    float curTime = 0;
    float curCount = 0;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace sdk
