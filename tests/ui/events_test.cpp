/*
 * Drives the event system with pointer gestures and checks which objects get which events, and in
 * what order. Handler components append an entry per event to one shared list, reached through
 * gLog, which the Events fixture points at its own log. A test builds images on the fixture's
 * canvas, plays a gesture, lets the app step and compares Log() with the expected sequence. Log()
 * also empties the list, so each comparison covers only what happened since the one before.
 */
#include <map>

#include "engine/core/game_object.h"
#include "engine/ui/execute_events.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Set in SetUp and cleared in TearDown. Handlers write through it without a check, so it must
// point at a live list whenever an event can arrive.
std::vector<std::string>* gLog = nullptr;

// Records every pointer event it receives as "object:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void Add(const char* e) { gLog->push_back(gameObject()->name() + ":" + e); }
};

class ClickOnly : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { gLog->push_back(gameObject()->name() + ":click"); }
};

// Takes the drag events but no press or click, so a child with a Recorder can own the press while
// this one owns the drag.
class Dragger : public Component,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Add("init"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& d) override {
        Add("drag");
        lastDelta = d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void Add(const char* e) { gLog->push_back(gameObject()->name() + ":" + e); }
    Vec2 lastDelta;
};

// A full-screen mask that lets a press through to one receiver only, the way the guide does:
// it looks under itself and hands the event to the first hit that is (inside) the receiver.
class PassThrough : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
public:
    GameObject* receiver = nullptr;
    void OnPointerDown(PointerEventData& d) override { Forward<IPointerDownHandler>(d); }
    void OnPointerUp(PointerEventData& d) override { Forward<IPointerUpHandler>(d); }
    void OnPointerClick(PointerEventData& d) override { Forward<IPointerClickHandler>(d); }
    // Looks under the pointer again for each event, so down, up and click are each matched to what
    // lies there at that moment. Hits outside the receiver are passed over rather than ending the
    // search. A hit on a child of the receiver starts at that child and goes up the hierarchy to a
    // handler of type H.
    template <class H>
    void Forward(PointerEventData& d) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(d.position, hits);
        for (auto& h : hits) {
            GameObject* go = h.gameObject.get();
            // A mask placed inside its receiver would otherwise pass the test below and forward
            // the event to itself without end.
            if (go == gameObject()) continue;
            if (receiver && (go == receiver || go->transform()->IsChildOf(receiver->transform()))) {
                ExecuteEvents::ExecuteHierarchy<H>(go, d);
                // The receiver and its children can both be among the hits, so going on could
                // deliver the same event twice.
                return;
            }
        }
    }
};

class Events : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gLog = &log;
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        // The base teardown runs while gLog is still set, so a handler called during it can still
        // write to log.
        UiTest::TearDown();
        gLog = nullptr;
    }
    std::string Log() {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : " ") + e;
        log.clear();
        return s;
    }
    Vec2 At(Vec2 local) { return ScreenOf(canvas, local); }
    std::vector<std::string> log;
    Canvas* canvas = nullptr;
};

TEST_F(Events, TapSendsEnterDownUpClickInOrder) {
    MakeImage("button", canvas->transform(), {}, {200, 100})->gameObject()->AddComponent<Recorder>();
    Tap(At({0, 0}));
    EXPECT_EQ(Log(), "button:enter button:down button:up button:click");
    // The mouse stays over it; moving away exits.
    Move(At({500, 500}));
    app->Step();
    EXPECT_EQ(Log(), "button:exit");
}

TEST_F(Events, TouchLeavesWhenTheFingerLifts) {
    MakeImage("button", canvas->transform(), {}, {200, 100})->gameObject()->AddComponent<Recorder>();
    // Pointer 1 is a finger. Once lifted it is over nothing, so the exit comes within the tap,
    // with no further move.
    Tap(At({0, 0}), 1);
    EXPECT_EQ(Log(), "button:enter button:down button:up button:click button:exit");
}

