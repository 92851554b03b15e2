/*
 * Gives each test a fresh engine, an empty data folder and, on request, a local sandbox server,
 * then takes them down in a fixed order. The options choose between a full headless application
 * and a bare engine, and the frame, wait and tap helpers drive whichever exists. Engine log lines
 * and server log lines are collected in two lists under one mutex, and the counting helpers search
 * them. Process-wide state is reset both before and after a test, so one test's leftovers don't
 * reach the next.
 */
#include "tests/support/headless_fixture.h"

#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "foundation/events/event_ma.h"
#include "localisation/languages_tool.h"
#include "tests/support/data_dir/test_data_dir.h"

namespace test_support {

namespace {

// Lower layers whose state the tests share but which register no reset of their own yet.
void RegisterLowerLayerResets() {
    // These must be registered before the process reset in SetUp, or that pass would leave old
    // event listeners and language state in place.
    engine::RegisterStateReset("foundation.events", [] { foundation::EventMa::Clear(); });
    engine::RegisterStateReset("localisation.languages", [] { LanguagesTool::ResetForTests(); });
}

}  // namespace

void HeadlessFixture::SetUp() {
    const HeadlessOptions options = Options();
    engine::Log::SetEchoToStderr(false);
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
        std::lock_guard lock(mutex_);
        log_.push_back(e.message);
    });
    dataDir = tests::TestDataDir(options.dataFolderPrefix);
    // Process ids are reused and a crashed run skips TearDown, so a folder of this name may
    // already exist.
    std::filesystem::remove_all(dataDir);
    engine::Files::SetDataDir(dataDir.string());
    // Settings are reloaded only after the folder has changed, so values from the previous test's
    // folder don't stay in memory.
    engine::Settings::Reload();

    if (options.application) {
        // Textures cached by an earlier application point at its destroyed renderer.
        engine::Resources::ClearCache();
        engine::AppOptions app_options;
        app_options.headless = true;
        app_options.steppedClock = true;
        app_options.headlessPixels = options.pixels;
        app_options.width = 540;
        app_options.height = 960;
        app = std::make_unique<engine::Application>(app_options);
        ASSERT_TRUE(app->ok());
        engine::Camera::main() = engine::Camera{};
    } else {
        // The application gets its stepped clock through its options; the bare engine needs it
        // switched on here.
        engine::Time::UseSteppedClock();
        eng = std::make_unique<engine::Engine>();
    }

    // Reset comes before install, since the reverse order would wipe what the install step has
    // just set up.
    RegisterLowerLayerResets();
    engine::ResetProcessState();
    if (options.install) options.install();
    // Stored before the start because StartSandbox copies it into the server's options.
    sandboxClock_ = options.sandboxClock;
    if (options.sandbox) StartSandbox(options.sandboxPatch);
}

void HeadlessFixture::TearDown() {
    // Views and objects go while their application still exists.
    engine::ResetProcessState();
    app.reset();
    eng.reset();
    server.reset();
    // The subscription captures this fixture, so it must end before the fixture does; ending it
    // this late still records lines logged during shutdown.
    engine::Log::Unsubscribe(logSubscription_);
    std::filesystem::remove_all(dataDir);
    engine::Log::SetEchoToStderr(true);
}

bool HeadlessFixture::StartSandbox(const std::string& patch) {
    // An empty string is not valid JSON and would make the parser throw, so it becomes an empty
    // object. The caller's patch goes in first, so the connection limit merged next wins over it
    // while its other server settings remain.
    nlohmann::json merged = patch.empty() ? nlohmann::json::object() : nlohmann::json::parse(patch);
    // One request per connection, so stopping never waits for an idle kept-alive connection.
    merged.merge_patch({{"server", {{"keepAliveMaxCount", 1}}}});
    sandbox::ServerOptions serverOptions;
    serverOptions.configPatch = merged.dump();
    serverOptions.clockMs = sandboxClock_;
    serverOptions.log = [this](const std::string& line) {
        std::lock_guard lock(mutex_);
        serverLog_.push_back(line);
    };
    server = std::make_unique<sandbox::Server>(std::move(serverOptions));
    std::string error;
    if (!server->Start(&error)) {
        ADD_FAILURE() << "sandbox did not start: " << error;
        // With no server left, SandboxUrl returns an empty string.
        server.reset();
        return false;
    }
    return true;
}

std::string HeadlessFixture::SandboxUrl() const {
    return server ? "http://127.0.0.1:" + std::to_string(server->Port()) : std::string();
}

// Counts lines containing the path anywhere, so "/api/a" would also count "/api/ab".
int HeadlessFixture::SandboxRequests(const std::string& path) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const std::string& line : serverLog_)
        if (line.find(path) != std::string::npos) ++n;
    return n;
}

bool HeadlessFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    auto& client = engine::net::HttpClient::Shared();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        // Stepped frames take almost no real time, so without this wait the frame budget could run
        // out before a reply arrives.
        if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
        Frames(1);
    }
    // The last frame may have met the condition, so it is tested once more; a budget of 0 frames
    // still tests it once.
    return done();
}

// The tap goes through pointer input, not a direct call, so the target must really be hit at its
// centre.
void HeadlessFixture::Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    engine::RectTransform* rect = target->rectTransform();
    ASSERT_NE(rect, nullptr) << target->name() << " is not a UI object";
    auto* canvas = target->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr) << target->name() << " is on no canvas";
    engine::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre even for a rotated
    // rectangle: (10, 20) and (110, 60) give (60, 40).
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const engine::Vec2 screen = canvas->rootCanvas()->WorldToScreen(centre);
    engine::Input::PushPointer({0, engine::PointerPhase::Down, screen});
    // Press and release get a frame each, so the UI sees them as two separate steps.
    Frames(1);
    engine::Input::PushPointer({0, engine::PointerPhase::Up, screen});
    Frames(1);
}

void HeadlessFixture::Frames(int n) {
    if (app) {
        app->Step(n);
        return;
    }
    for (int i = 0; i < n; ++i) eng->RunFrame();
}

// Returns a copy taken under the lock, so callers can walk it while new lines arrive.
std::vector<std::string> HeadlessFixture::LogLines() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::string HeadlessFixture::LogText() const {
    std::string all;
    for (const std::string& line : LogLines()) all += line + "\n";
    return all;
}

// Counts entries, not occurrences: a line holding the text twice adds 1.
int HeadlessFixture::CountLogged(const std::string& part) const {
    int n = 0;
    for (const std::string& line : LogLines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace test_support
