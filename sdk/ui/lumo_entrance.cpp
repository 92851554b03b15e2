#include "sdk/ui/lumo_entrance.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "sdk/core/login/lumo_sdk.h"

namespace sdk {

std::map<SceneType, std::function<void()>>& LumoEntrance::Openers() {
    static std::map<SceneType, std::function<void()>> openers;
    return openers;
}

void LumoEntrance::SetOpener(SceneType type, std::function<void()> open) {
    if (type == SceneType::Slot || type == SceneType::Turntable || type == SceneType::ScratchCard)
        Openers()[type] = std::move(open);
}

void LumoEntrance::Start() {
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { OnClick(); });
    FlushUI();
}

void LumoEntrance::FlushUI() {
    gameObject()->SetActive(LumoSDK::SceneEntrance(sceneType));
}

void LumoEntrance::OnClick() {
    auto it = Openers().find(sceneType);
    if (it != Openers().end() && it->second) it->second();
}

}  // namespace sdk
