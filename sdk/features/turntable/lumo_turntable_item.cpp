/*
 * Gives one wheel slice its width, angle, colours and prize, and later flashes its background;
 * Layout comes first because the resting colour depends on the index it stores.
 */
#include "sdk/features/turntable/lumo_turntable_item.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

namespace {
constexpr float kFlashIn = 0.3f, kFlashOut = 0.7f;
// Beyond six slices the icon would overlap its neighbours.
constexpr float kFullSizeAngle = 60;
}  // namespace

void LumoTurntableItem::Layout(float angle, int i, const HVAward& itemInfo) {
    index = i;
    data = itemInfo;
    if (bgImage) bgImage->fillAmount = angle / 360;
    // The half step turns the slice's middle, not its edge, to its place: with 8 slices of 45
    // degrees, slice 2 is turned by 112.5.
    transform()->SetLocalRotation((float(i) + 0.5f) * angle);
    if (containerTrans) containerTrans->SetLocalRotation(-0.5f * angle);
    if (angle < kFullSizeAngle && iconImage) {
        // With 8 slices, icon and label shrink to 45 / 60 = 0.75 of full size.
        const float s = angle / kFullSizeAngle;
        iconImage->transform()->SetLocalScale(engine::Vec2{s, s});
        if (awardText) awardText->transform()->SetLocalScale(engine::Vec2{s, s});
    }
    if (bgImage) bgImage->color = RestColor();
    if (awardText) {
        awardText->color = i % 2 ? yTextColor : xTextColor;
        awardText->SetText(foundation::DoubleExtensions::ToCurrencyString(itemInfo.amount, true));
    }
    if (iconImage) SDKTool::SetCurrencyIcon(iconImage, itemInfo.sysCode, itemInfo.sysIcon);
}

void LumoTurntableItem::AwardEffect() {
    if (!bgImage) return;
    bgImage->color = rewardColor;
    engine::ui::Image* bg = bgImage;
    const engine::Color rest = RestColor();
    // The background already has rewardColor, so this first tween just holds it for 0.3 s before
    // the fade back to the resting colour starts.
    engine::DOColor(bg, rewardColor, kFlashIn).SetTarget(bg).OnComplete([bg, rest] {
        engine::DOColor(bg, rest, kFlashOut).SetTarget(bg);
    });
}

}  // namespace sdk
