/*
 * Checks how a ScrollRect moves its content under drags, release inertia, elastic return,
 * normalized positions and a linked scrollbar. Each test builds a view and content, acts through
 * the scroll rect's methods, and reads the content's anchored y as the scroll offset. Drags take
 * effect at once, while velocity, spring-back and change notifications need frames to be stepped.
 * The expected timings assume 60 frames per second.
 */
#include <cmath>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

// A 100 x 100 view with a top-anchored content column of the given height; vertical scrolling only.
class ScrollRectTest : public WidgetTest {
protected:
    // Pivot and anchors both sit at the top centre, so an anchored y of 0 lines up the two tops.
    // Call it before using the pointers below; a second call replaces them without destroying the
    // old view.
    void Build(float contentHeight, ScrollRect::MovementType type) {
        view = MakeRect("view", nullptr, {100, 100});
        content = MakeRect("content", view, {100, contentHeight}, {0.5f, 1});
        content->anchorMin = content->anchorMax = {0.5f, 1};
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = type;
        app->Step(1);
    }
    // Runs from 0 at the top to the content height minus 100 at the bottom, for example 200 for a
    // content of 300.
    float y() const { return content->anchoredPosition.y; }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEdgesAndIgnoresTheLockedAxis) {
    Build(300, ScrollRect::MovementType::Clamped);
    // Drag positions are measured from this start point and not added up: after 500 and -50,
    // dragging to 120 gives an offset of exactly 120.
    scroll->BeginDragAt({0, 0});
    scroll->DragTo({40, 500});
    EXPECT_FLOAT_EQ(y(), 200) << "the content bottom stops at the view bottom";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "horizontal scrolling is off";
    scroll->DragTo({0, -50});
    EXPECT_FLOAT_EQ(y(), 0) << "the content top stops at the view top";
    scroll->DragTo({0, 120});
    EXPECT_FLOAT_EQ(y(), 120);
    scroll->EndDrag();
}

TEST_F(ScrollRectTest, ElasticOvershootResistsAndSpringsBack) {
    struct Case {
        float contentHeight, drag, rest;
    };
    // Past the bottom, past the top, and a content shorter than the view (it rests at the top).
    const Case cases[] = {{300, 500, 200}, {300, -80, 0}, {50, 30, 0}};
    for (const Case& c : cases) {
        Build(c.contentHeight, ScrollRect::MovementType::Elastic);
        scroll->BeginDragAt({0, 0});
        scroll->DragTo({0, c.drag});
        // Both distances are signed and counted from the rest position. Dragging to 500 with rest
        // at 200 pulls by 300, so the content may pass its edge by less than 150.
        float over = y() - c.rest;
        float pulled = c.drag - c.rest;
        // A rubber band: it moves less than the pointer, but in the pointer's direction.
        EXPECT_GT(std::fabs(over), 0.0f);
        EXPECT_LT(std::fabs(over), std::fabs(pulled) * 0.5f);
        EXPECT_EQ(over > 0, pulled > 0);
        scroll->EndDrag();

        // A critically damped return with smoothing time 0.1 s: about 41% left after 0.1 s,
        // under 2% after 0.3 s, never past the rest position.
        std::vector<float> left;
        for (int frame = 1; frame <= 60; ++frame) {
            app->Step(1);
            // Dividing by the signed overshoot gives the fraction still left, which falls from 1
            // towards 0 whichever edge was passed.
            left.push_back((y() - c.rest) / over);
        }
        for (size_t i = 1; i < left.size(); ++i) {
            EXPECT_LE(left[i], left[i - 1] + 1e-6f) << "frame " << i;
            EXPECT_GE(left[i], -1e-4f) << "no overshoot, frame " << i;
        }
        // Index 5 is the sixth frame, 0.1 s after release, where the damped curve gives (1 + 2) *
        // e^-2 = 0.406. Index 17 is frame 18, at 0.3 s.
        EXPECT_NEAR(left[5], 0.406f, 0.05f);
        EXPECT_LT(left[17], 0.02f);
        EXPECT_NEAR(y(), c.rest, 0.05f);
        EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
        DestroyImmediate(view->gameObject());
    }
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    Build(1000, ScrollRect::MovementType::Elastic);
    // Starts away from both ends: the offset can reach 900 and the travel is about 52, so the
    // elastic edges play no part.
    content->anchoredPosition.y = 100;
    scroll->SetVelocity({0, 120});
    app->Step(60);
    EXPECT_NEAR(scroll->velocity().y, 120 * 0.135f, 0.05f);
    // Travel is about the integral of v0 * r^t over one second, v0 (r - 1) / ln r (frames sample
    // the velocity after each frame's decay, so they fall short by under 2%).
    float travelled = y() - 100;
    EXPECT_NEAR(travelled, 120 * (0.135f - 1) / std::log(0.135f), 1.0f);
    // After one second about 16.2 units per second remain. That falls below 1 roughly 1.4 s later,
    // within these two seconds.
    app->Step(120);
    EXPECT_EQ(scroll->velocity().y, 0) << "below one unit per second it stops";
    float stopped = y();
    app->Step(5);
    EXPECT_EQ(y(), stopped);

    scroll->inertia = false;
    scroll->SetVelocity({0, 500});
    app->Step(1);
    EXPECT_EQ(y(), stopped) << "without inertia a velocity does not move the content";
}

