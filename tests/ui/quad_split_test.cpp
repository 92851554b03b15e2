// How the draw context splits quads: upright axis-aligned quads along their top-left/bottom-right
// diagonal (the software rasteriser's rectangle path), mirrored or turned ones along the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/renderer.h"

namespace {

using namespace engine;

// Keeps the last batch the context sent.
class RecordingDevice : public RenderDevice {
public:
    Vec2 OutputSize() const override { return {100, 100}; }
    void BeginFrame(Color) override {}
    void SetClip(const Rect*) override {}
    void DrawGeometry(const Texture*, const Vertex* v, int nv, const int* idx, int ni) override {
        vertices.assign(v, v + nv);
        indices.assign(idx, idx + ni);
    }
    void EndFrame() override {}
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// The two vertex indices both triangles of a quad share.
std::vector<int> SharedEdge(const std::vector<int>& idx) {
    std::vector<int> shared;
    for (int i = 0; i < 3; ++i)
        if (std::find(idx.begin() + 3, idx.begin() + 6, idx[size_t(i)]) != idx.begin() + 6)
            shared.push_back(idx[size_t(i)]);
    return shared;
}

struct SplitCase {
    const char* name;
    Affine2 matrix;
    bool rectanglePath;  // the shared edge joins the pixel top-left and bottom-right corners
};

TEST(QuadSplit, UprightQuadsSplitTopLeftToBottomRightOthersNot) {
    const SplitCase cases[] = {
        {"y-up world", {10, 0, 0, -10, 50, 50}, true},      {"stretched y-up", {2, 0, 0, -3, 5, 90}, true},
        {"mirrored in x", {-10, 0, 0, -10, 50, 50}, false}, {"mirrored in y", {10, 0, 0, 10, 50, 50}, false},
        {"turned 180", {-10, 0, 0, 10, 50, 50}, false},
    };
    const Vec2 corners[4] = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
    for (const SplitCase& c : cases) {
        RecordingDevice device;
        DrawContext ctx(device);
        ctx.Begin();
        ctx.SetMatrix(c.matrix);
        ctx.Quad(nullptr, corners, {0, 0, 1, 1}, Color::White());
        ctx.Flush();
        ASSERT_EQ(device.indices.size(), 6u) << c.name;
        std::vector<int> edge = SharedEdge(device.indices);
        ASSERT_EQ(edge.size(), 2u) << c.name;
        Vec2 p = device.vertices[size_t(edge[0])].pos, q = device.vertices[size_t(edge[1])].pos;
        bool tlToBr = (p.x < q.x) == (p.y < q.y);
        EXPECT_EQ(tlToBr, c.rectanglePath) << c.name;
    }
}

TEST(QuadSplit, MeshQuadsAreResplitAndOtherTrianglesKept) {
    RecordingDevice device;
    DrawContext ctx(device);
    ctx.Begin();
    ctx.SetMatrix({1, 0, 0, -1, 0, 100});
    // One lone triangle, then a quad written bottom-left, top-left, top-right, bottom-right.
    const Vertex v[7] = {{{0, 0}, Color::White(), {0, 0}},   {{5, 0}, Color::White(), {0, 0}},
                         {{0, 5}, Color::White(), {0, 0}},   {{10, 10}, Color::White(), {0, 1}},
                         {{10, 20}, Color::White(), {0, 0}}, {{30, 20}, Color::White(), {1, 0}},
                         {{30, 10}, Color::White(), {1, 1}}};
    const int idx[9] = {0, 1, 2, 3, 4, 5, 3, 5, 6};
    ctx.Triangles(nullptr, v, 7, idx, 9);
    ctx.Flush();
    ASSERT_EQ(device.indices.size(), 9u);
    EXPECT_EQ(std::vector<int>(device.indices.begin(), device.indices.begin() + 3),
              (std::vector<int>{0, 1, 2}));
    std::vector<int> quad(device.indices.begin() + 3, device.indices.end());
    std::vector<int> edge = SharedEdge(quad);
    ASSERT_EQ(edge.size(), 2u);
    std::sort(edge.begin(), edge.end());
    EXPECT_EQ(edge, (std::vector<int>{4, 6}));  // top-left and bottom-right in pixels
}

TEST(RenderCounters, FillIsCountedInsideTheClipWithCallsAndTextureSwitches) {
    RecordingDevice device;  // 100 x 100 pixels
    DrawContext ctx(device);
    Texture a(4, 4), b(4, 4);
    ctx.Begin();
    ctx.SetMatrix({1, 0, 0, 1, 0, 0});
    const Vec2 square[4] = {{10, 30}, {10, 10}, {30, 10}, {30, 30}};     // 400 px
    const Vec2 halfOut[4] = {{90, 20}, {90, 0}, {110, 0}, {110, 20}};    // 200 of 400 px on screen
    const Vec2 outside[4] = {{200, 20}, {200, 0}, {220, 0}, {220, 20}};  // off screen
    ctx.Quad(&a, square, {0, 0, 1, 1}, Color::White());
    ctx.Quad(&a, square, {0, 0, 1, 1}, Color::White());  // same texture: same batch
    ctx.Quad(&b, halfOut, {0, 0, 1, 1}, Color::White());
    ctx.Quad(&b, outside, {0, 0, 1, 1}, Color::White());
    ctx.PushClip({0, 0, 20, 20});  // a clip ends the batch; a quarter of the square is inside
    ctx.Quad(&b, square, {0, 0, 1, 1}, Color::White());
    ctx.PopClip();
    ctx.Quad(&a, square, {0, 0, 1, 1}, Color{1, 1, 1, 0});  // invisible: not drawn
    ctx.Flush();
    const RenderStats& s = ctx.stats();
    EXPECT_NEAR(s.pixelsFilled, 400 + 400 + 200 + 100, 1e-3);
    EXPECT_EQ(s.drawCalls, 3);        // a, b (up to the clip), b (inside the clip)
    EXPECT_EQ(s.textureSwitches, 1);  // a -> b; the batch inside the clip keeps b
}

}  // namespace
