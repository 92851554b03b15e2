// The application saves settings the moment the system warns it may end the process: a phone can
// kill a backgrounded app without another frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/platform/application.h"
#include "tests/engine_platform/headless_app.h"

using namespace engine;

namespace {

TEST(ApplicationTest, LowMemoryAndTerminationSaveSettingsBeforeAnyFrame) {
    Log::SetEchoToStderr(false);
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("br-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Files::SetDataDir(dir.string());
    Settings::Reload();
    {
        Application app(QuietHeadless());
        ASSERT_TRUE(app.ok());
        for (Uint32 type : {Uint32(SDL_APP_LOWMEMORY), Uint32(SDL_APP_TERMINATING)}) {
            // Stores the event type, so the second pass changes the value again and the file shows
            // which event saved it.
            Settings::SetInt("warned", int(type));
            ASSERT_TRUE(Settings::dirty());
            SDL_Event e{};
            e.type = type;
            // SDL calls event watchers inside the push. No frame runs before the checks, so the
            // save must happen during this call.
            SDL_PushEvent(&e);
            EXPECT_FALSE(Settings::dirty()) << "saved while the event was raised, type " << type;
            // A missing file counts as empty text and fails the check.
            EXPECT_NE(Files::Read(Settings::FilePath()).value_or("").find(std::to_string(type)),
                      std::string::npos);
        }
    }
    std::filesystem::remove_all(dir);
    Log::SetEchoToStderr(true);
}

}  // namespace