TEST_F(Events, ReleaseElsewhereGivesNoClick) {
    MakeImage("a", canvas->transform(), {-200, 0}, {200, 100})->gameObject()->AddComponent<Recorder>();
    MakeImage("b", canvas->transform(), {200, 0}, {200, 100})->gameObject()->AddComponent<Recorder>();
    // The press stays with a until the release: a gets the up although the pointer is already over
    // b, and b, which was never pressed, gets neither up nor click.
    Down(At({-200, 0}));
    Move(At({200, 0}));
    Up(At({200, 0}));
    app->Step();
    EXPECT_EQ(Log(), "a:enter a:down a:exit b:enter a:up");
}

TEST_F(Events, MovingBeyondTheDragThresholdCancelsTheClick) {
    MakeImage("button", canvas->transform(), {}, {600, 600})->gameObject()->AddComponent<Recorder>();
    float threshold = events->dragThresholdPixels();
    EXPECT_NEAR(threshold, 5, 1e-4f);  // 10 reference pixels on a half-height screen
    Vec2 p = At({0, 0});
    Down(p);
    Move(p + Vec2{threshold * 0.5f, 0});
    Up(p + Vec2{threshold * 0.5f, 0});
    app->Step();
    EXPECT_EQ(Log(), "button:enter button:down button:up button:click");
    // This time the pointer goes out 6 pixels and comes back, so it is released at the very point
    // of the press and only the distance in between can cost it the click. There is no second
    // enter because the pointer never left the button.
    Down(p);
    Move(p + Vec2{threshold + 1, 0});
    Up(p);
    app->Step();
    EXPECT_EQ(Log(), "button:down button:up");
}

