// One slice of the wheel: a radially filled background, the prize's icon and amount, and the
// flash of a winning slice.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "sdk/ui/hv_data.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// On the slice template of the turntable view.
class LumoTurntableItem : public engine::Component {
public:
    const char* TypeName() const override { return "LumoTurntableItem"; }

    engine::ui::Image* bgImage = nullptr;
    /// Holds icon and label; turned back by half a slice so they stand on the slice's middle.
    engine::Transform* containerTrans = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* awardText = nullptr;
    int index = 0;
    HVAward data;
    engine::Color rewardColor = engine::Color::Hex(0xFFBD00);
    engine::Color xColor = engine::Color::Hex(0xFFFFFF);
    engine::Color xTextColor{1, 0.92f, 0.016f, 1};
    engine::Color yColor = engine::Color::Hex(0xDFD4FF);
    engine::Color yTextColor = engine::Color::White();

    /// Places the slice: `angle` degrees wide, the index-th from the pointer, showing itemInfo.
    void Layout(float angle, int index, const HVAward& itemInfo);
    /// The winning slice's flash.
    void AwardEffect();
    /// The background colour of this slice at rest.
    engine::Color RestColor() const { return index % 2 ? yColor : xColor; }
};

}  // namespace sdk
