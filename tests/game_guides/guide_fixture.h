// The booted game with the guides on, at a chosen window size, optionally from the loading screen
// against the sandbox server (as a first launch is).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "foundation/overlay/game_util.h"
#include "game/guides/guide_mask.h"
#include "game/guides/popup_guide.h"
#include "game/guides/speech_bubble.h"
#include "game/start/start_screens.h"
#include "sandbox/server.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "tests/game/play_fixture.h"

class GuideTest : public PlayTest {
protected:
    bool PlaysGuides() const override { return true; }

    void SetUp() override {
        PlayTest::SetUp();
        sdk::SDKConfig::Reload();
        sdk::FrameConst::ResetLogin();
        sdk::ScoreInfoSys::Reset();
        // The daily sign-in and the offline box would cover the guides.
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
        sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
    }
    void TearDown() override {
        PlayTest::TearDown();
        server.reset();
    }

    /// The app at width x height and the game: straight into play, or through the loading screen
    /// after a login at the sandbox.
    void BootAt(int width, int height, bool loadingScreen, int startLevel = 0) {
        engine::AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = width;
        o.height = height;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        game::BootOptions boot;
        boot.loadingScreen = loadingScreen;
        boot.startLevel = startLevel;
        if (loadingScreen) {
            server = std::make_unique<sandbox::Server>(sandbox::ServerOptions{});
            std::string error;
            ASSERT_TRUE(server->Start(&error)) << error;
            sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server->Port()));
            sdk::SDKGaming::Create();
        }
        ASSERT_TRUE(game::BootGame(boot));
        if (!loadingScreen && GameManager::I) GameManager::I->hasSignin = true;
        Step();
    }

    /// The guide on screen ("" for none): its name once the spotlight is up.
    static std::string Guide() {
        foundation::GameUtil* overlay = foundation::GameUtil::Instance();
        guides::GuideMask* mask = guides::LiveMask();
        if (!overlay || !mask || !mask->gameObject()->activeInHierarchy()) return "";
        return overlay->GetCurGuide();
    }
    /// The name of the speech bubble on screen ("" for none).
    static std::string Speech() {
        engine::GameObject* bubble = guides::PopupBubble();
        if (!bubble || !bubble->activeInHierarchy()) return "";
        for (int i = 0; i < bubble->transform()->childCount(); ++i)
            if (bubble->transform()->GetChild(i)->gameObject()->activeSelf())
                return bubble->transform()->GetChild(i)->gameObject()->name();
        return "";
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : logs)
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<sandbox::Server> server;
};
