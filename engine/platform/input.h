// Player input gathered from the platform each frame: pointers (mouse or touch), keys and text.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Phase of a pointer event.
enum class PointerPhase { Down, Move, Up, Scroll };

/// One pointer event in screen pixels (origin bottom-left, y up).
struct PointerEvent {
    int id = 0;  // 0 for the mouse, finger index for touch
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    /// Scroll only: wheel movement, y up when the wheel turns away from the player.
    Vec2 scrollDelta{};
    /// The mouse, or the finger that went down while no other was (set by Input::PushPointer):
    /// what code written for the mouse follows on a phone.
    bool primary = false;
};

/// Keys the UI needs (text fields, back button); Back is the system's back key (Android).
enum class Key { None, Backspace, Delete, Enter, Escape, Left, Right, Home, End, Tab, Back };

/// Input of the current frame; the platform fills it, the event system drains it.
class Input {
public:
    /// Pointer events queued since the last frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();
    static std::vector<Key>& keys();
    static std::string& text();
    /// Last known position of the primary pointer (the mouse, or the primary finger) and whether
    /// it is held down.
    static Vec2 mousePosition();
    static bool pointerHeld();

    /// Platform and tests feed events here.
    static void PushPointer(PointerEvent e);
    static void PushKey(Key k);
    /// Removes the frame's first k, so later readers do not act on it too; false when there is none.
    static bool TakeKey(Key k);
    static void PushText(const std::string& utf8);
    /// Clears the frame's queues (after dispatch).
    static void EndFrame();
};

}  // namespace engine
