// The scratchable cover's pixel work: what a dab clears and counts, where it stops, and which
// rectangle waits for the upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/io/texture.h"
#include "engine/render/render_device.h"
#include "sdk/features/scratch_card/scratch_surface.h"

namespace {

using engine::RectInt;
using engine::Texture;

// A w x h cover whose left `opaqueCols` columns are opaque grey and the rest transparent.
std::shared_ptr<Texture> Cover(int w, int h, int opaqueCols) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, x < opaqueCols ? 0x808080FFu : 0x80808000u);
    return t;
}

TEST(ScratchSurface, CountsOnlyTheOpaquePixelsAsTheWhole) {
    // A cover with 60 % opaque pixels can be finished: clearing all of them gives 100 %.
    auto cover = Cover(100, 40, 60);
    sdk::ScratchSurface s;
    s.Init(*cover);
    EXPECT_EQ(s.opaque(), 60 * 40);
    EXPECT_EQ(s.Percent(), 0);
    for (float x = -49; x < 50; x += 4)
        for (float y = -19; y < 20; y += 4) s.EraseAt(x, y, 6);
    EXPECT_EQ(s.cleared(), 60 * 40);
    EXPECT_EQ(s.Percent(), 100);
    // The transparent part stays as it was; nothing is counted twice.
    EXPECT_EQ(s.EraseAt(0, 0, 10), 0);
    EXPECT_EQ(s.texture()->GetPixel(80, 10), 0x80808000u);
    EXPECT_EQ(s.texture()->GetPixel(10, 10), 0x80808000u) << "cleared pixels keep their colour";
}

TEST(ScratchSurface, ADabClearsTheDiscAndMarksOnlyItsRectangle) {
    auto cover = Cover(200, 200, 200);
    sdk::ScratchSurface s;
    s.Init(*cover);
    s.texture()->MarkUploaded();  // as a device does after the first full upload
    const int cleared = s.EraseAt(0.5f, 0.5f, 10);
    EXPECT_NEAR(cleared, 3.14159 * 100, 40);
    EXPECT_EQ(s.cleared(), cleared);
    const RectInt d = s.texture()->dirtyRect();
    EXPECT_LE(d.width, 21);
    EXPECT_LE(d.height, 21);
    EXPECT_NEAR(d.x + d.width / 2.0, 100, 1.5);
    EXPECT_NEAR(d.y + d.height / 2.0, 100, 1.5);
    // The centre is cleared, a point just outside the brush is not.
    EXPECT_EQ(s.texture()->GetPixel(100, 100) & 0xFF, 0u);
    EXPECT_EQ(s.texture()->GetPixel(100, 100 - 12) & 0xFF, 0xFFu);
    // A second dab in the same frame widens the one rectangle waiting for the upload.
    s.EraseAt(40, 0, 10);
    const RectInt both = s.texture()->dirtyRect();
    EXPECT_EQ(both.x, d.x);
    EXPECT_GE(both.x + both.width, 100 + 40 + 9) << "reaches over the second dab";
}

TEST(ScratchSurface, PointsOnOrOutsideTheEdgeEraseNothing) {
    auto cover = Cover(100, 60, 100);
    sdk::ScratchSurface s;
    s.Init(*cover);
    for (auto [x, y] : std::vector<std::pair<float, float>>{{50, 0}, {-50, 0}, {0, 30}, {0, -30}, {70, 70}})
        EXPECT_EQ(s.EraseAt(x, y, 20), 0) << x << ", " << y;
    EXPECT_GT(s.EraseAt(49.5f, 0, 20), 0);
}

TEST(ScratchSurface, InitCoversTheCardAgain) {
    auto cover = Cover(64, 64, 64);
    sdk::ScratchSurface s;
    s.Init(*cover);
    s.EraseAt(0, 0, 30);
    ASSERT_GT(s.Percent(), 50);
    const Texture* first = s.texture().get();
    s.Init(*cover);
    EXPECT_EQ(s.texture().get(), first) << "the working copy is made once per size";
    EXPECT_EQ(s.Percent(), 0);
    EXPECT_EQ(s.texture()->dirtyRect(), (RectInt{0, 0, 64, 64}));
}