TEST_F(Events, EventsBubbleToTheFirstHandlingAncestor) {
    Image* button = MakeImage("button", canvas->transform(), {}, {300, 300});
    button->gameObject()->AddComponent<ClickOnly>();
    Image* label = MakeImage("label", button->transform(), {}, {100, 50});
    // The label is hit but has no handlers, so the click goes up to its parent. lastPress names
    // the object that handled the press, while pointerPressRaycast keeps the object that was hit.
    Tap(At({0, 0}));
    EXPECT_EQ(Log(), "button:click");
    const PointerEventData* p = events->GetPointerData(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lastPress.get(), button->gameObject());
    EXPECT_EQ(p->pointerPressRaycast.gameObject.get(), label->gameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
}

TEST_F(Events, DragStartsAfterTheThresholdAndEndsOnRelease) {
    Image* list = MakeImage("list", canvas->transform(), {}, {600, 600});
    auto* drag = list->gameObject()->AddComponent<Dragger>();
    Image* item = MakeImage("item", list->transform(), {}, {200, 100});
    item->gameObject()->AddComponent<Recorder>();
    Vec2 p = At({0, 0});
    Down(p);
    app->Step();
    EXPECT_EQ(Log(), "item:enter item:down list:init");
    Move(p + Vec2{2, 0});
    app->Step();
    EXPECT_EQ(Log(), "");
    Move(p + Vec2{20, 0});
    app->Step();
    // Dragging the list releases the item's press.
    EXPECT_EQ(Log(), "list:begin item:up list:drag");
    Move(p + Vec2{30, 5});
    app->Step();
    EXPECT_EQ(Log(), "list:drag");
    // The delta is counted from the previous move, {30, 5} - {20, 0} = {10, 5}, and not from the
    // press.
    EXPECT_NEAR(drag->lastDelta.x, 10, 1e-4f);
    EXPECT_NEAR(drag->lastDelta.y, 5, 1e-4f);
    // The item had its up when the drag began, so the release brings it neither a second up nor a
    // click.
    Up(p + Vec2{30, 5});
    app->Step();
    EXPECT_EQ(Log(), "list:end");
}

TEST_F(Events, EnterAndExitFollowTheHierarchy) {
    Image* panel = MakeImage("panel", canvas->transform(), {}, {600, 600});
    panel->gameObject()->AddComponent<Recorder>();
    Image* a = MakeImage("a", panel->transform(), {-150, 0}, {200, 200});
    a->gameObject()->AddComponent<Recorder>();
    Image* b = MakeImage("b", panel->transform(), {150, 0}, {200, 200});
    b->gameObject()->AddComponent<Recorder>();
    // The panel is entered along with the child under the pointer, child first. Going from a to b
    // changes only what the two do not share, and the panel is the parent of both.
    Move(At({-150, 0}));
    app->Step();
    EXPECT_EQ(Log(), "a:enter panel:enter");
    Move(At({150, 0}));
    app->Step();
    EXPECT_EQ(Log(), "a:exit b:enter");  // the panel stays entered
    Move(At({0, 250}));
    app->Step();
    EXPECT_EQ(Log(), "b:exit");
    Move(At({900, 0}));
    app->Step();
    EXPECT_EQ(Log(), "panel:exit");
}

TEST_F(Events, GuideMaskPassesTheTapToItsTargetOnly) {
    Image* target = MakeImage("target", canvas->transform(), {-200, 0}, {200, 200});
    target->gameObject()->AddComponent<Recorder>();
    Image* other = MakeImage("other", canvas->transform(), {200, 0}, {200, 200});
    other->gameObject()->AddComponent<Recorder>();
    // The mask is made last and lies over both images, so it is the object the pointer enters.
    // PassThrough forwards no enter or exit, which is why the target logs only down, up and click.
    Image* mask = MakeImage("mask", canvas->transform(), {}, {1080, 1920});
    auto* pass = mask->gameObject()->AddComponent<PassThrough>();
    pass->receiver = target->gameObject();
    Tap(At({-200, 0}));
    EXPECT_EQ(Log(), "target:down target:up target:click");
    // The hits here are the mask and other, neither of them inside the receiver, so the events are
    // dropped.
    Tap(At({200, 0}));
    EXPECT_EQ(Log(), "");
}

TEST_F(Events, HandlerThatDestroysItsObjectIsSafe) {
    class Closer : public Component, public IPointerDownHandler, public IPointerClickHandler {
    public:
        void OnPointerDown(PointerEventData&) override {}
        // Destroys the object while the click is still being handed to its components, so the
        // Recorder behind it logs no click.
        void OnPointerClick(PointerEventData&) override { DestroyImmediate(gameObject()); }
    };
    Image* popup = MakeImage("popup", canvas->transform(), {}, {300, 300});
    popup->gameObject()->AddComponent<Closer>();
    popup->gameObject()->AddComponent<Recorder>();  // after Closer: its object is gone by then
    Tap(At({0, 0}));
    EXPECT_EQ(Log(), "popup:enter popup:down popup:up");
    Move(At({10, 10}));
    app->Step();
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// Logs every pointer event and destroys an object at once when it receives the fatal one.
class Doomed : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IInitializePotentialDragHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler,
               public IDropHandler,
               public IScrollHandler {
public:
    std::string fatal;
    GameObject* victim = nullptr;
    void OnPointerDown(PointerEventData&) override { Got("down"); }
    void OnPointerUp(PointerEventData&) override { Got("up"); }
    void OnPointerClick(PointerEventData&) override { Got("click"); }
    void OnPointerEnter(PointerEventData&) override { Got("enter"); }
    void OnPointerExit(PointerEventData&) override { Got("exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Got("init"); }
    void OnBeginDrag(PointerEventData&) override { Got("begin"); }
    void OnDrag(PointerEventData&) override { Got("drag"); }
    void OnEndDrag(PointerEventData&) override { Got("end"); }
    void OnDrop(PointerEventData&) override { Got("drop"); }
    void OnScroll(PointerEventData&) override { Got("scroll"); }
    void Got(const char* e) {
        // Logs before destroying, since DestroyImmediate takes this component with it and no
        // member may be touched afterwards.
        gLog->push_back(e);
        if (fatal == e) DestroyImmediate(victim);
    }
};

TEST_F(Events, HandlerThatDestroysAnObjectAtOnceStopsItsEvents) {
    // Each gesture ends on another object, so the pointer's exit walks up from the destroyed one.
    enum class Gesture { Tap, Drag, Scroll };
    struct Case {
        const char* fatal;
        Gesture gesture;
    };
    const Case cases[] = {
        {"enter", Gesture::Tap},  {"down", Gesture::Tap},  {"init", Gesture::Tap},
        {"up", Gesture::Tap},     {"click", Gesture::Tap}, {"exit", Gesture::Tap},
        {"begin", Gesture::Drag}, {"drag", Gesture::Drag}, {"up", Gesture::Drag},
        {"drop", Gesture::Drag},  {"end", Gesture::Drag},  {"scroll", Gesture::Scroll},
    };
    // What the item logs when nothing is destroyed. The drag gesture has two drags because it
    // moves twice, to 40 and then 80 units, and no click because it passed the threshold.
    const std::map<Gesture, std::string> whole = {
        {Gesture::Tap, "enter down init up click exit"},
        {Gesture::Drag, "enter down init begin drag drag up drop end exit"},
        {Gesture::Scroll, "enter scroll exit"},
    };
    // It has no handlers, so it adds nothing to the log, and at y 600 it is clear of the panel,
    // which ends at 200.
    GameObject* other = MakeImage("other", canvas->transform(), {0, 600}, {200, 200})->gameObject();
    for (const Case& c : cases) {
        for (bool parent : {false, true}) {
            SCOPED_TRACE(std::string(c.fatal) + (parent ? ", destroying the parent" : ", destroying itself"));
            Image* panel = MakeImage("panel", canvas->transform(), {}, {400, 400});
            Image* item = MakeImage("item", panel->transform(), {}, {200, 200});
            auto* doomed = item->gameObject()->AddComponent<Doomed>();
            doomed->fatal = c.fatal;
            doomed->victim = parent ? panel->gameObject() : item->gameObject();
            Ref<GameObject> panelRef(panel->gameObject());
            // One event per frame, so an object destroyed by one event is already gone when the
            // next is handled.
            auto step = [&](PointerPhase phase, Vec2 at) {
                Input::PushPointer({0, phase, At(at), {0, 1}});
                app->Step();
            };
            step(PointerPhase::Move, {});
            if (c.gesture == Gesture::Scroll) {
                step(PointerPhase::Scroll, {});
            } else {
                step(PointerPhase::Down, {});
                if (c.gesture == Gesture::Drag) {
                    step(PointerPhase::Move, {40, 0});
                    step(PointerPhase::Move, {80, 0});
                }
                step(PointerPhase::Up, c.gesture == Gesture::Drag ? Vec2{80, 0} : Vec2{});
            }
            step(PointerPhase::Move, {0, 600});
            // The events stop with the fatal one, and the pointer keeps nothing of what died.
            const std::string& all = whole.at(c.gesture);
            // The spaces make the search match whole words. The added leading space shifts the
            // text by one, so the match index is the word's own index in all: for "down" it is 6,
            // plus 4 letters gives 10, and the first 10 characters are "enter down".
            size_t end =
                (" " + all + " ").find(std::string(" ") + c.fatal + " ") + std::string(c.fatal).size();
            EXPECT_EQ(Log(), all.substr(0, end));
            const PointerEventData* p = events->GetPointerData(0);
            ASSERT_NE(p, nullptr);
            EXPECT_FALSE(p->pressed());
            EXPECT_FALSE(p->pointerDrag.alive());
            EXPECT_EQ(p->pointerEnter.get(), other);
            // When only the item was destroyed the panel is left, and without this it would still
            // be there under the next round's panel.
            if (panelRef) DestroyImmediate(panelRef.get());
        }
    }
}

TEST_F(Events, SelectionFollowsPresses) {
    class Field : public Component,
                  public ISelectHandler,
                  public IDeselectHandler,
                  public IPointerDownHandler,
                  public IUpdateSelectedHandler {
    public:
        void OnSelect(BaseEventData&) override { gLog->push_back("select"); }
        void OnDeselect(BaseEventData&) override { gLog->push_back("deselect"); }
        // Counted rather than logged, as it comes on each step and would fill the log.
        void OnUpdateSelected(BaseEventData&) override { ++updates; }
        void OnPointerDown(PointerEventData& d) override {
            d.eventSystem->SetSelectedGameObject(gameObject());
        }
        int updates = 0;
    };
    Image* field = MakeImage("field", canvas->transform(), {0, 300}, {300, 100});
    auto* f = field->gameObject()->AddComponent<Field>();
    MakeImage("elsewhere", canvas->transform(), {0, -300}, {300, 100});
    Tap(At({0, 300}));
    EXPECT_EQ(Log(), "select");
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    app->Step(3);
    EXPECT_GE(f->updates, 3);
    // Nothing on this image asks to be selected, so the press clears the selection and the field
    // is told.
    Tap(At({0, -300}));
    EXPECT_EQ(Log(), "deselect");
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace uitest
