// The system's back action: Android's back key, Escape on desktop. The game installs one handler;
// a key a focused text field used (Escape cancels its edit) never reaches it.
#pragma once
#include <functional>

namespace engine {

/// The back key's one handler, run by the application after the UI had the frame's keys.
class BackKey {
public:
    /// Installs the handler; empty: the key does nothing.
    static void SetHandler(std::function<void()> handler);
    /// Takes every back and Escape key left in this frame's input and runs the handler once for
    /// each; returns how many it took.
    static int Dispatch();
};

}  // namespace engine
