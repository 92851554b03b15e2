/*
 * Leads from the loading screen to the menu and on to play. Loading waits for two independent
 * things, the SDK's answer and the end of the progress bar, and Update moves on once both flags
 * are set. A failed login also counts as an answer, so the menu still opens, but in audit mode.
 */
#include "game/start/start_screens.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/io/prefab.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "foundation/overlay/game_util.h"
#include "game/play/game_flow.h"
#include "game/records/game_manager.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/start/menu_info.h"
#include "localisation/i18n.h"

void UILoad::Load(std::function<void()> action) {
    CheckNetwork();
    // May be stored after the SDK has already answered: Update reads it only once loadFinished is
    // set, and the coroutine started next does that.
    finishAction = std::move(action);
    StartCoroutine(IELoad());
}

void UILoad::CheckNetwork() {
    if (engine::Device::IsNetworkReachable()) {
        StartSDK();
        return;
    }
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    // The test is strict: with a limit of 3, a loop of 3 still retries quietly and 4 brings the
    // dialog. The dialog branch leaves loop as it is, so a confirm without network brings the
    // dialog back at once.
    if (loop > kRetriesBeforeDialog) {
        engine::Ref<UILoad> self(this);
        if (overlay)
            overlay->ShowModal(
                i18n::t("5"),
                [self] {
                    if (self) self->CheckNetwork();
                },
                false);
        return;
    }
    engine::Ref<UILoad> self(this);
    auto retry = [self] {
        if (self) self->CheckNetwork();
    };
    if (overlay)
        overlay->Delay(1, retry);
    else
        StartCoroutine([](std::function<void()> action) -> engine::Task {
            // The retry comes in as a parameter because the coroutine frame keeps its own copy; a
            // capture would be lost with the temporary lambda during the wait.
            co_await engine::WaitForSeconds{1};
            action();
        }(retry));
    ++loop;
}

void UILoad::StartSDK() {
    // A confirm pressed after the network came back must not log in twice.
    if (sdkStarted_) return;
    sdkStarted_ = true;
    engine::Ref<UILoad> self(this);
    SinOSManager::Instance().InitSDK(
        [self] {
            if (self) self->initFinished = true;
            // Set outside the self test, since the mode is static and matters even if the loading
            // screen is gone. AudioMode depends on the login's answer, so it is asked only here.
            GameManager::mAuditMode = SinOSManager::Instance().AudioMode();
        },
        [self] {
            if (self) self->initFinished = true;
            GameManager::mAuditMode = true;
        });
}

engine::Task UILoad::IELoad() {
    float value = 0;
    if (slider) slider->SetValueWithoutNotify(value);
    while (true) {
        co_await engine::NextFrame{};
        // The bar advances per frame, not by time: about 100 steps, or some 1.7 seconds at 60
        // frames a second. The value that passes 1 ends the loop without reaching the slider.
        value += 0.01f;
        if (value > 1) {
            loadFinished = true;
            co_return;
        }
        if (slider) slider->SetValueWithoutNotify(value);
    }
}

void UILoad::Update() {
    if (goMain || !initFinished || !loadFinished) return;
    // Latched before the action runs, so later updates cannot run it again.
    goMain = true;
    if (finishAction) finishAction();
}

void UIMain::Start() {
    if (PlayerData::I().Guide() == 0) {
        if (foundation::GameUtil* overlay = foundation::GameUtil::Instance(); overlay && play)
            overlay->ShowGuideMask(play->gameObject(), "start", 0);
        // Moves the guide on from 0, so the spotlight is not asked for at the next start and
        // SinViewImp may show coin guides.
        PlayerData::I().SetGuide(1);
    }
    if (play) play->onClick.AddListener(&UIMain::OnPlay);
    if (setting) setting->onClick.AddListener([] { GameFlow::ShowSettings(); });
}

void UIMain::OnPlay() {
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance()) overlay->HideGuideMask();
    Hide();
    // Any earlier play screen goes first, so that ShowPlayScreen does not meet a leftover one.
    GameFlow::DestroyPlayScreen();
    GameFlow::ShowPlayScreen();
}

void StartAtLoadingScreen() {
    // The hooks must be in place before the loading screen is tried, because the fallback below
    // calls ShowMainMenu immediately.
    GameFlow::showMainMenu = [] { UIMain::Show(); };
    GameFlow::showMask = [] { UIMask::Show(); };
    UILoad* load = UILoad::Show();
    if (!load) {
        engine::Log::Error("StartAtLoadingScreen: no loading screen; the menu opens at once");
        GameFlow::ShowMainMenu();
        return;
    }
    load->Load([] {
        UILoad::Hide();
        GameFlow::ShowMainMenu();
    });
}

void RegisterStartScreenComponents() {
    using engine::PrefabContext;
    using nlohmann::json;
    // The auto*& parameter lets one helper fill pointers of different component types. The loaders
    // capture it by value, as they outlive this function.
    auto ref = [](const json& j, const char* key, auto*& field, PrefabContext& ctx) {
        if (auto it = j.find(key); it != j.end()) ctx.Ref(*it, field);
    };
    engine::RegisterComponent<UILoad>(
        "UILoad", [ref](UILoad& p, const json& j, PrefabContext& ctx) { ref(j, "slider", p.slider, ctx); });
    engine::RegisterComponent<UIMain>("UIMain", [ref](UIMain& p, const json& j, PrefabContext& ctx) {
        ref(j, "setting", p.setting, ctx);
        ref(j, "play", p.play, ctx);
    });
    RegisterMenuInfo();
    engine::RegisterComponent<UIMask>(
        "UIMask", [ref](UIMask& p, const json& j, PrefabContext& ctx) { ref(j, "mask", p.mask, ctx); });
}
