// The offline box's screen: three idle gifts; the picked one (after a rewarded advertisement when
// the server asks) moves to the centre, opens and pays through the settlement; no-thanks closes.
#pragma once
#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;

/// One gift box of the offline box view.
class GiftItem : public engine::Component {
public:
    const char* TypeName() const override { return "GiftItem"; }

    /// The closed box; a click picks it.
    engine::ui::Button* close = nullptr;
    /// The opened box, shown when it opens.
    engine::GameObject* open = nullptr;
    /// The glow behind the box.
    engine::ui::Image* bg = nullptr;
    /// Position of the box (0 to 2).
    int index = 0;
    /// The idle animation.
    engine::Animation* idle = nullptr;
    /// Called with index when the box is clicked.
    std::function<void(int)> callback;

    /// Stores the index and the pick callback.
    void Init(int index, std::function<void(int)> callback);

protected:
    void Start() override;
};

/// View of SceneType::OfflineBox.
class LumoOfflineBoxView : public LumoView {
public:
    const char* TypeName() const override { return "LumoOfflineBoxView"; }

    std::array<GiftItem*, 3> items{};
    ButtonCustom* noThankBtn = nullptr;
    /// Local position the picked box moves to.
    engine::Vec2 openAwardPos{0, -50};
    /// Set by a rewarded advertisement that played to the end or earned its reward.
    bool isReward = false;
    /// The box being opened; -1 before a pick succeeds.
    int picked = -1;

    /// A box was picked.
    void Get(int index);
    /// The no-thanks handler (reports the cancel).
    void Close();

protected:
    void Start() override;

private:
    void Pay(int index);
    void Open(int index);
    void Settle();
};

}  // namespace sdk
