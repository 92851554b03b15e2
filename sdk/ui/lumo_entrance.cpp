/*
 * Ties an entrance object's visibility to its scene's switch, and its click to the feature
 * registry. Start reads the switch through FlushUI.
 */
#include "sdk/ui/lumo_entrance.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

bool LumoEntrance::Opens(SceneType type) {
    return type == SceneType::Slot || type == SceneType::Turntable || type == SceneType::ScratchCard;
}

void LumoEntrance::Start() {
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { OnClick(); });
    FlushUI();
}

void LumoEntrance::FlushUI() {
    // This switches the component's own object, so the state holds until FlushUI is called again
    // after the switch changes.
    gameObject()->SetActive(LumoSDK::SceneEntrance(sceneType));
}

void LumoEntrance::OnClick() {
    if (!Opens(sceneType)) return;
    if (!FeatureRegistry::Open(sceneType, nullptr))
        SdkLog::Warning("LumoEntrance: " + SceneTypeName(sceneType) + " is not built in");
}

}  // namespace sdk
