// A headless application with the stepped clock, and helpers to build rectangles and read where
// the layout put them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"

namespace widgets_test {

/// Edges of a child measured from its parent's top-left corner (x right, y down), and its size.
struct Placed {
    float x, y, w, h;
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::AppOptions o;
        o.headless = true;
        o.headlessPixels = false;
        o.steppedClock = true;
        o.width = 1080;
        o.height = 1920;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->ok());
        engine::ui::RegisterUiComponents();  // also installs the layout and pointer passes
        engine::ui::RegisterWidgetComponents();
    }
    void TearDown() override { app.reset(); }

    /// A rectangle object with anchors at the parent's centre.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent, true);
        engine::RectTransform* rt = go->rectTransform();
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }

    /// Where a child's rectangle sits inside its parent's rectangle, from the world corners.
    static Placed PlacedIn(engine::RectTransform* child, engine::RectTransform* parent) {
        engine::Vec2 c[4];
        child->GetWorldCorners(c);
        engine::Vec2 bl = parent->InverseTransformPoint(c[0]);
        engine::Vec2 tr = parent->InverseTransformPoint(c[2]);
        engine::Rect pr = parent->rect();
        return {bl.x - pr.x, pr.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y};
    }

    std::unique_ptr<engine::Application> app;
};

inline void ExpectPlaced(const Placed& got, const Placed& want, const std::string& what) {
    constexpr float eps = 0.02f;
    EXPECT_NEAR(got.x, want.x, eps) << what << " x";
    EXPECT_NEAR(got.y, want.y, eps) << what << " y";
    EXPECT_NEAR(got.w, want.w, eps) << what << " width";
    EXPECT_NEAR(got.h, want.h, eps) << what << " height";
}

}  // namespace widgets_test
