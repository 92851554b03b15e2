// The whole game booted headless on the stepped clock (1/60 s per frame) in a temporary data
// folder, with helpers that tap bubbles and buttons through real pointer events.
#pragma once
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "foundation/events/event_ma.h"
#include "foundation/events/state_event.h"
#include "foundation/pool/simple_pool.h"
#include "game/board/bubble.h"
#include "game/boot/boot_game.h"
#include "game/dev/auto_player.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sdk_install.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "localisation/i18n.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "tests/support/data_dir/test_data_dir.h"

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dataDir_ = tests::TestDataDir("br-play");
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        engine::Files::SetDataDir(dataDir_.string());
        engine::Settings::Reload();
        // Every installed module's state goes back; the reward SDK is installed again after it.
        engine::ResetProcessState();
        game::InstallRewardSdk();
        engine::Log::SetEchoToStderr(false);
        sub_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e); });
        engine::Random::Seed(1234);
        sdk::PlatformUtilDesktopAds::Install();  // the desktop bridge with its tester switches
        i18n::ResetForTests();
        // Tests of other things play as a player who has been through the guides.
        game::RegisterGameComponents();
        if (!PlaysGuides()) {
            savedGuideHooks_ = UIGame::guideHooks;
            UIGame::guideHooks = {};
            if (!FirstLaunch()) PlayerData::I().SetGuide(PlayerData::GuideDone);
        }
    }

    /// Whether the guides run in this test (off: they would stop taps after the first pop).
    virtual bool PlaysGuides() const { return false; }
    /// Whether the stored guide progress is a first launch's even with the guides off (the menu
    /// then takes its own first step).
    virtual bool FirstLaunch() const { return false; }

    void TearDown() override {
        if (!PlaysGuides()) UIGame::guideHooks = savedGuideHooks_;
        StopApp();
        engine::Log::Unsubscribe(sub_);
        engine::Settings::Reload();
        std::filesystem::remove_all(dataDir_);
    }

    /// Starts the headless app and boots the game (the stored record, if any, is loaded).
    void Boot(game::BootOptions options = {}) {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;
        o.height = 960;
        o.headlessPixels = pixels;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        engine::Audio::ClearLog();
        ASSERT_TRUE(game::BootGame(options));
        Step();  // the play screen starts (the level begins) in the first frame
    }

    /// Ends the app as the process would (the root saves its record when destroyed).
    void StopApp() {
        if (!app) return;
        foundation::StateEvent::RemoveAllEvent();
        foundation::SimplePool::ClearPool();
        foundation::EventMa::Clear();
        app.reset();
    }

    void Step(int frames = 1) { app->Step(frames); }
    /// Runs frames until cond holds or the limit passes; true when it held. Server answers come
    /// from a real thread: while requests fly, a frame first waits for one to finish, so a loaded
    /// machine cannot run out of frames before the answer lands.
    template <class F>
    bool StepUntil(F cond, int limit) {
        auto& client = engine::net::HttpClient::Shared();
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            if (client.InFlight() > 0) client.WaitForCompletions(std::chrono::milliseconds(100));
            Step();
        }
        return cond();
    }

    UIGame* game() const { return UIGame::Instance(); }
    GameData& data() const { return GameManager::I->gameData; }

    /// Taps a world point through the pointer queue and runs the frame that delivers it.
    void TapWorld(engine::Vec2 world) {
        AutoPlayer::Tap(AutoPlayer::ScreenPointOf(world));
        Step();
    }
    void TapBubble(Bubble* b) { TapWorld(b->transform()->position()); }
    /// Puts the finger down on a world point and runs the frame that delivers it.
    void PressWorld(engine::Vec2 world) {
        engine::Input::PushPointer({0, engine::PointerPhase::Down, AutoPlayer::ScreenPointOf(world)});
        Step();
    }
    /// Lifts the finger at a world point and runs the frame that delivers it.
    void ReleaseWorld(engine::Vec2 world) {
        engine::Input::PushPointer({0, engine::PointerPhase::Up, AutoPlayer::ScreenPointOf(world)});
        Step();
    }
    /// A press held for holdFrames frames between the frame of the press and that of the release.
    void HoldWorld(engine::Vec2 world, int holdFrames) {
        PressWorld(world);
        Step(holdFrames);
        ReleaseWorld(world);
    }
    /// Taps the centre of a widget's rectangle.
    void TapButton(engine::Component* b) {
        ASSERT_NE(b, nullptr);
        engine::Vec2 corners[4];
        b->rectTransform()->GetWorldCorners(corners);
        TapWorld((corners[0] + corners[2]) * 0.5f);
    }

    /// The stored record file's text ("" when there is none).
    std::string RecordFile() const {
        auto text = engine::Files::Read(GameManager::DataFilePath());
        return text ? *text : std::string();
    }
    int CountLogs(const std::string& text) const {
        int n = 0;
        for (auto& e : logs) n += e.message == text;
        return n;
    }
    int CountErrors() const {
        int n = 0;
        for (auto& e : logs) n += e.type == engine::LogType::Error;
        return n;
    }

    std::unique_ptr<engine::Application> app;
    std::vector<engine::LogEntry> logs;
    /// Real pixels (screenshots); off by default to keep long flows fast.
    bool pixels = false;

private:
    std::filesystem::path dataDir_;
    PlayGuideHooks savedGuideHooks_;
    engine::LogSubscription sub_ = 0;
};
