// Paths: constant speed along lines and Catmull-Rom curves, and path tweens.
#include <cmath>

#include "engine/tween/path.h"
#include "tween_fixture.h"

using namespace engine;

TEST(PathTest, LinePathsGoAtConstantSpeed) {
    Path2D p({{0, 0}, {3, 0}, {3, 1}}, PathType::Linear);
    EXPECT_FLOAT_EQ(p.length(), 4);
    struct Case {
        float t;
        Vec2 expected;
    };
    const Case cases[] = {{0, {0, 0}}, {0.5f, {2, 0}}, {0.75f, {3, 0}}, {0.875f, {3, 0.5f}}, {1, {3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(p.PointAt(c.t).x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.PointAt(c.t).y, c.expected.y, 1e-5f);
    }
    // A repeated point is a zero-length segment: it takes no time.
    Path2D q({{0, 0}, {0, 0}, {2, 0}}, PathType::Linear);
    EXPECT_NEAR(q.PointAt(0.5f).x, 1, 1e-5f);
}

TEST(PathTest, CatmullRomPassesThroughEveryPoint) {
    std::vector<Vec2> pts{{0, 0}, {1, 2}, {3, 1}, {4, 3}};
    Path2D p(pts, PathType::CatmullRom, 10);
    EXPECT_GT(p.length(), Vec2::Distance(pts[0], pts[1]) + Vec2::Distance(pts[1], pts[2]) +
                              Vec2::Distance(pts[2], pts[3]) - 1e-3f);
    for (size_t i = 0; i < pts.size(); ++i) {
        float best = 1e9f;
        for (int k = 0; k <= 1000; ++k)
            best = std::min(best, Vec2::Distance(p.PointAt(float(k) / 1000), pts[i]));
        EXPECT_LT(best, 0.01f) << "point " << i;
    }
    // Equal steps of t cover (nearly) equal distances.
    float step = p.length() / 20;
    for (int k = 0; k < 20; ++k) {
        float d = Vec2::Distance(p.PointAt(float(k) / 20), p.PointAt(float(k + 1) / 20));
        EXPECT_NEAR(d, step, step * 0.05f);
    }
    // Points on a line make a straight curve.
    Path2D straight({{0, 0}, {1, 0}, {2, 0}}, PathType::CatmullRom);
    EXPECT_NEAR(straight.PointAt(0.3f).y, 0, 1e-5f);
    EXPECT_NEAR(straight.PointAt(0.3f).x, 0.6f, 1e-2f);
}

TEST_F(TweenTest, PathTweenStartsFromTheObjectAndLoops) {
    auto* hand = Object("hand");
    hand->transform()->SetPosition({1, 1});
    std::vector<Vec2> nodes{{1, 1}, {3, 1}, {3, 3}};
    Tween t =
        DOPath(hand->transform(), nodes, 2, PathType::CatmullRom, 10).SetEase(Ease::Linear).SetLoops(-1);
    Frames(60);  // halfway along the length
    Path2D reference({{1, 1}, {1, 1}, {3, 1}, {3, 3}}, PathType::CatmullRom, 10);
    EXPECT_NEAR(hand->transform()->position().x, reference.PointAt(0.5f).x, 1e-3f);
    EXPECT_NEAR(hand->transform()->position().y, reference.PointAt(0.5f).y, 1e-3f);
    Frames(60);
    EXPECT_NEAR(hand->transform()->position().x, 1, 1e-3f);  // repeating without end: back at the start
    EXPECT_NEAR(hand->transform()->position().y, 1, 1e-3f);
    Frames(119);  // just before the end of the second pass
    EXPECT_NEAR(hand->transform()->position().y, 3, 0.05f);
    EXPECT_TRUE(t.IsPlaying());
}
