/*
 * Brings the game up in a fixed order: component types are registered, the prefabs for canvas,
 * event system and game root are built, the start level is set, and then one of three ways leads
 * to the first screen. That is the loading screen, the play screen at once, or a login started
 * here with the play screen following its answer or a timeout.
 */
#include "game/boot/boot_game.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/io/prefab.h"
#include "engine/render/renderer.h"
#include "foundation/events/state_event.h"
#include "foundation/register.h"
#include "game/achievement/ui_archivement.h"
#include "game/board/bubble.h"
#include "game/boot/back_key_handler.h"
#include "game/dev/judge_panel.h"
#include "game/feedback/button_feedback.h"
#include "game/feedback/game_audio_manager.h"
#include "game/guides/guides_install.h"
#include "game/play/chain_lightning.h"
#include "game/play/game_flow.h"
#include "game/play/score_item.h"
#include "game/play/ui_game.h"
#include "game/play/ui_motion.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sdk_install.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/start/start_screens.h"
#include "localisation/components/localize.h"
#include "localisation/i18n.h"

namespace game {

// Runs its body once per process, however often the game is booted. It must come before the first
// prefab is built, because the loader needs the component types.
void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
    foundation::RegisterFoundationComponents();
    RegisterLocalisationComponents();
    InstallRewardSdk();
    RegisterGameRecordComponents();
    RegisterGameAudioComponents();
    RegisterButtonFeedbackComponents();
    RegisterBubbleComponents();
    RegisterScoreItemComponents();
    RegisterPlayScreenComponents();
    RegisterMotionComponents();
    RegisterPopupComponents();
    RegisterDevComponents();
    RegisterStartScreenComponents();
    RegisterItemComponents();
    RegisterAchievementComponents();
    guides::InstallGuides();
}

namespace {

// Logs a prefab that cannot be built and returns null, leaving the caller to give up the boot.
engine::GameObject* Build(const char* path, const char* name) {
    engine::GameObject* go = engine::Prefab::Instantiate(path);
    if (!go) {
        engine::Log::Error(std::string("BootGame: cannot build ") + path);
        return nullptr;
    }
    go->SetName(name);
    return go;
}

}  // namespace

// False means that the boot stopped part way, and objects built up to then are not removed here.
// True means it is under way: with a login, the play screen appears only later.
bool BootGame(const BootOptions& options) {
    RegisterGameComponents();
    InstallBackKeyHandler();
    engine::Camera::main().background = engine::Color::Hex(0x8fb8f0);
    // Coin flights draw on "UI", above the canvas.
    engine::SortingLayers::Set({"Default", "UI"});
    i18n::initLocale("");
    // The canvas comes first: the game root looks it up by name when it is created.
    if (!Build("Prefabs/UI/Canvas", "Canvas")) return false;
    if (!Build("Prefabs/UI/EventSystem", "EventSystem")) return false;
    engine::GameObject* root = Build("Prefabs/GameManager", "GameManager");
    // The root alone is not enough: the code below works through GameManager::I, so that must be
    // set as well.
    if (!root || !GameManager::I) return false;
    root->DontDestroyOnLoad();
    GameManager& gm = *GameManager::I;
    if (gm.levels.size() < 2) {
        engine::Log::Error("BootGame: the level table needs at least two levels");
        return false;
    }
    // The stored level counts from 0. A startLevel of 5 first selects index 3 to read the fourth
    // level's goal, then index 4 to play the fifth with that goal as the score. A startLevel of 1
    // banks nothing.
    if (options.startLevel > 0) {
        // Start there with the goal of the level before banked, as if it had just been won.
        int banked = 0;
        if (options.startLevel > 1) {
            gm.gameData.currLevel = options.startLevel - 2;
            banked = gm.GetCurrentLevel().score;
        }
        gm.gameData.currLevel = options.startLevel - 1;
        gm.gameData.score = banked;
    }
    if (gm.gameData.isPlay) GameAudioManager::Play(gm.bgm, 1, true);
    // Set before the login below can start.
    SinOSManager::Instance().forceAudit = options.audit;
    if (options.audit) GameManager::mAuditMode = true;
    // No login is started on this path or the next one.
    if (options.loadingScreen) {
        StartAtLoadingScreen();
        return true;
    }
    if (!options.login) {
        GameFlow::ShowPlayScreen();
        return true;
    }
    // As the loading screen does: a failed login, or the login's audit switch, is audit mode.
    auto answered = std::make_shared<bool>(false);
    SinOSManager::Instance().InitSDK(
        [answered] {
            *answered = true;
            GameManager::mAuditMode = SinOSManager::Instance().AudioMode();
        },
        [answered] {
            *answered = true;
            GameManager::mAuditMode = true;
        });
    double deadline = engine::Time::time() + options.loginTimeout;
    // Returning false keeps the event waiting for another try; true ends it. The play screen is
    // thus shown once, after either answer or at the deadline.
    foundation::StateEvent::AddEvent(0.0f, [answered, deadline]() -> bool {
        if (!*answered && engine::Time::time() < deadline) return false;
        // No answer in time counts as a failed login.
        if (!*answered) GameManager::mAuditMode = true;
        GameFlow::ShowPlayScreen();
        return true;
    });
    return true;
}

}  // namespace game
