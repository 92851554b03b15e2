/*
 * Collects what the platform pushes during a frame into one shared state, which readers look at
 * until EndFrame empties the queues. PushPointer also picks the pointer that stands in for the
 * mouse, and mousePosition and pointerHeld follow that one alone. Position, held flag and primary
 * finger outlive the frame; a state reset clears them.
 */
#include "engine/platform/input.h"

#include <algorithm>

#include "engine/core/process_state.h"

namespace engine {
namespace {
struct InputState {
    std::vector<PointerEvent> pointers;
    std::vector<Key> keys;
    std::string text;
    Vec2 mouse;
    bool held = false;
    int primaryFinger = -1;  // pointer id of the primary finger while it is down
};
InputState& I() {
    static InputState s;
    // A new run in the same process (Android may start the game again) starts with nothing held.
    static const bool registered = [] {
        RegisterStateReset("input", [] { s = InputState{}; });
        return true;
    }();
    (void)registered;
    return s;
}
}  // namespace

const std::vector<PointerEvent>& Input::pointerEvents() {
    return I().pointers;
}
std::vector<Key>& Input::keys() {
    return I().keys;
}
std::string& Input::text() {
    return I().text;
}
Vec2 Input::mousePosition() {
    return I().mouse;
}
bool Input::pointerHeld() {
    return I().held;
}

void Input::PushPointer(PointerEvent e) {
    InputState& s = I();
    if (e.id == 0) {
        e.primary = true;
    } else {
        // If finger 1 goes down and then finger 2, finger 1 is primary; after it lifts, finger 2
        // stays secondary and only a new Down can become primary.
        if (e.phase == PointerPhase::Down && s.primaryFinger < 0) s.primaryFinger = e.id;
        e.primary = e.id == s.primaryFinger;
        // Cleared after e.primary is set, so the lifting event itself still counts as primary and
        // releases the hold below.
        if (e.phase == PointerPhase::Up && e.primary) s.primaryFinger = -1;
    }
    if (e.primary) {
        s.mouse = e.position;
        if (e.phase == PointerPhase::Down) s.held = true;
        if (e.phase == PointerPhase::Up) s.held = false;
    }
    s.pointers.push_back(e);
}

void Input::PushKey(Key k) {
    I().keys.push_back(k);
}
bool Input::TakeKey(Key k) {
    std::vector<Key>& keys = I().keys;
    auto it = std::find(keys.begin(), keys.end(), k);
    if (it == keys.end()) return false;
    keys.erase(it);
    return true;
}

void Input::PushText(const std::string& utf8) {
    I().text += utf8;
}

void Input::EndFrame() {
    InputState& s = I();
    s.pointers.clear();
    s.keys.clear();
    s.text.clear();
}

}  // namespace engine
