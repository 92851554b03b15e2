/*
 * Starts the panel's opening tween on activation and sets the canvas scaler's matching side once.
 */
#include "sdk/ui/lumo_view_ani.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_scaler.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

void LumoViewAni::OnEnable() {
    if (viewType != ViewAniType::Scale_Outback) return;
    // A tween left from an earlier activation would keep writing the scale against the new one.
    engine::DOKill(transform());
    transform()->SetLocalScale(0.85f);
    engine::DOScale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

void LumoViewAdjust::Awake() {
    if (auto* scaler = gameObject()->GetComponent<engine::ui::CanvasScaler>())
        scaler->matchWidthOrHeight = SDKTool::IsPhone() ? 0.0f : 1.0f;
}

}  // namespace sdk
