// Event handler interfaces. A component implements the ones it wants (multiple inheritance next
// to its component base); ExecuteEvents delivers them. Each interface has a static Send used by
// the delivery templates, so new interfaces only need the same shape.
#pragma once
#include "engine/ui/event_data.h"

namespace engine::ui {

/// Marker base of every handler interface.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define BR_UI_POINTER_HANDLER(Interface, Method)                                                           \
    class Interface : public IEventSystemHandler {                                                         \
    public:                                                                                                \
        virtual void Method(PointerEventData& eventData) = 0;                                              \
        static void Send(Interface* h, BaseEventData& d) { h->Method(static_cast<PointerEventData&>(d)); } \
    };

/// Pointer pressed on the object (or a child without its own handler).
BR_UI_POINTER_HANDLER(IPointerDownHandler, OnPointerDown)
/// Pointer released after a press that this object took.
BR_UI_POINTER_HANDLER(IPointerUpHandler, OnPointerUp)
/// Press and release on the same object without a drag beyond the threshold.
BR_UI_POINTER_HANDLER(IPointerClickHandler, OnPointerClick)
/// Pointer moved onto the object.
BR_UI_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter)
/// Pointer moved off the object (or a touch ended).
BR_UI_POINTER_HANDLER(IPointerExitHandler, OnPointerExit)
/// A drag may start (sent at press to the drag target).
BR_UI_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
/// The pointer moved beyond the drag threshold while pressed.
BR_UI_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag)
/// Each move while dragging.
BR_UI_POINTER_HANDLER(IDragHandler, OnDrag)
/// Release after a drag.
BR_UI_POINTER_HANDLER(IEndDragHandler, OnEndDrag)
/// Release after a drag, on the object under the pointer.
BR_UI_POINTER_HANDLER(IDropHandler, OnDrop)
/// The wheel turned over the object (or a child without its own handler).
BR_UI_POINTER_HANDLER(IScrollHandler, OnScroll)

#undef BR_UI_POINTER_HANDLER

#define BR_UI_BASE_HANDLER(Interface, Method)                              \
    class Interface : public IEventSystemHandler {                         \
    public:                                                                \
        virtual void Method(BaseEventData& eventData) = 0;                 \
        static void Send(Interface* h, BaseEventData& d) { h->Method(d); } \
    };

/// The object became the event system's selection.
BR_UI_BASE_HANDLER(ISelectHandler, OnSelect)
/// The object stopped being the selection.
BR_UI_BASE_HANDLER(IDeselectHandler, OnDeselect)
/// Every frame while selected (text fields read keys here).
BR_UI_BASE_HANDLER(IUpdateSelectedHandler, OnUpdateSelected)

#undef BR_UI_BASE_HANDLER

}  // namespace engine::ui
