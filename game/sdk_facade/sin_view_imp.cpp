#include "game/sdk_facade/sin_view_imp.h"
#include "foundation/events/state_event.h"
#include "game/achievement/ui_archivement.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "foundation/overlay/game_util.h"
#include "game/play/ui_game.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/features/boxes/boxes.h"

namespace {

std::string SceneName(SceneType scene) {
    switch (scene) {
        case SceneType::FloatBox:
            return "FloatBox";
        case SceneType::BubbleBox:
            return "BubbleBox";
        case SceneType::PopupBox:
            return "PopupBox";
        case SceneType::OfflineBox:
            return "OfflineBox";
        case SceneType::SignIn:
            return "SignIn";
        case SceneType::Slot:
            return "Slot";
        case SceneType::Turntable:
            return "Turntable";
        case SceneType::ScratchCard:
            return "ScratchCard";
        case SceneType::Loading:
            return "Loading";
        case SceneType::Toast:
            return "Toast";
        case SceneType::Settlement:
            return "Settlement";
        case SceneType::Balance:
            return "Balance";
        case SceneType::Log:
            return "Log";
        case SceneType::AdLoad:
            return "AdLoad";
        case SceneType::Achievement:
            return "Achievement";
        default:
            return "None";
    }
}

// The spotlight over a coin counter's parent, when the play screen is up.
void ShowCoinGuide(engine::ui::Text* counter, const char* key) {
    UIGame* game = UIGame::Instance();
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    if (!game || !overlay || !counter) return;
    engine::Transform* parent = counter->transform()->parent();
    if (parent) overlay->ShowGuideMask(parent->gameObject(), key, 0);
}

}  // namespace

void SinViewImp::OnOpen() {
    engine::Log::Info("OnOpen:" + SceneName(scene));
}

void SinViewImp::OnDestroy() {
    SinOSManager& sdk = SinOSManager::Instance();
    // The first-run guide sequence has started: coin guides may follow it.
    bool guideOn = PlayerData::I().Guide() > 0;
    bool coinGuides = guideOn && sdk.BalanceStatus() == 1;
    UIGame* game = UIGame::Instance();
    if (sdk.ShowGuideCoin && coinGuides) {
        sdk.ShowGuideCoin = false;
        if (game) ShowCoinGuide(game->mSilverCoinNum, "coin");
    }
    if (sdk.ShowGuideGoldCoin && coinGuides) {
        sdk.ShowGuideGoldCoin = false;
        if (game) ShowCoinGuide(game->mGoldCoinNum, "cash");
    }
    if (UIArchivement* bar = UIArchivement::I) {
        if (scene == SceneType::PopupBox || scene == SceneType::Slot || scene == SceneType::Turntable ||
            scene == SceneType::ScratchCard)
            bar->Add(5);
        if (scene == SceneType::Achievement) {
            engine::Ref<UIArchivement> live(bar);
            foundation::StateEvent::AddEvent(1.0f, [live] {
                if (live) live->RestartStep();
            });
        }
    }
}

void SinExtendsViewImp::OnFail(const std::string& error) {
    engine::Log::Info(type + "打开失败，因为" + error);
    if (type == "NoviceTask") SinOSManager::Instance().OpenPopupBox();
}

void SDKDemoLifeListener::OnShow() {
    engine::Log::Info(type + " OnShow");
}
void SDKDemoLifeListener::OnOpen() {
    engine::Log::Info(type + " OnOpen");
}
void SDKDemoLifeListener::OnFail(const std::string& error) {
    engine::Log::Info(type + "打开失败，因为" + error);
}
void SDKDemoLifeListener::OnHide() {
    engine::Log::Info(type + " OnHide");
}
void SDKDemoLifeListener::OnDestroy() {
    engine::Log::Info(type + " OnDestroy");
}

void SDKDemoExtendsLifeListener::OnFail(const std::string& error) {
    SDKDemoLifeListener::OnFail(error);
    if (type == "NoviceTask") sdk::OpenPopupBox(nullptr);
}

void SDKDemoExtendsLifeListener::OnDestroy() {
    SDKDemoLifeListener::OnDestroy();
    if (type == "sign_in") SinOSManager::Instance().ShowDailyTaskGuide();
}
