// The back key from the platform's key events to the one handler the game installs.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/back_key.h"
#include "engine/platform/input.h"
#include "tests/engine_platform/headless_app.h"

using namespace engine;

namespace {

void PushKeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

TEST(BackKeyTest, AndroidsBackAndDesktopEscapeRunTheHandlerOncePerPress) {
    Log::SetEchoToStderr(false);
    Application app(QuietHeadless());
    ASSERT_TRUE(app.ok());
    int backs = 0;
    BackKey::SetHandler([&] { ++backs; });
    int backspaces = 0;  // what a focused text field would see
    app.engine().AddHook(Stage::Pointer, [&] {
        for (Key k : Input::keys()) backspaces += k == Key::Backspace;
    });
    struct Case {
        std::vector<SDL_Keycode> keys;
        int handled;
        int backspaces = 0;
        bool held = false;  // the keys after the first are the first one's auto-repeats
    };
    const Case cases[] = {
        {{SDLK_AC_BACK}, 1},
        {{SDLK_ESCAPE}, 1},
        {{SDLK_AC_BACK, SDLK_AC_BACK}, 2},
        {{SDLK_RETURN, SDLK_a, SDLK_BACKSPACE}, 0, 1},
        {{}, 0},
        // Holding the key down is one press, not a panel closed per repeat.
        {{SDLK_AC_BACK, SDLK_AC_BACK, SDLK_AC_BACK}, 1, 0, true},
        {{SDLK_ESCAPE, SDLK_ESCAPE}, 1, 0, true},
        // A held Backspace still deletes one character per repeat.
        {{SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_BACKSPACE}, 0, 3, true},
    };
    for (const Case& c : cases) {
        backs = backspaces = 0;
        for (size_t i = 0; i < c.keys.size(); ++i) PushKeyDown(c.keys[i], c.held && i > 0);
        app.Step();
        EXPECT_EQ(backs, c.handled) << c.keys.size() << " key(s)";
        EXPECT_EQ(backspaces, c.backspaces) << c.keys.size() << " key(s)";
        app.Step();
        EXPECT_EQ(backs, c.handled) << "a press is handled once";
    }

    // A key something earlier in the frame took is not the handler's.
    Input::PushKey(Key::Back);
    EXPECT_TRUE(Input::TakeKey(Key::Back));
    EXPECT_FALSE(Input::TakeKey(Key::Back));
    backs = 0;
    app.Step();
    EXPECT_EQ(backs, 0);

    BackKey::SetHandler({});
    PushKeyDown(SDLK_AC_BACK);
    app.Step();  // no handler: nothing happens, and the key does not linger
    EXPECT_EQ(BackKey::Dispatch(), 0);
    Log::SetEchoToStderr(true);
}

}  // namespace
