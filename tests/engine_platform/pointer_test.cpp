// Touch and mouse events from the platform to the engine's pointers: each finger keeps one pointer
// of its own for as long as it is down, and the mouse stays pointer 0.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "tests/engine_platform/headless_app.h"

using namespace engine;

namespace {

// One platform event; `pointer` names the pointer it should reach ("" when it should reach none).
struct Step {
    Uint32 type;
    SDL_TouchID touch;
    SDL_FingerID finger;
    const char* pointer;
};

SDL_Event Make(const Step& s) {
    SDL_Event e{};
    e.type = s.type;
    if (s.type == SDL_MOUSEBUTTONDOWN || s.type == SDL_MOUSEBUTTONUP) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = e.button.y = 10;
    } else {
        e.tfinger.touchId = s.touch;
        e.tfinger.fingerId = s.finger;
        e.tfinger.x = e.tfinger.y = 0.5f;
    }
    return e;
}

constexpr Uint32 kDown = SDL_FINGERDOWN, kMove = SDL_FINGERMOTION, kUp = SDL_FINGERUP;
constexpr SDL_TouchID kScreen = 3;

TEST(PointerTest, EachFingerKeepsAPointerOfItsOwnAndTheMouseIsPointerZero) {
    Log::SetEchoToStderr(false);
    Application app(QuietHeadless());
    ASSERT_TRUE(app.ok());
    std::vector<PointerEvent> seen;
    app.engine().AddHook(Stage::Pointer, [&] {
        seen.insert(seen.end(), Input::pointerEvents().begin(), Input::pointerEvents().end());
    });

    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool together;  // fingers a and b are down at the same time
    };
    const Case cases[] = {
        {"fingers whose ids differ by a thousand",
         {{kDown, kScreen, 7, "a"},
          {kDown, kScreen, 1007, "b"},
          {kMove, kScreen, 7, "a"},
          {kUp, kScreen, 1007, "b"},
          {kUp, kScreen, 7, "a"}},
         true},
        {"the same finger id on two touch devices",
         {{kDown, kScreen, 1, "a"},
          {kDown, kScreen + 1, 1, "b"},
          {kUp, kScreen, 1, "a"},
          {kUp, kScreen + 1, 1, "b"}},
         true},
        {"negative finger ids",
         {{kDown, kScreen, -1, "a"},
          {kDown, kScreen, -1001, "b"},
          {kUp, kScreen, -1001, "b"},
          {kUp, kScreen, -1, "a"}},
         true},
        {"a lifted finger's id used again by the next finger",
         {{kDown, kScreen, 0, "a"}, {kUp, kScreen, 0, "a"}, {kDown, kScreen, 0, "b"}, {kUp, kScreen, 0, "b"}},
         false},
        {"touches the platform makes from mouse clicks",
         {{SDL_MOUSEBUTTONDOWN, 0, 0, "mouse"},
          {kDown, SDL_MOUSE_TOUCHID, 0, ""},
          {SDL_MOUSEBUTTONUP, 0, 0, "mouse"},
          {kUp, SDL_MOUSE_TOUCHID, 0, ""}},
         false},
    };
    for (const Case& c : cases) {
        seen.clear();
        std::vector<std::string> expected;
        for (const Step& s : c.steps) {
            SDL_Event e = Make(s);
            SDL_PushEvent(&e);
            if (*s.pointer) expected.push_back(s.pointer);
        }
        app.Step();
        ASSERT_EQ(seen.size(), expected.size()) << c.what;
        std::map<std::string, int> idOf;
        for (size_t i = 0; i < seen.size(); ++i) {
            const std::string& name = expected[i];
            if (name == "mouse") {
                EXPECT_EQ(seen[i].id, 0) << c.what << ", event " << i;
                continue;
            }
            EXPECT_NE(seen[i].id, 0) << c.what << ", event " << i << ": a finger took the mouse's pointer";
            auto [it, added] = idOf.emplace(name, seen[i].id);
            EXPECT_EQ(it->second, seen[i].id)
                << c.what << ", event " << i << ": finger " << name << " changed pointers";
        }
        // Fingers down at the same time never share a pointer; a lifted one may hand its on.
        if (c.together) {
            EXPECT_NE(idOf["a"], idOf["b"]) << c.what << ": two fingers down at once share a pointer";
        }
    }
    Log::SetEchoToStderr(true);
}

// Code written for the mouse (an item aimed under the finger) follows the first finger down on a
// phone, and only that one until it lifts.
TEST(PointerTest, ThePrimaryPointerIsTheMouseOrTheFirstFingerDown) {
    struct Case {
        int id;
        PointerPhase phase;
        bool primary;
    };
    using P = PointerPhase;
    const Case cases[] = {
        {1, P::Down, true}, {2, P::Down, false}, {2, P::Move, false}, {1, P::Move, true},
        {0, P::Move, true}, {1, P::Up, true},    {2, P::Move, false}, {2, P::Up, false},
        {3, P::Down, true}, {3, P::Up, true},    {0, P::Down, true},  {0, P::Up, true},
    };
    Input::EndFrame();
    float x = 0;
    for (const Case& c : cases) {
        x += 1;
        Input::PushPointer({c.id, c.phase, {x, 0}});
        const PointerEvent& e = Input::pointerEvents().back();
        EXPECT_EQ(e.primary, c.primary) << "event " << x << ", pointer " << c.id;
        if (c.primary) {
            EXPECT_EQ(Input::mousePosition().x, x) << "event " << x;
            EXPECT_EQ(Input::pointerHeld(), c.phase != P::Up) << "event " << x;
        } else {
            EXPECT_NE(Input::mousePosition().x, x) << "event " << x << ": a second finger moved the primary";
        }
    }
    // A finger still down when the game is started again in the same process is forgotten.
    Input::PushPointer({5, P::Down, {}});
    ResetProcessState();
    Input::PushPointer({6, P::Down, {}});
    EXPECT_TRUE(Input::pointerEvents().back().primary);
    Input::EndFrame();
}

}  // namespace
