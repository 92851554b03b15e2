// EventSystem: one per scene. In the engine's Pointer stage it reads the frame's pointer events,
// ray casts every canvas and sends down, up, click, enter, exit and drag events; it also holds
// the selected object (text fields) and sends it update events each frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Dispatches pointer input to UI handlers.
class EventSystem : public UiBehaviour {
public:
    const char* TypeName() const override { return "EventSystem"; }
    ~EventSystem() override;

    /// The active event system (the last one enabled), or null.
    static EventSystem* current();

    /// Movement before a press becomes a drag, in pixels at the 1920-pixel reference height
    /// (scaled with the screen height, at least 2 pixels).
    float pixelDragThreshold = 10;
    /// The threshold in screen pixels for the current screen.
    float dragThresholdPixels() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the previous object and selects go (null clears), sending the events.
    void SetSelectedGameObject(GameObject* go);

    /// Every ray cast target under a screen point, topmost first: canvases by sorting layer and
    /// order (higher first), then later-drawn graphics first. Masks, canvas groups that do not
    /// block, inactive objects and disabled graphics are skipped.
    static void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& out);
    /// The same for a pointer's position.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
        RaycastAll(data.position, out);
    }
    /// True when the pointer (any pointer for -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The state of a pointer, or null when it has not been seen.
    const PointerEventData* GetPointerData(int pointerId) const;

    /// Handles the frame's pointer events (the Pointer stage calls this).
    void Process();
    /// Handles one pointer event now.
    void ProcessPointerEvent(const PointerEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int id);
    void ProcessMove(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void ProcessPress(PointerEventData& p);
    void ProcessRelease(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);

    std::vector<std::unique_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> hits_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine::ui
