#include "engine/ui/material.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Centre of area of a mesh.
Vec2 Centroid(const UiMesh& m) {
    Vec2 sum;
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[m.indices[i]].pos, b = m.vertices[m.indices[i + 1]].pos,
             c = m.vertices[m.indices[i + 2]].pos;
        float w = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) * (w / 3);
        area += w;
    }
    return area > 0 ? sum / area : Vec2{};
}

struct RadialCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaShare;
    Vec2 centroidSign;  // signs of the centroid (0: on the axis)
};

TEST(ImageGeometry, RadialFillCoversItsShare) {
    const Rect r{-100, -50, 200, 100};
    const RadialCase cases[] = {
        {"360 empty", Image::FillMethod::Radial360, Image::Bottom360, true, 0, 0, {0, 0}},
        // From the bottom, clockwise goes left first: the bottom-left quarter.
        {"360 quarter cw", Image::FillMethod::Radial360, Image::Bottom360, true, 0.25f, 0.25f, {-1, -1}},
        {"360 quarter ccw", Image::FillMethod::Radial360, Image::Bottom360, false, 0.25f, 0.25f, {1, -1}},
        {"360 half from top", Image::FillMethod::Radial360, Image::Top360, true, 0.5f, 0.5f, {1, 0}},
        {"360 full", Image::FillMethod::Radial360, Image::Bottom360, true, 1, 1, {0, 0}},
        {"180 half from bottom", Image::FillMethod::Radial180, Image::Bottom180, true, 0.5f, 0.5f, {-1, 0}},
        {"180 full", Image::FillMethod::Radial180, Image::Left180, true, 1, 1, {0, 0}},
        {"90 full", Image::FillMethod::Radial90, Image::BottomLeft, true, 1, 1, {0, 0}},
    };
    for (const auto& c : cases) {
        UiMesh m;
        AddRadialFill(m, r, {0, 0, 1, 1}, Color::White(), c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(m.Area(), c.areaShare * r.width * r.height, 1.0f) << c.name;
        Vec2 ctr = Centroid(m);
        auto sign = [](float v) { return std::fabs(v) < 1 ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        if (c.areaShare > 0) {
            EXPECT_EQ(sign(ctr.x), c.centroidSign.x) << c.name;
            EXPECT_EQ(sign(ctr.y), c.centroidSign.y) << c.name;
        }
        for (const Vertex& v : m.vertices) {
            EXPECT_GE(v.pos.x, r.x - 1e-3f) << c.name;
            EXPECT_LE(v.pos.x, r.xMax() + 1e-3f) << c.name;
            EXPECT_GE(v.uv.x, -1e-4f) << c.name;
            EXPECT_LE(v.uv.x, 1 + 1e-4f) << c.name;
        }
    }
}

TEST(ImageGeometry, RadialFillShareGrowsSmoothly) {
    // A square: the covered share of a 360 fill equals the amount at every step.
    const Rect r{-50, -50, 100, 100};
    for (float a = 0.05f; a <= 1.0f; a += 0.05f) {
        UiMesh m;
        AddRadialFill(m, r, {0, 0, 1, 1}, Color::White(), Image::FillMethod::Radial360, Image::Bottom360, a,
                      true);
        float share = m.Area() / (100 * 100);
        // A sector of a square is not a circle sector: the share is exact only at the corners and
        // edge midpoints, and stays within a few percent elsewhere.
        EXPECT_NEAR(share, a, 0.06f) << a;
    }
}

class ImageMesh : public UiTest {
protected:
    // An opaque sprite (transparent parts of a sprite are not drawn).
    std::shared_ptr<Sprite> MakeSprite(int w, int h, float border = 0) {
        auto tex = std::make_shared<Texture>(w, h);
        std::fill(tex->pixels(), tex->pixels() + size_t(w) * h * 4, uint8_t(255));
        auto s = Sprite::FromTexture(tex, "test");
        for (float& b : s->border) b = border;
        return s;
    }
};

TEST_F(ImageMesh, PreserveAspectKeepsTheSpriteShapeAtThePivot) {
    Canvas* c = MakeCanvas("Canvas");
    Image* im = MakeImage("img", c->transform(), {}, {200, 100});
    im->SetSprite(MakeSprite(50, 50));
    im->preserveAspect = true;
    UiMesh m;
    im->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 100 * 100, 1e-2f);
    EXPECT_NEAR(m.vertices[0].pos.x, -50, 1e-3f);
    im->rectTransform()->pivot = {0, 0.5f};  // room goes to the right
    im->BuildMesh(m);
    EXPECT_NEAR(m.vertices[0].pos.x, 0, 1e-3f);
    im->SetNativeSize();
    EXPECT_EQ(im->rectTransform()->sizeDelta, (Vec2{50, 50}));
    EXPECT_FLOAT_EQ(im->preferredWidth(), 50);
}

TEST_F(ImageMesh, SlicedKeepsBordersAndCanDropTheCentre) {
    Canvas* c = MakeCanvas("Canvas");
    Image* im = MakeImage("panel", c->transform(), {}, {300, 200});
    im->SetSprite(MakeSprite(64, 64, 16));
    im->type = Image::Type::Sliced;
    UiMesh m;
    im->BuildMesh(m);
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_NEAR(m.Area(), 300 * 200, 1e-1f);
    // The bottom-left cell (the first): the borders stay 16 units wide.
    EXPECT_NEAR(m.vertices[2].pos.x - m.vertices[0].pos.x, 16, 1e-3f);
    EXPECT_NEAR(m.vertices[2].uv.x, 16.0f / 64, 1e-5f);
    im->fillCenter = false;
    im->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 300 * 200 - (300 - 32) * (200 - 32), 1e-1f);
    // A rect smaller than its borders shrinks them.
    im->rectTransform()->sizeDelta = {20, 20};
    im->fillCenter = true;
    im->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 400, 1e-2f);
    EXPECT_FLOAT_EQ(im->preferredWidth(), 32);
}

