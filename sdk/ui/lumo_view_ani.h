// The open animation of a view panel: each time its object becomes active it scales in from
// 0.85 with a small overshoot.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace sdk {

/// Open animation kinds.
enum class ViewAniType : int32_t { None = 0, Scale_Outback = 1 };

/// On a view's panel.
class LumoViewAni : public engine::Component {
public:
    const char* TypeName() const override { return "LumoViewAni"; }
    ViewAniType viewType = ViewAniType::None;

protected:
    void OnEnable() override;
};

/// On a view's root next to its canvas scaler: matches the width on phone-shaped screens, the
/// height otherwise.
class LumoViewAdjust : public engine::Component {
public:
    const char* TypeName() const override { return "LumoViewAdjust"; }

protected:
    void Awake() override;
};

}  // namespace sdk
