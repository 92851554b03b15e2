// Objects scaled to nothing cover no point: a panel hidden by scale 0 must not catch the taps meant
// for what lies behind it, and neither may its children.
#include "ui_fixture.h"

namespace uitest {
namespace {

class RaycastScaled : public UiTest {
protected:
    std::string Hits(Vec2 screen) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(screen, hits);
        std::string s;
        for (auto& h : hits) s += (s.empty() ? "" : ",") + h.gameObject->name();
        return s;
    }
};

TEST_F(RaycastScaled, AZeroScaledPanelAndItsChildrenAreNeverHit) {
    // A camera canvas, as the SDK views use: world units are small, so a point seen through a
    // broken inverse would land inside almost any rectangle.
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    MakeImage("behind", c->transform(), {0, 0}, {400, 400});
    Image* panel = MakeImage("panel", c->transform(), {0, 0}, {600, 600});
    MakeImage("button", panel->transform(), {0, 0}, {200, 100});
    const Vec2 p = ScreenOf(c, {0, 0});
    EXPECT_EQ(Hits(p), "button,panel,behind");
    panel->transform()->SetLocalScale(0.0f);
    EXPECT_EQ(Hits(p), "behind");
    EXPECT_FALSE(panel->Raycast(panel->transform()->position()));
    panel->transform()->SetLocalScale({1.0f, 0.0f});  // flattened in one direction only
    EXPECT_EQ(Hits(p), "behind");
    panel->transform()->SetLocalScale(1.0f);
    EXPECT_EQ(Hits(p), "button,panel,behind");
}

}  // namespace
}  // namespace uitest