TEST_F(ScrollRectTest, DragVelocityIsMeasuredAndCarriesOnAfterRelease) {
    Build(1000, ScrollRect::MovementType::Elastic);
    scroll->BeginDragAt({0, 0});
    for (int i = 1; i <= 30; ++i) {
        // Ends at 150 of a possible 900, so no edge resistance distorts the measured speed.
        scroll->DragTo({0, 5.0f * i});
        app->Step(1);
    }
    EXPECT_NEAR(scroll->velocity().y, 300, 3) << "5 units per frame at 60 frames per second";
    scroll->EndDrag();
    float released = y();
    app->Step(1);
    // At 300 units per second a frame covers 5 units; one frame of decay brings this to about 4.8.
    EXPECT_GT(y() - released, 4.0f);
    EXPECT_LT(y() - released, 5.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsContentEndsAndNotifies) {
    Build(300, ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view top";
    std::vector<Vec2> seen;
    scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 200);
    // The offset is (1 - 0.25) * 200 = 150. Both setters run before the next frame, so the
    // listener hears only this last position.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 150);
    app->Step(1);
    ASSERT_EQ(seen.size(), 1u) << "one notification per frame that moved";
    EXPECT_FLOAT_EQ(seen[0].y, 0.25f);
    app->Step(1);
    EXPECT_EQ(seen.size(), 1u) << "nothing moved";
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheContentAndDrivesIt) {
    Build(400, ScrollRect::MovementType::Clamped);
    RectTransform* track = MakeRect("track", view, {10, 100});
    RectTransform* handle = MakeRect("handle", track, {0, 0});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->handleRect = handle;
    bar->direction = Scrollbar::Direction::BottomToTop;
    // The scroll rect is off while the bar is assigned, so that it is enabled with the bar already
    // in place.
    scroll->SetEnabled(false);
    scroll->verticalScrollbar = bar;
    scroll->SetEnabled(true);
    app->Step(1);
    EXPECT_FLOAT_EQ(bar->size, 0.25f) << "a quarter of the content is visible";
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // At value 1 a handle of size 0.25 fills the top quarter of the track, from 0.75 to 1.
    EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.75f);
    bar->SetValue(0);
    // Read without stepping a frame: the bar moves the content at once, to 400 - 100 = 300.
    EXPECT_FLOAT_EQ(y(), 300) << "the bar at the bottom shows the content's end";
}

}  // namespace
