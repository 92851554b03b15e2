// Desktop entry: an SDL window (portrait, 540x960 by default) running the game.
//   bubble-game [--width N] [--height N] [--frames N] [--screenshot PATH] [--headless] [--stepped]
//               [--scene game|placeholder|gallery] [--level N] [--audit] [--autoplay] [--tour DIR]
//               [--frame-log FILE] [--sdk-demo]
//   (--gallery is short for --scene gallery.) --level N starts at level N (1-based) with the goal of
//   the level before banked; --audit runs in audit mode (coin counters hidden); --autoplay lets a
//   player bot pop the biggest groups (--autoplay-levels K quits after K level ends, logging what it
//   earned on each; --autoplay-policy smallest taps the smallest groups instead; --seed N seeds the
//   random numbers and varies the bot's tap timing, for tuning runs over many seeds); --tour DIR plays
//   through every screen from the loading screen, writes <screen>.png of each into DIR and quits (exit
//   code 1 and a log line naming the screen it could not reach); --frame-log FILE writes a
//   line per frame (number, ms, pixels filled, draw calls) and prints a frame-time summary at exit;
//   --sdk-demo opens the SDK demo panel over the game.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/desktop/embedded_server.h"
#include "app/gallery/gallery_scene.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/io/prefab.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "foundation/register.h"
#include "game/boot/boot_game.h"
#include "game/dev/auto_player.h"
#include "game/dev/screen_tour.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_install.h"
#include "localisation/components/localize.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/demo/ad_controller.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/desktop/platform_util_desktop_cashout.h"

namespace {

std::string SceneArg(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scene") == 0) return argv[i + 1];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gallery") == 0) return "gallery";
    return "game";
}

bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

std::string StringArg(int argc, char** argv, const char* flag) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return argv[i + 1];
    return {};
}

int IntArg(int argc, char** argv, const char* flag, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

// A small animated scene that proves the window, prefabs, resources and the loop work.
class Spinner : public engine::Component {
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() + 30 * engine::Time::deltaTime());
    }
};

bool BuildScene(const std::string& name, int argc, char** argv) {
    if (name == "game") {
        game::BootOptions boot;
        boot.startLevel = IntArg(argc, argv, "--level", 0);
        boot.audit = HasFlag(argc, argv, "--audit");
        boot.login = true;
        // Tester runs that jump into play skip the loading screen and the menu; the tour starts there.
        boot.loadingScreen = !StringArg(argc, argv, "--tour").empty() ||
                             (boot.startLevel == 0 && !HasFlag(argc, argv, "--autoplay"));
        if (!boot.loadingScreen) {
            // The daily pop-ups would cover the board of runs that jump into play.
            sdk::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = false;
            sdk::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = false;
        }
        if (!game::BootGame(boot)) return false;
        // Nor does the first level start open them in those runs (the tour opens them itself).
        if (!boot.loadingScreen && GameManager::I) GameManager::I->hasSignin = true;
        if (std::string tour = StringArg(argc, argv, "--tour"); !tour.empty()) ScreenTour::Launch(tour);
        if (HasFlag(argc, argv, "--autoplay")) {
            AutoPlayer* bot = AutoPlayer::Launch();
            bot->levelsToPlay = IntArg(argc, argv, "--autoplay-levels", 0);
            if (StringArg(argc, argv, "--autoplay-policy") == "smallest") bot->policy = AutoPolicy::Smallest;
            if (!StringArg(argc, argv, "--seed").empty()) bot->jitter = 0.3f;
        }
        return true;
    }
    if (name == "placeholder") {
        engine::GameObject* root = engine::Prefab::Instantiate("Prefabs/Placeholder");
        if (!root) return false;
        root->AddComponent<Spinner>();
        return true;
    }
    if (name == "gallery") return gallery::Build();
    engine::Log::Error("unknown scene \"" + name + "\"");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options = engine::ParseAppOptions(argc, argv);
    // The tour counts its waits in frames of 1/60 s, whatever the machine's speed.
    if (!StringArg(argc, argv, "--tour").empty()) options.steppedClock = options.awaitAnswers = true;
    // Headless runs without a screenshot need no pixels (bot runs for tuning).
    if (options.headless && options.screenshotPath.empty()) options.headlessPixels = false;
    engine::Application app(options);
    if (!app.ok()) return 1;
    if (std::string seed = StringArg(argc, argv, "--seed"); !seed.empty())
        engine::Random::Seed(std::strtoull(seed.c_str(), nullptr, 10));
    engine::RegisterEngineComponents();
    foundation::RegisterFoundationComponents();
    RegisterLocalisationComponents();
    game::InstallRewardSdk();
    sdk::InstallDemoModule();  // the testers' SDK demo panel: --sdk-demo or the log console's button
    EmbeddedRewardServer rewardServer;
    std::string serverUrl = rewardServer.Start();
    if (!serverUrl.empty()) sdk::FrameConst::SetServerBaseUrls(serverUrl);
#if BR_DESKTOP_AD_SCREEN
    // Desktop ads (default answers or the tester switches) and the simulated withdrawal page.
    sdk::PlatformUtilDesktopCashout::Install();
#endif
    sdk::SDKGaming::Create();
    if (!BuildScene(SceneArg(argc, argv), argc, argv)) return 1;
    if (HasFlag(argc, argv, "--sdk-demo")) sdk::ADController::Open();
    int code = app.Run();
    // A tour that did not shoot every screen fails the run.
    if (code == 0 && !StringArg(argc, argv, "--tour").empty()) code = ScreenTour::exitCode;
    return code;
}
