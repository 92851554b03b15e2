// One reel of the slot machine: the prizes' symbols stacked one above the other, scrolled down
// through the reel's window (local y 0 is its centre) and stopped on the symbol of a prize id.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/effects/curve.h"
#include "sdk/ui/hv_data.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// One symbol on a reel: the prize it stands for and its picture.
class MachineItem : public engine::Component {
public:
    const char* TypeName() const override { return "MachineItem"; }

    HVAward data;
    /// Local position when the current scroll began.
    engine::Vec2 startPos;

    /// Keeps the prize and shows the picture (and the amount, when the symbol has an "amount" label).
    void Layout(const HVAward& award, std::shared_ptr<engine::Sprite> sprite);
};

/// One reel (numbered 1 to 3).
class ScrollMachine : public engine::Component {
public:
    const char* TypeName() const override { return "ScrollMachine"; }

    /// The symbol template (an inactive child is fine: the copies are switched on).
    engine::GameObject* matchineItem = nullptr;
    /// Picture of symbol i.
    std::vector<std::shared_ptr<engine::Sprite>> randomSprites;
    engine::Vec2 itemSize{117, 94};
    int interval = 15;
    int curIndex = 1;
    float itemHeightDis = 0;
    float topPos_y = 0;
    float bottomPos_y = 0;
    float frameDis = 0;
    int itemCount = 0;
    std::vector<MachineItem*> machineItemList;
    std::function<void()> finishCallback;
    float runDis = 0;
    int stopId = -1;
    /// Elapsed fraction to travelled fraction (0 to 0, 1 to 1).
    engine::AnimationCurve curve = DefaultCurve();
    int turns = 5;
    float scrollTime = 4;
    float curTime = 0;
    /// Seconds between the start of one reel and the next.
    static constexpr float kStagger = 0.3f;

    /// Prizes shown on a reel at most.
    static constexpr int kReelPrizes = 9;

    /// Builds the symbols of the prizes (the first nine at most; one or two prizes repeat to three
    /// symbols) for reel `index`.
    void Layout(int index, const std::vector<HVAward>& awards);
    /// Scrolls `turns` - 1 cycles and on to the symbol of prize id `id`, after the reel's stagger;
    /// calls `callback` (may be empty) when it stops.
    void StartScroll(int id, std::function<void()> callback);
    /// Places the symbols for a fraction of the scroll time.
    void SetPosition(float timePercent);
    /// Distance of a scroll to stopId: the cycles plus the way to its first symbol. An id on no
    /// symbol scrolls whole cycles only.
    float GetTotalDis() const;
    /// The symbol whose centre is in the window (closest to y 0), or null.
    MachineItem* CentreItem() const;
    /// Whether a scroll runs.
    bool scrolling() const { return scrolling_; }

    /// Ease-out: fast at first, slowing to a stop.
    static engine::AnimationCurve DefaultCurve();

private:
    engine::Task Scroll();
    bool scrolling_ = false;
};

}  // namespace sdk
