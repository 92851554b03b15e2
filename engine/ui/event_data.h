// Data carried by UI events: ray cast hits and per-pointer state.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
struct Camera;
}

namespace engine::ui {

class EventSystem;
class Graphic;
class Canvas;

/// One hit of a ray cast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    /// Camera of the hit's canvas (null in overlay mode).
    const Camera* camera = nullptr;
    Vec2 screenPosition;
    Vec2 worldPosition;
    int sortingLayer = 0, sortingOrder = 0;
    /// Draw position within its canvas (later draws on top).
    int depth = 0;
    /// Position in the sorted hit list (0 = topmost).
    int index = 0;
    bool isValid() const { return gameObject.alive(); }
    void Clear() { *this = RaycastResult{}; }
};

/// Base of every event's data.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    /// Set by a handler that consumed the event.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
    /// The event system's selected object.
    GameObject* selectedObject() const;
};

/// State of one pointer (mouse id 0, touches 1..), kept between its events.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    int pointerId = 0;
    /// Screen pixels, y up from the bottom-left.
    Vec2 position;
    /// Movement since the previous event of this pointer.
    Vec2 delta;
    /// Wheel movement of a scroll event (y up when the wheel turns away from the player).
    Vec2 scrollDelta;
    Vec2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Object the pointer is over (first enter handler up from the hit).
    Ref<GameObject> pointerEnter;
    /// Object that took the press (down handler, else click handler), while pressed.
    Ref<GameObject> pointerPress;
    /// The object actually hit at press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// Object that was pressed last.
    Ref<GameObject> lastPress;
    /// Object receiving drag events (first drag handler up from the press hit).
    Ref<GameObject> pointerDrag;
    /// Objects the pointer is inside (the enter chain), innermost first.
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    /// False lets a drag start with the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    /// Camera of the canvas under the pointer / of the press (null in overlay mode).
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    bool IsPointerMoving() const { return delta.LengthSquared() > 0; }
    bool pressed() const { return pointerPress.alive() || rawPointerPress.alive(); }
};

}  // namespace engine::ui