TEST(ScratchSurface, BeizierRunsFromMidToEndWithStartAsControl) {
    const auto pts = sdk::ScratchSurface::Beizier({0, 0}, {10, 0}, {10, 10}, 4);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front(), (engine::Vec2{10, 0}));
    EXPECT_EQ(pts.back(), (engine::Vec2{10, 10}));
    // t = 0.5: 0.25 * mid + 0.5 * start + 0.25 * end.
    EXPECT_FLOAT_EQ(pts[2].x, 5);
    EXPECT_FLOAT_EQ(pts[2].y, 2.5f);
    EXPECT_EQ(sdk::ScratchSurface::Beizier({0, 0}, {1, 1}, {2, 2}, 1).size(), 2u);
}

}  // namespace

namespace {

// Draws the whole texture over the whole output, 1:1.
void DrawFull(engine::RenderDevice& device, const Texture& t) {
    const float w = float(t.width()), h = float(t.height());
    const engine::Vertex v[4] = {{{0, 0}, engine::Color::White(), {0, 0}},
                                 {{w, 0}, engine::Color::White(), {1, 0}},
                                 {{w, h}, engine::Color::White(), {1, 1}},
                                 {{0, h}, engine::Color::White(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    device.BeginFrame(engine::Color{0, 0, 0, 1});
    device.DrawGeometry(&t, v, 4, idx, 6);
    device.EndFrame();
}

TEST(TextureDirtyUpload, APartialUploadReachesTheDeviceAndLeavesTheRestAlone) {
    auto device = engine::CreateSoftwareRenderDevice(64, 64);
    ASSERT_NE(device, nullptr);
    Texture t(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) t.SetPixel(x, y, 0x0000FFFFu);  // blue
    DrawFull(*device, t);
    EXPECT_TRUE(t.dirtyRect().empty()) << "uploaded";

    // Paint a red square and, unannounced, a green pixel outside it: only the square goes up.
    for (int y = 20; y < 30; ++y)
        for (int x = 40; x < 50; ++x) t.SetPixel(x, y, 0xFF0000FFu);
    t.SetPixel(5, 5, 0x00FF00FFu);
    t.Apply(engine::RectInt{40, 20, 10, 10});
    DrawFull(*device, t);
    auto shot = device->ReadPixels();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(45, 25), 0xFF0000FFu);
    EXPECT_EQ(shot->GetPixel(45, 35), 0x0000FFFFu);
    EXPECT_EQ(shot->GetPixel(5, 5), 0x0000FFFFu) << "outside the dirty rectangle nothing was uploaded";

    t.Apply();
    DrawFull(*device, t);
    EXPECT_EQ(device->ReadPixels()->GetPixel(5, 5), 0x00FF00FFu);
}

}  // namespace

namespace {

TEST(ScratchSurface, AStrokeClearsWhatItsDabsClearOneByOne) {
    auto cover = Cover(300, 200, 220);
    const std::vector<engine::Vec2> stroke{{-140, -90}, {-100, -60}, {-60, -40}, {-20, -30}, {20, -25},
                                           {60, -20},   {100, 0},    {140, 40},  {149, 99},  {200, 0}};
    sdk::ScratchSurface one, all;
    one.Init(*cover);
    all.Init(*cover);
    int sum = 0;
    for (const engine::Vec2& p : stroke) sum += one.EraseAt(p.x, p.y, 30);
    EXPECT_EQ(all.EraseStroke(stroke, 30), sum);
    EXPECT_EQ(all.cleared(), one.cleared());
    EXPECT_EQ(0, std::memcmp(one.texture()->pixels(), all.texture()->pixels(), 300 * 200 * 4));
}

}  // namespace

namespace {

TEST(ScratchSurface, ADabOverClearedFoilHasNothingToUpload) {
    auto cover = Cover(200, 200, 200);
    sdk::ScratchSurface s;
    s.Init(*cover);
    ASSERT_GT(s.EraseAt(0, 0, 20), 0);
    s.texture()->MarkUploaded();
    EXPECT_EQ(s.EraseAt(0.5f, 0, 18), 0);
    EXPECT_TRUE(s.texture()->dirtyRect().empty()) << "no pixel changed";
    EXPECT_GT(s.EraseAt(15, 0, 20), 0);
    EXPECT_FALSE(s.texture()->dirtyRect().empty());
    EXPECT_EQ(s.texture()->GetPixel(100 + 30, 100) & 0xFF, 0u) << "the new part is cleared";
}

}  // namespace

namespace {

// A cover with transparent patches and a colour of its own at every pixel: runs meet holes, and a
// cleared pixel shows whether it kept its colour.
std::shared_ptr<Texture> PatchyCover(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t rgb = (uint32_t(x * 3) & 0xFF) << 24 | (uint32_t(y * 5) & 0xFF) << 16 | 0x4000u;
            t->SetPixel(x, y, rgb | ((x / 7 + y / 5) % 5 == 0 ? 0u : 0xC0u));
        }
    return t;
}

TEST(ScratchSurface, AStrokeMarksExactlyThePixelsItChanged) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> before;  // earlier frames' dabs
        int beforeRadius;
        std::vector<engine::Vec2> stroke;
        int radius;
    };
    const std::vector<Case> cases = {
        {"a drag over foil half scratched",
         {{-40, 0}, {-25, 2}, {-10, 3}},
         25,
         {{-30, 0}, {-15, 2}, {0, 3}, {15, 3}, {30, 2}, {45, 0}},
         25},
        {"two dabs far apart on the same rows", {}, 0, {{-70, 0}, {70, 0}}, 20},
        {"dabs out of order and repeated", {{0, 0}}, 15, {{30, 10}, {-30, -10}, {30, 10}, {0, 0}}, 25},
        {"dabs further apart than their top rows are wide", {}, 0, {{-24, 0}, {0, 1.5f}, {24, 0}}, 14},
        {"dabs cut by the cover's corners", {{90, -50}}, 10, {{-95, 55}, {95, -55}, {90, -50}}, 30},
        {"a stroke over foil cleared already", {{0, 0}}, 40, {{0, 0}, {5, 1}}, 30},
    };
    constexpr int kW = 203, kH = 120;  // an odd width: rows end in part of a word and of four pixels
    const auto cover = PatchyCover(kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::ScratchSurface s, oneByOne;
        s.Init(*cover);
        oneByOne.Init(*cover);
        if (!c.before.empty()) {
            s.EraseStroke(c.before, c.beforeRadius);
            oneByOne.EraseStroke(c.before, c.beforeRadius);
        }
        Texture was(kW, kH);
        std::memcpy(was.pixels(), s.texture()->pixels(), size_t(kW) * kH * 4);
        s.texture()->MarkUploaded();
        const long clearedBefore = s.cleared();
        const int taken = s.EraseStroke(c.stroke, c.radius);

        // Only alpha went to 0, and only where it was not 0; the rectangle is their bounding box.
        int changed = 0, x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t before = was.GetPixel(x, y), now = s.texture()->GetPixel(x, y);
                if (before == now) continue;
                EXPECT_NE(before & 0xFFu, 0u) << x << ", " << y;
                EXPECT_EQ(now, before & ~0xFFu) << x << ", " << y;
                ++changed;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        EXPECT_EQ(taken, changed);
        EXPECT_EQ(s.cleared() - clearedBefore, changed);
        const RectInt box = changed ? RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : RectInt{};
        EXPECT_EQ(s.texture()->dirtyRect(), box);

        // The same pixels as the dabs one by one.
        int sum = 0;
        for (const engine::Vec2& p : c.stroke) sum += oneByOne.EraseAt(p.x, p.y, c.radius);
        EXPECT_EQ(sum, taken);
        EXPECT_EQ(0, std::memcmp(oneByOne.texture()->pixels(), s.texture()->pixels(), size_t(kW) * kH * 4));
    }
}

}  // namespace
