// The delayed fade-in of a no-thanks button: transparent at first, opaque white after
// noThankDelayTime seconds; it stays clickable while transparent.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine::ui {
class Graphic;
}

namespace sdk {

/// On the graphic of a no-thanks button (an image, or the label of a text-only button).
class LumoNoThanksFade : public engine::Component {
public:
    const char* TypeName() const override { return "LumoNoThanksFade"; }

    /// Seconds before the fade starts.
    int32_t noThankDelayTime = 3;
    /// The graphic to fade; the one on this object when not set.
    engine::ui::Graphic* image = nullptr;

protected:
    void Start() override;
    void OnDisable() override;
};

}  // namespace sdk
