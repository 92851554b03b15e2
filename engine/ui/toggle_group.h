// ToggleGroup: keeps at most one of its toggles on (exactly one unless switching off is allowed).
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class Toggle;

/// Exclusive choice among toggles that name it as their group.
class ToggleGroup : public UiBehaviour {
public:
    const char* TypeName() const override { return "ToggleGroup"; }

    /// When false, one toggle always stays on: clicking the on one does nothing.
    bool allowSwitchOff = false;

    /// Turns every other toggle off because `toggle` turned on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    /// The on toggles, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off (even when switching off is not allowed).
    void SetAllTogglesOff(bool sendCallback = true);
    /// Members in the order they joined.
    std::vector<Toggle*> toggles() const;
    /// With switching off not allowed and none on, turns the first member on.
    void EnsureValidState();

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
