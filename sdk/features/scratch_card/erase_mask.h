// The scratchable cover of a scratch card: pointer strokes clear its pixels along a smoothed curve;
// a check every 0.2 s after the first scratch reports the cleared share and ends the card at
// `rate` percent of the cover's opaque pixels.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/ui/event_handlers.h"
#include "sdk/features/scratch_card/scratch_surface.h"

namespace engine::ui {
class RawImage;
}

namespace sdk {

/// On the cover's raw image widget.
class EraseMask : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IInitializePotentialDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IPointerUpHandler {
public:
    const char* TypeName() const override { return "EraseMask"; }

    /// Brush radius in cover pixels.
    int brushSize = 50;
    /// Percentage of the opaque pixels cleared at which the card counts as scratched.
    int rate = 70;
    /// Screen distance per curve segment, and the smallest finger movement that draws.
    float radius = 12;
    float distance = 1;

    bool isStartEraser = false;
    bool isEndEraser = false;
    bool isLock = false;
    /// Last percentage reported.
    double curFate = 0;

    /// First scratch of the card; the card counts as scratched; the percentage after each check.
    std::vector<std::function<void()>> eraserStartEvent, eraserEndEvent;
    std::vector<std::function<void(double)>> eraserProgressEvent;

    /// Shows the cover and makes a fresh working copy of it (all of it covered again).
    void EraseInit(const std::shared_ptr<engine::Texture>& cover);
    void SetLock(bool lock) { isLock = lock; }
    /// Cleared share of the opaque pixels in percent (2 decimals).
    double getTransparentPercent() const { return surface_.Percent(); }
    const ScratchSurface& surface() const { return surface_; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    /// Erases at the screen points that fall on the cover, in one pass.
    void EraseAtScreen(const std::vector<engine::Vec2>& screen, const engine::Camera* camera);
    void Progress();
    engine::Task ProgressTimer();

    engine::ui::RawImage* uiTex_ = nullptr;
    ScratchSurface surface_;
    engine::TaskHandle timer_;
    bool startDraw_ = false, twoPoints_ = false;
    engine::Vec2 lastPos_, penultPos_;
};

}  // namespace sdk