TEST_F(ImageMesh, BarFillsClipGeometryAndUv) {
    Canvas* c = MakeCanvas("Canvas");
    Image* im = MakeImage("bar", c->transform(), {}, {200, 40});
    im->type = Image::Type::Filled;
    im->fillMethod = Image::FillMethod::Horizontal;
    im->fillAmount = 0.25f;
    UiMesh m;
    im->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 50 * 40, 1e-2f);
    EXPECT_NEAR(m.vertices[2].pos.x, -50, 1e-3f);
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-5f);
    im->fillOrigin = Image::Right;
    im->BuildMesh(m);
    EXPECT_NEAR(m.vertices[0].pos.x, 50, 1e-3f);
    im->fillMethod = Image::FillMethod::Vertical;
    im->fillOrigin = Image::Top;
    im->fillAmount = 0.5f;
    im->BuildMesh(m);
    EXPECT_NEAR(m.vertices[0].pos.y, 0, 1e-3f);
    EXPECT_NEAR(m.Area(), 200 * 20, 1e-2f);
}

TEST_F(ImageMesh, RawImageUvRectCountsFromTheBottom) {
    Canvas* c = MakeCanvas("Canvas");
    auto* raw = MakeRect("raw", c->transform(), {}, {100, 100})->AddComponent<RawImage>();
    raw->uvRect = {0, 0, 0.5f, 0.25f};  // the bottom quarter of the left half
    UiMesh m;
    raw->BuildMesh(m);
    EXPECT_NEAR(m.vertices[0].uv.y, 1.0f, 1e-5f);   // bottom-left samples the texture's last row
    EXPECT_NEAR(m.vertices[1].uv.y, 0.75f, 1e-5f);  // top-left
    EXPECT_NEAR(m.vertices[2].uv.x, 0.5f, 1e-5f);
}

TEST_F(ImageMesh, ShadowAndOutlineDrawCopiesBehind) {
    Canvas* c = MakeCanvas("Canvas");
    Image* im = MakeImage("img", c->transform(), {}, {100, 100}, Color{1, 1, 1, 0.5f});
    auto* sh = im->gameObject()->AddComponent<Shadow>();
    sh->effectDistance = {3, -3};
    UiMesh m;
    im->BuildMesh(m);
    ASSERT_EQ(m.vertices.size(), 8u);
    // The first triangle drawn belongs to the shadow copy.
    const Vertex& first = m.vertices[m.indices[0]];
    EXPECT_NEAR(first.color.a, 0.25f, 1e-5f);
    EXPECT_NEAR(first.pos.x, -47, 1e-4f);
    EXPECT_NEAR(m.vertices[m.indices[6]].pos.x, -50, 1e-4f);  // then the image itself
    DestroyImmediate(sh);
    im->gameObject()->AddComponent<Outline>();
    im->BuildMesh(m);
    EXPECT_EQ(m.vertices.size(), 20u);
    EXPECT_EQ(m.vertices[m.indices[m.indices.size() - 1]].color.a, 0.5f);
}

TEST_F(ImageMesh, SpotlightLeavesAHoleAtTheCentre) {
    Canvas* c = MakeCanvas("Canvas");
    Image* mask = MakeImage("mask", c->transform(), {}, {1080, 1920}, Color{0, 0, 0, 0.7f});
    mask->material = std::make_shared<Material>("guide", FindMaterialEffect("Spotlight"));
    mask->material->SetVector("_Center", {200, 300, 0, 0});
    mask->material->SetFloat("_Silder", 150);
    mask->material->SetFloat("_Feather", 0);
    UiMesh m;
    mask->BuildMesh(m);
    // The mesh covers the whole rect; its dark part is the rect minus the hole.
    EXPECT_NEAR(m.Area(), 1080 * 1920, 10);
    float dark = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &d = m.vertices[m.indices[i + 2]];
        float w =
            std::fabs((b.pos.x - a.pos.x) * (d.pos.y - a.pos.y) - (d.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) *
            0.5f;
        dark += w * (a.color.a + b.color.a + d.color.a) / (3 * 0.7f);
    }
    float hole = 1080.0f * 1920 - dark;
    EXPECT_NEAR(hole, kPi * 150 * 150, kPi * 150 * 150 * 0.03f);
    // A hole centred off the rect still leaves a full-coverage mesh and no crash.
    mask->material->SetVector("_Center", {2000, 0, 0, 0});
    mask->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 1080 * 1920, 10);
}

