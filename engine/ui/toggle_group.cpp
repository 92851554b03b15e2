/*
 * Holds a group's members and switches the others off when one turns on. A toggle registers itself
 * while enabled and calls NotifyToggleOn once its own state is on. Each switch-off goes back
 * through the toggle's Set, which consults AnyTogglesOn and allowSwitchOff, so the toggle that
 * stays on must be on before the others are told to go off.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [toggle](const Ref<Toggle>& t) { return t.get() == toggle; })) {
        Log::Warning("ToggleGroup: the toggle is not in this group; give it the group with SetGroup first");
        return;
    }
    for (Toggle* t : toggles()) {  // a snapshot: listeners may change membership
        if (t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;  // lets the last one go off too
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    // Put back after the loop, not inside it, because each Set call reads the flag as it runs.
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> members = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
        NotifyToggleOn(members.front());
    }
    // More than one on (set before joining): the first keeps its state.
    std::vector<Toggle*> on = ActiveToggles();
    // The first is still on while the later ones go off, so the group's rule accepts each change:
    // with members 1, 3 and 4 on, 3 and 4 are switched off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine::ui
