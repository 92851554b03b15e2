/*
 * Passes Back and Escape presses to a single installed handler. Dispatch consumes them even when
 * no handler is set, and a state reset clears the handler.
 */
#include "engine/platform/back_key.h"

#include "engine/core/process_state.h"
#include "engine/platform/input.h"

namespace engine {
namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void BackKey::SetHandler(std::function<void()> handler) {
    // The static initialiser runs once, so replacing the handler does not register another reset.
    static const bool registered = [] {
        RegisterStateReset("back key handler", [] { Handler() = nullptr; });
        return true;
    }();
    (void)registered;
    Handler() = std::move(handler);
}

int BackKey::Dispatch() {
    int taken = 0;
    while (Input::TakeKey(Key::Back) || Input::TakeKey(Key::Escape)) {
        ++taken;
        // A copy: the handler may install another one.
        if (std::function<void()> handler = Handler()) handler();
    }
    return taken;
}

}  // namespace engine
