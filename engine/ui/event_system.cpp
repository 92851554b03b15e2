/*
 * Turns the frame's pointer events into handler calls on UI objects. Process hands each event to
 * ProcessPointerEvent, which updates that pointer's stored state, ray casts the canvases for the
 * topmost hit, then runs the enter/exit, press, drag and release steps in an order set by the
 * event's phase. The steps communicate through the PointerEventData fields, so a press records
 * what a later drag or release acts on. Handlers may destroy objects during these calls, so
 * objects are held as Ref and looked up again after a handler has run.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_components.h"

namespace engine::ui {
namespace {
// Enabled systems in the order they were enabled; the last entry is the current one.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Walks one drawing canvas's subtree in draw order, collecting graphics under the world point.
class RaycastWalk {
public:
    RaycastWalk(Canvas* canvas, Vec2 screen, std::vector<RaycastResult>& out)
        : canvas_(canvas), screen_(screen), world_(canvas->ScreenToWorld(screen)), out_(out) {}

    // Canvas groups above the canvas still decide whether it blocks, so their combined state seeds
    // the walk. Clipping starts as false, so a mask above this canvas does not cut its hits.
    void Run() {
        bool blocks = true;
        Transform* above = canvas_->transform()->parent();
        if (above) blocks = CanvasGroup::BlocksRaycastsInHierarchy(above->gameObject());
        Walk(canvas_->transform(), blocks, false, above ? PlaceFromRoot(*above) : Placement{});
    }

private:
    // blocks and clipped are passed by value: a group or mask changes them for its own subtree and
    // leaves siblings untouched.
    void Walk(Transform* t, bool blocks, bool clipped, const Placement& parent) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) return;
        if (t != canvas_->transform() && IsOverridingCanvasObject(go)) return;  // cast on its own
        Placement here = PlaceChild(*t, parent);
        // Scaled to nothing: neither this object nor its children cover any point.
        const Affine2& m = here.localToWorld;
        // This also protects the Inverse calls below, which need a non-zero determinant.
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
        RectMask2D* mask = nullptr;
        bool haveLocal = false;
        Vec2 local;
        // Groups and the mask are settled in a pass of their own, so the result does not depend on
        // whether they come before or after a graphic in the component list.
        for (auto& c : go->components()) {
            auto* ui = FastCast<UiBehaviour>(c.get());
            if (!ui || !ui->enabled()) continue;
            if (ui->role() == UiRole::CanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(ui);
                // Normally the group and everything above it must block: an inherited false with
                // an own true stays false. With ignoreParentGroups the own flag alone counts, so
                // the same case gives true.
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
            } else if (ui->role() == UiRole::RectMask) {
                mask = static_cast<RectMask2D*>(ui);
            }
        }
        for (auto& c : go->components()) {
            auto* ui = FastCast<UiBehaviour>(c.get());
            if (!ui || !ui->enabled() || ui->role() != UiRole::Graphic) continue;
            auto* g = static_cast<Graphic*>(ui);
            // The number is taken before the filters, so depth is the draw position among all
            // enabled graphics visited. If the first is no ray cast target and the second is hit,
            // the hit has depth 1.
            int depth = depth_++;
            if (!g->raycastTarget || !blocks || clipped) continue;
            if (!haveLocal) {
                local = here.localToWorld.Inverse().Apply(world_);
                haveLocal = true;
            }
            if (!g->RaycastLocal(local, here.rect)) continue;
            RaycastResult r;
            r.gameObject = go;
            r.graphic = g;
            r.canvas = canvas_;
            r.camera = canvas_->eventCamera();
            r.screenPosition = screen_;
            r.worldPosition = world_;
            r.sortingLayer = canvas_->sortingLayer;
            r.sortingOrder = canvas_->sortingOrder;
            r.depth = depth;
            out_.push_back(std::move(r));
        }
        // Applied after this object's own graphics were tested, so a mask limits its children and
        // not the object it sits on. Once clipped, a subtree stays clipped whatever masks lie
        // deeper.
        if (mask && !clipped) {
            if (!haveLocal) local = here.localToWorld.Inverse().Apply(world_);
            const Rect& r = here.rect;
            // Padding 0 and 1 move the near edges, 2 and 3 the far ones. With x 0, width 100,
            // padding[0] 10 and padding[2] 20, the inner rectangle starts at 10 and is 70 wide.
            Rect inner{r.x + mask->padding[0], r.y + mask->padding[1],
                       r.width - mask->padding[0] - mask->padding[2],
                       r.height - mask->padding[1] - mask->padding[3]};
            clipped = !inner.Contains(local);
        }
        const auto& kids = t->children();
        for (size_t i = 0; i < kids.size(); ++i) Walk(kids[i], blocks, clipped, here);
    }

    Canvas* canvas_;
    Vec2 screen_, world_;
    std::vector<RaycastResult>& out_;
    int depth_ = 0;
};
}  // namespace

EventSystem::~EventSystem() {
    std::erase(Systems(), this);
}

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().back();
}

// Erasing before appending keeps a single entry per system and moves a re-enabled one to the end,
// which makes it current.
void EventSystem::OnEnable() {
    EnsureUiHooks();
    pointers_.clear();
    std::erase(Systems(), this);
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Presses and hovers in flight are dropped when it is enabled again.
    std::erase(Systems(), this);
}

float EventSystem::dragThresholdPixels() const {
    // With the default of 10, a screen 1080 high gives 10 * 1080 / 1920 = 5.625 pixels; one 320
    // high would give 1.67 and is raised to 2.
    return std::max(2.0f, pixelDragThreshold * ScreenSize().y / 1920.0f);
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& canvases = Canvas::all();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        // A canvas drawn by another one is covered by the walk of its drawing canvas; casting it
        // here as well would list its graphics twice.
        if (c->drawingCanvas() != c || !c->isActiveAndEnabled()) continue;
        // Only a disabled GraphicRaycaster takes a canvas out; a canvas without one is still cast.
        if (auto* gr = c->gameObject()->GetComponent<GraphicRaycaster>(); gr && !gr->enabled()) continue;
        size_t first = out.size();
        RaycastWalk(c, screen, out).Run();
        // Rank canvases within the results by their place in the enable order (ties of sorting).
        for (size_t k = first; k < out.size(); ++k) out[k].index = int(i);
    }
    // Canvas rank is compared before depth because depth restarts at 0 for each canvas. With equal
    // sorting, a hit of depth 0 on canvas 2 comes before one of depth 9 on canvas 1.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.index != b.index) return a.index > b.index;
        return a.depth > b.depth;
    });
    // The canvas rank kept in index has served the sort and is now replaced by the final position.
    for (size_t k = 0; k < out.size(); ++k) out[k].index = int(k);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& p : pointers_)
        if ((pointerId < 0 || p->pointerId == pointerId) && p->pointerEnter.alive()) return true;
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    for (auto& p : pointers_)
        if (p->pointerId == id) return p.get();
    return nullptr;
}

// Creates the state on first sight of an id and keeps it after release, since counting repeated
// clicks needs lastPress and clickTime from the earlier press. The unique_ptr keeps the returned
// reference valid when the vector grows.
PointerEventData& EventSystem::Pointer(int id) {
    for (auto& p : pointers_)
        if (p->pointerId == id) return *p;
    pointers_.push_back(std::make_unique<PointerEventData>(this));
    pointers_.back()->pointerId = id;
    return *pointers_.back();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Log::Error("EventSystem.SetSelectedGameObject: called while a selection is changing; ignored");
        return;
    }
    if (go == selected_.get()) return;
    // Blocks nested calls from the deselect and select handlers, which would otherwise change
    // selected_ halfway through. While the deselect handler runs, selected_ still names the old
    // object.
    selecting_ = true;
    BaseEventData data(this);
    Ref<GameObject> next(go);  // the deselect handler may destroy it
    if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data);
    selected_ = next;
    if (GameObject* now = next.get()) ExecuteEvents::Execute<ISelectHandler>(now, data);
    selecting_ = false;
}

// Looks upwards from the hit for a select handler, so pressing a child of the selected object
// keeps the selection. Pressing elsewhere, or on nothing, clears it; selecting the new object is
// left to the handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
    (void)data;
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Process() {
    // A handler may destroy or disable this system, so the handle is checked after each event
    // before any member is touched again.
    Ref<EventSystem> self(this);
    const auto& events = Input::pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        PointerEvent e = events[i];
        ProcessPointerEvent(e);
        if (!self.alive() || !isActiveAndEnabled()) return;
    }
    // Sent once per frame after the pointer events, even when there were none, so it reaches the
    // object selected by this frame's presses.
    if (GameObject* sel = selected_.get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, data);
    }
}

void EventSystem::ProcessPointerEvent(const PointerEvent& e) {
    PointerEventData& p = Pointer(e.id);
    p.Reset();
    // Must come before position is overwritten, as it needs the previous one.
    p.delta = e.position - p.position;
    p.position = e.position;
    RaycastAll(p.position, hits_);
    if (hits_.empty())
        p.pointerCurrentRaycast.Clear();
    else
        p.pointerCurrentRaycast = hits_[0];
    switch (e.phase) {
        case PointerPhase::Down:
            // A press without the release of the previous one (lost focus): finish that first.
            if (p.pressed()) ProcessRelease(p);
            // The distance from the pointer's last known place is no movement of this press: a
            // touch that lifted at (100, 100) and lands at (500, 300) would otherwise report (400,
            // 200).
            p.delta = {};
            ProcessMove(p);
            ProcessPress(p);
            break;
        case PointerPhase::Move:
            ProcessMove(p);
            ProcessDrag(p);
            break;
        case PointerPhase::Scroll:
            p.delta = {};
            p.scrollDelta = e.scrollDelta;
            ProcessMove(p);
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(), p);
            break;
        case PointerPhase::Up:
            // A release can arrive at a new position, so hover and drag catch up first. The drop
            // and click then see the final place.
            ProcessMove(p);
            ProcessDrag(p);
            ProcessRelease(p);
            // A finger that lifts is no longer over anything; the mouse still is.
            if (e.id != 0) HandleEnterExit(p, nullptr);
            break;
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.get());
}

// Sends exits from the old object upwards and enters from the new one upwards, both stopping below
// their nearest shared ancestor. Going from Panel/A/Icon to Panel/B exits Icon and A and enters B,
// while Panel gets nothing. Moving onto a child of the old object exits nothing.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    // Enter and exit handlers may destroy objects at once: chains are walked as handles.
    thread_local std::vector<Ref<GameObject>> chain;
    Ref<GameObject> target(newEnter);
    // If the old object was destroyed, its parent path is gone, so hovered serves as the record of
    // who is still owed an exit.
    if (!newEnter || !p.pointerEnter.alive()) {
        // Leave everything (snapshot: handlers may change the list).
        thread_local std::vector<Ref<GameObject>> leaving;
        leaving.swap(p.hovered);
        p.hovered.clear();
        for (auto& h : leaving)
            if (GameObject* go = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(go, p);
        leaving.clear();
        newEnter = target.get();
        if (!newEnter) {
            p.pointerEnter.reset();
            return;
        }
    }
    if (p.pointerEnter == newEnter) return;
    // Exit up to the first common ancestor, then enter down from there.
    GameObject* common = nullptr;
    if (GameObject* old = p.pointerEnter.get()) {
        for (Transform* a = old->transform(); a && !common; a = a->parent())
            for (Transform* b = newEnter->transform(); b; b = b->parent())
                if (a == b) {
                    common = a->gameObject();
                    break;
                }
        chain.clear();
        for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (const Ref<GameObject>& h : chain) {
            GameObject* go = h.get();
            if (!go) continue;
            // Removed before the handler runs, so the handler already sees the list without its
            // object; dead entries go at the same time.
            std::erase_if(p.hovered, [go](const Ref<GameObject>& e) { return !e.alive() || e.get() == go; });
            ExecuteEvents::Execute<IPointerExitHandler>(go, p);
        }
        chain.clear();
        newEnter = target.get();
        if (!newEnter) {
            p.pointerEnter.reset();
            return;
        }
    }
    // Set before the enter handlers run, so IsPointerOverGameObject is already true inside them.
    p.pointerEnter = newEnter;
    chain.clear();
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (const Ref<GameObject>& h : chain) {
        GameObject* go = h.get();
        if (!go) continue;
        p.hovered.push_back(h);
        ExecuteEvents::Execute<IPointerEnterHandler>(go, p);
    }
    chain.clear();
}

void EventSystem::ProcessPress(PointerEventData& p) {
    // Handlers may destroy the hit object (or a parent) at once: hold a handle, not a pointer.
    Ref<GameObject> over = p.pointerCurrentRaycast.gameObject;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Has to precede the down handler: a handler that selects its object on press would otherwise
    // have that selection judged and possibly cleared here.
    DeselectIfSelectionChanged(over.get(), p);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.get(), p);
    // Lets an object with only a click handler take the press, which the click check in
    // ProcessRelease requires.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    double now = Time::unscaledTime();
    // Each press is timed from the one before it. Presses on one object at 1.0, 1.2 and 1.4
    // seconds count 1, 2, 3; another at 2.0 starts again at 1.
    if (pressed && p.lastPress == pressed && now - p.clickTime < 0.3)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
    // Comes after useDragThreshold was set to true, so a handler can turn it off for this press.
    if (GameObject* drag = p.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, p);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    // The pointerDrag test keeps a drag going after the press was handed over below, when
    // pressed() is false.
    if (!p.IsPointerMoving() || (!p.pressed() && !p.pointerDrag.alive())) return;
    // Measured from the press position rather than by delta, so many small moves add up to a drag.
    bool beyond = (p.position - p.pressPosition).Length() >= dragThresholdPixels();
    bool moving = !p.useDragThreshold || beyond;
    // A press that travelled beyond the threshold is no longer a click.
    if (beyond) p.eligibleForClick = false;
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging && moving) {
        // dragging is still false while the begin handler runs.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p);
        p.dragging = true;
    }
    if (!p.dragging) return;
    // Dragging something other than what was pressed releases the press.
    if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, p);
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // Looked up again because the begin or up handler may have destroyed the drag target.
    if ((drag = p.pointerDrag.get())) ExecuteEvents::Execute<IDragHandler>(drag, p);
}

// Sends up, click, drop and end drag in that order. The click needs the release hit to resolve to
// the object that took the press: pressing a button's label and releasing on its icon both resolve
// to the button, so it is clicked.
void EventSystem::ProcessRelease(PointerEventData& p) {
    // The up and click handlers may destroy what is under the pointer at once.
    Ref<GameObject> over = p.pointerCurrentRaycast.gameObject;
    if (GameObject* press = p.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, p);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    GameObject* press = p.pointerPress.get();
    if (press && press == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, p);
    bool wasDragging = p.dragging && p.pointerDrag.alive();
    if (wasDragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), p);
    p.eligibleForClick = false;
    // Empty when a drag took over the press, so the next press starts counting at 1.
    p.lastPress = p.pointerPress;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    // pointerDrag and dragging are cleared only after this, so the end handler can still read
    // them.
    if (wasDragging)
        if (GameObject* drag = p.pointerDrag.get()) ExecuteEvents::Execute<IEndDragHandler>(drag, p);
    p.dragging = false;
    p.pointerDrag.reset();
}

}  // namespace engine::ui
