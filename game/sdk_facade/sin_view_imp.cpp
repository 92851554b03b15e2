#include "game/sdk_facade/sin_view_imp.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "foundation/util/game_util.h"
#include "game/play/ui_game.h"
#include "game/sdk_facade/sin_os_manager.h"

std::string SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::None:
            return "None";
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
    }
    return "None";
}

void SinViewImp::OnOpen() {
    engine::Log::Info("OnOpen:" + SceneTypeName(scene));
}

namespace {

void GuideOver(engine::ui::Text* counter, const char* name) {
    UIGame* game = UIGame::Instance();
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    if (!game || !overlay || !counter || !counter->transform()->parent()) return;
    overlay->ShowGuideMask(counter->transform()->parent()->gameObject(), name, 0);
}

}  // namespace

void SinViewImp::OnDestroy() {
    SinOSManager& sdk = SinOSManager::Instance();
    if (sdk.BalanceStatus() != 1) return;
    UIGame* game = UIGame::Instance();
    if (sdk.ShowGuideCoin) {
        sdk.ShowGuideCoin = false;
        GuideOver(game ? game->mSilverCoinNum : nullptr, "coin");
    }
    if (sdk.ShowGuideGoldCoin) {
        sdk.ShowGuideGoldCoin = false;
        GuideOver(game ? game->mGoldCoinNum : nullptr, "cash");
    }
}