TEST_F(ImageMesh, FlowBandDarkensOnlyAroundItsCentre) {
    Canvas* c = MakeCanvas("Canvas");
    Image* bubble = MakeImage("bubble", c->transform(), {}, {100, 100});
    bubble->material = std::make_shared<Material>("flow", FindMaterialEffect("Flow"));
    bubble->material->SetFloat("_Interval", 0.5f);
    UiMesh m;
    bubble->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 100 * 100, 1e-1f);
    float minAt = 1, atEdge = 0;
    for (const Vertex& v : m.vertices) {
        if (std::fabs(v.pos.y) < 1e-3f) minAt = std::min(minAt, v.color.r);
        if (v.pos.y > 49) atEdge = std::max(atEdge, v.color.r);
    }
    EXPECT_NEAR(minAt, 0.45f, 1e-3f);
    EXPECT_NEAR(atEdge, 1.0f, 1e-5f);
    bubble->material->SetFloat("_Interval", -0.5f);  // band past the bottom: plain
    bubble->BuildMesh(m);
    EXPECT_EQ(m.vertices.size(), 4u);
}

// Every vertex samples the texture where the whole quad would have sampled it.
void ExpectUvOfWholeQuad(const UiMesh& m, const Rect& r, const char* name) {
    for (const Vertex& v : m.vertices) {
        const Vec2 uv = MapUv(v.pos, r, {0, 0, 1, 1});
        EXPECT_NEAR(v.uv.x, uv.x, 1e-5f) << name;
        EXPECT_NEAR(v.uv.y, uv.y, 1e-5f) << name;
    }
}

TEST_F(ImageMesh, TransparentPartsOfASpriteAreNotDrawn) {
    Canvas* c = MakeCanvas("Canvas");
    auto tex = std::make_shared<Texture>(64, 64);
    auto sprite = Sprite::FromTexture(tex);
    Image* im = MakeImage("img", c->transform(), {}, {128, 128});
    im->SetSprite(sprite);
    UiMesh m;
    im->BuildMesh(m);
    EXPECT_TRUE(m.indices.empty()) << "a fully transparent sprite";
    // An opaque block at x 16..47, y 8..39: drawn with one pixel around it, two units a pixel.
    for (int y = 8; y < 40; ++y)
        for (int x = 16; x < 48; ++x) tex->SetPixel(x, y, 0xFFFFFFFF);
    tex->Apply();
    im->BuildMesh(m);
    EXPECT_NEAR(m.Area(), 68 * 68, 1e-2f);
    ExpectUvOfWholeQuad(m, {-64, -64, 128, 128}, "block");
    // Touching the texture's edge: the extra pixel stops at the edge.
    tex->SetPixel(0, 0, 0xFFFFFFFF);
    tex->Apply();
    EXPECT_EQ(sprite->VisiblePart(9), (RectInt{0, 0, 49, 41}));
}

TEST_F(ImageMesh, ASpriteGivenANewTextureSeesItsPixels) {
    // The new texture usually takes the freed one's memory: the cache must not mistake it.
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(16, 16));
    EXPECT_TRUE(sprite->VisiblePart(9).empty());
    sprite->texture.reset();
    auto opaque = std::make_shared<Texture>(16, 16);
    std::fill(opaque->pixels(), opaque->pixels() + 16 * 16 * 4, uint8_t(255));
    sprite->texture = opaque;
    EXPECT_EQ(sprite->VisiblePart(9), (RectInt{0, 0, 16, 16}));
}

TEST_F(ImageMesh, SlicedFrameDrawsOnlyItsRim) {
    // A frame whose rim is the outer 4 pixels: the empty centre is skipped, the edge cells cut to
    // the rim and the pixel beyond it, the corners kept whole.
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 4 || x >= 60 || y < 4 || y >= 60) tex->SetPixel(x, y, 0xFFFFFFFF);
    auto sprite = Sprite::FromTexture(tex);
    for (float& b : sprite->border) b = 16;
    Canvas* c = MakeCanvas("Canvas");
    Image* im = MakeImage("frame", c->transform(), {}, {300, 200});
    im->SetSprite(sprite);
    im->type = Image::Type::Sliced;
    UiMesh m;
    im->BuildMesh(m);
    EXPECT_EQ(m.indices.size(), 8u * 6);
    EXPECT_NEAR(m.Area(), 4 * 16 * 16 + 2 * (300 - 32) * 5 + 2 * (200 - 32) * 5, 1e-1f);
    for (const Vertex& v : m.vertices)
        EXPECT_FALSE(v.pos.x > -134 + 1e-3f && v.pos.x < 134 - 1e-3f && v.pos.y > -84 + 1e-3f &&
                     v.pos.y < 84 - 1e-3f)
            << "a vertex in the centre cell at " << v.pos.x << ", " << v.pos.y;
}

}  // namespace
}  // namespace uitest
