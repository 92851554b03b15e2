#include "engine/core/log.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/material.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Frames drawn by the software device, read back as pixels.
class RenderPixels : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Camera::main().background = Color::Hex(0x000000);
        canvas = MakeCanvas("Canvas");
    }
    void Draw() {
        app->Step();
        frame = app->device()->ReadPixels();
        ASSERT_TRUE(frame);
    }
    // Colour at a canvas-local point, as 0xRRGGBB.
    uint32_t At(Vec2 local) {
        Vec2 s = ScreenOf(canvas, local);
        int x = int(s.x), y = frame->height() - 1 - int(s.y);
        uint32_t rgba = frame->GetPixel(x, y);
        return rgba >> 8;
    }
    static int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 255); }

    Canvas* canvas = nullptr;
    std::shared_ptr<Texture> frame;
};

TEST_F(RenderPixels, ImageDrawsItsColourInsideItsRect) {
    MakeImage("red", canvas->transform(), {100, 0}, {200, 200}, Color::Hex(0xFF0000));
    MakeImage("blue", canvas->transform(), {200, 0}, {100, 100}, Color::Hex(0x0000FF));  // later: on top
    Draw();
    EXPECT_EQ(At({20, 0}), 0xFF0000u);
    EXPECT_EQ(At({210, 0}), 0x0000FFu);
    EXPECT_EQ(At({-20, 0}), 0x000000u);
    EXPECT_EQ(At({100, 120}), 0x000000u);
}

TEST_F(RenderPixels, SpriteTextureIsSampledTheRightWayUp) {
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right (row 0 on top).
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->SetPixel(x, y,
                          y < 32 ? (x < 32 ? 0xFF0000FF : 0x00FF00FF) : (x < 32 ? 0x0000FFFF : 0xFFFFFFFF));
    Image* im = MakeImage("img", canvas->transform(), {}, {400, 400});
    im->SetSprite(Sprite::FromTexture(tex));
    Draw();
    EXPECT_EQ(At({-100, 100}), 0xFF0000u);
    EXPECT_EQ(At({100, 100}), 0x00FF00u);
    EXPECT_EQ(At({-100, -100}), 0x0000FFu);
}

TEST_F(RenderPixels, MirroredSpriteIsDrawnMirrored) {
    // A mirrored quad is still axis-aligned: it must not take a rectangle copy with its uv reversed.
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, x < 32 ? 0xFF0000FF : 0x00FF00FF);
    Image* im = MakeImage("img", canvas->transform(), {}, {400, 400});
    im->SetSprite(Sprite::FromTexture(tex));
    im->transform()->SetLocalScale(Vec2{-1, 1});
    Draw();
    EXPECT_EQ(At({-100, 0}), 0x00FF00u);
    EXPECT_EQ(At({100, 0}), 0xFF0000u);
    im->transform()->SetLocalScale(Vec2{1, -1});
    Draw();
    EXPECT_EQ(At({-100, 0}), 0xFF0000u);
    EXPECT_EQ(At({100, 0}), 0x00FF00u);
}

TEST_F(RenderPixels, MaskClipsChildrenAndGroupAlphaBlends) {
    Image* view = MakeImage("view", canvas->transform(), {}, {200, 200}, Color::Hex(0x202020));
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("wide", view->transform(), {}, {600, 100}, Color::Hex(0x00FF00));
    Image* faded = MakeImage("faded", canvas->transform(), {0, 400}, {200, 200}, Color::Hex(0xFFFFFF));
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_EQ(At({0, 0}), 0x00FF00u);
    EXPECT_EQ(At({90, 0}), 0x00FF00u);
    EXPECT_EQ(At({150, 0}), 0x000000u);  // clipped
    uint32_t half = At({0, 400});
    EXPECT_NEAR(Channel(half, 16), 128, 3);
    // A mask that hides its own graphic still clips.
    DestroyImmediate(view->gameObject()->GetComponent<RectMask2D>());
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Draw();
    EXPECT_EQ(At({0, 80}), 0x000000u);  // the view's own grey is not drawn
    EXPECT_EQ(At({150, 0}), 0x000000u);
}

TEST_F(RenderPixels, TextDrawsGlyphsInItsColourAndRichColours) {
    auto* t = MakeRect("label", canvas->transform(), {}, {1000, 200})->AddComponent<Text>();
    t->fontSize = 120;
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Color::Hex(0xFFFFFF);
    t->SetText("\xE2\x96\x88\xE2\x96\x88<color=#00FF00>\xE2\x96\x88\xE2\x96\x88</color>");  // full blocks
    Draw();
    const TextLayoutResult& l = t->layout();
    ASSERT_EQ(l.runs.size(), 2u);
    // Sample the middle of each run's block glyphs, on the line's middle.
    float mid0 = -500 + l.runs[0].x + l.runs[0].width / 2;
    float mid1 = -500 + l.runs[1].x + l.runs[1].width / 2;
    float y = l.height / 2 - l.ascent + l.ascent * 0.4f;
    EXPECT_EQ(At({mid0, y}), 0xFFFFFFu);
    EXPECT_EQ(At({mid1, y}), 0x00FF00u);
    EXPECT_EQ(At({mid1 + l.runs[1].width, y}), 0x000000u);
}

TEST_F(RenderPixels, TextBeyondTheTextureLimitDrawsWhatFitsAndCutsTheRest) {
    // A small GPU: the label's glyphs need a taller (or wider) texture than it takes.
    app->device()->maxTextureSize = 256;
    std::string tall;
    for (int i = 0; i < 18; ++i) tall += (i ? "\nLine " : "Line ") + std::to_string(10 + i);
    const std::string wide = "Wide 0123456789 012";  // about 900 units: on the screen, past the limit
    struct Case {
        const char* name;
        const std::string& text;
        bool cached;
        bool outline;
    };
    const Case cases[] = {
        {"tall", tall, false, false},
        {"tall, in a cached layer", tall, true, false},
        {"tall, with an outline", tall, false, true},
        {"wide", wide, false, false},
    };
    int warnings = 0;
    LogSubscription sub = Log::Subscribe([&](const LogEntry& e) {
        if (e.type == LogType::Warning && e.message.find("limit") != std::string::npos) ++warnings;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings = 0;
        GameObject* holder = MakeRect("holder", canvas->transform(), {}, {1080, 1920});
        if (c.cached) holder->AddComponent<CachedLayer>();
        auto* t = MakeRect("label", holder->transform(), {}, {1000, 1800})->AddComponent<Text>();
        t->fontSize = 80;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->color = Color::Hex(0xFFFFFF);
        t->SetText(c.text);
        if (c.outline) t->gameObject()->AddComponent<Outline>()->effectColor = Color::Hex(0x404040);
        Draw();
        const TextLayoutResult& l = t->layout();
        ASSERT_FALSE(l.lines.empty());
        // Share of inked samples over the capitals' height of a line, between fractions of its width.
        auto ink = [&](const TextLine& line, float from, float to) {
            int inked = 0, all = 0;
            const float base = 900 - line.baseline;
            for (float y = base + l.ascent * 0.1f; y < base + l.ascent * 0.6f; y += 2)
                for (float x = -500 + line.width * from; x < -500 + line.width * to; x += 2, ++all)
                    inked += At({x, y}) != 0;
            return all ? float(inked) / float(all) : 0.0f;
        };
        // The start draws as glyphs, not as a solid block; the end is past the limit and cut.
        EXPECT_GT(ink(l.lines.front(), 0, 0.3f), 0.05f);
        EXPECT_LT(ink(l.lines.front(), 0, 0.3f), 0.7f);
        EXPECT_EQ(ink(l.lines.back(), 0.7f, 1), 0);
        t->SetText(c.text + " ");  // drawn again, cut again
        Draw();
        EXPECT_EQ(warnings, 1);  // said once
        DestroyImmediate(holder);
    }
    Log::Unsubscribe(sub);
}

// Leaves the mesh alone; its presence keeps a label on drawing its effects as mesh copies.
class KeepMesh : public UiBehaviour, public IMeshModifier {
public:
    const char* TypeName() const override { return "KeepMesh"; }
    void ModifyMesh(const Graphic&, UiMesh&) override {}
};

TEST_F(RenderPixels, BakedOutlineAndShadowLookLikeTheMeshCopiesTheyReplace) {
    // The same rich label twice: baked into its texture (top) and as mesh copies (bottom).
    auto label = [&](const char* name, Vec2 pos, bool copies) {
        auto* t = MakeRect(name, canvas->transform(), pos, {1000, 300})->AddComponent<Text>();
        t->fontSize = 110;
        t->fontStyle = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::Hex(0xFFE040);
        t->SetText("Goal <color=#40FF40>1200</color>");
        auto* shadow = t->gameObject()->AddComponent<Shadow>();
        shadow->effectColor = Color{0.8f, 0.1f, 0.1f, 0.8f};
        shadow->effectDistance = {8, -8};
        auto* outline = t->gameObject()->AddComponent<Outline>();
        outline->effectColor = Color::Hex(0x2040C0);
        outline->effectDistance = {4, -4};
        if (copies) t->gameObject()->AddComponent<KeepMesh>();
        return t;
    };
    Text* baked = label("baked", {0, 300}, false);
    Text* copies = label("copies", {0, -300}, true);
    Draw();
    EXPECT_TRUE(baked->effectBaked());
    EXPECT_FALSE(copies->effectBaked());
    int differing = 0, inked = 0;
    for (float y = -150; y < 150; y += 2) {
        for (float x = -500; x < 500; x += 2) {
            uint32_t a = At({x, y + 300}), b = At({x, y - 300});
            if (b != 0) ++inked;
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
            if (worst > 60) ++differing;
        }
    }
    EXPECT_GT(inked, 3000);
    EXPECT_LT(differing, inked / 20) << "of " << inked << " inked samples";
}

TEST_F(RenderPixels, SpotlightDarkensAllButTheHole) {
    MakeImage("board", canvas->transform(), {}, {1080, 1920}, Color::Hex(0xFFFFFF));
    Image* mask = MakeImage("mask", canvas->transform(), {}, {1080, 1920}, Color{0, 0, 0, 0.75f});
    mask->material = std::make_shared<Material>("spot", FindMaterialEffect("Spotlight"));
    mask->material->SetVector("_Center", {-200, 300, 0, 0});
    mask->material->SetFloat("_Silder", 120);
    Draw();
    EXPECT_EQ(At({-200, 300}), 0xFFFFFFu);
    EXPECT_EQ(At({-200, 300 + 100}), 0xFFFFFFu);
    EXPECT_NEAR(Channel(At({300, -500}), 0), 64, 3);  // a quarter of the white shows through
    EXPECT_NEAR(Channel(At({-200, 300 + 200}), 0), 64, 3);
}

TEST_F(RenderPixels, RawImageShowsTexturePixelsAfterApply) {
    auto tex = std::make_shared<Texture>(512, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) tex->SetPixel(x, y, 0xFF8000FF);
    auto* raw = MakeRect("cover", canvas->transform(), {}, {512, 256})->AddComponent<RawImage>();
    raw->texture = tex;
    Draw();
    EXPECT_EQ(At({0, 0}), 0xFF8000u);
    // Erase a block of the cover: clear pixels are transparent once re-uploaded.
    for (int y = 100; y < 156; ++y)
        for (int x = 230; x < 290; ++x) tex->SetPixel(x, y, 0xFF800000);
    tex->Apply();
    Draw();
    EXPECT_EQ(At({0, 0}), 0x000000u);
    EXPECT_EQ(At({-200, 0}), 0xFF8000u);
}

TEST_F(RenderPixels, ImagesCutToTheirVisiblePixelsLookAsTheWholeQuad) {
    // A soft disc with a wide transparent margin: the image draws only its visible part, a raw image
    // of the same texture the whole quad. The software device rounds a quad's edges to whole pixels,
    // so the two may differ by a sub-pixel shift (a few levels on the disc's steep edge), never more:
    // every pixel of each has its match within a pixel of the same place in the other.
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(float(x) - 30.5f, float(y) - 34.5f);
            const int a = std::clamp(int((18 - d) * 40), 0, 255);
            tex->SetPixel(x, y, 0x40C0FF00u | uint32_t(a));
        }
    auto sprite = Sprite::FromTexture(tex);
    ASSERT_EQ(sprite->VisiblePart(9), (RectInt{12, 16, 38, 38}));  // the disc and a pixel around it
    auto close = [&](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(Channel(a, shift) - Channel(b, shift)) > 24) return false;
        return true;
    };
    struct Case {
        float size, offset;
    } cases[] = {{64, 0.3f}, {100, 0}, {128, 0.5f}, {217, 0.75f}, {300, 0.25f}};
    for (const Case& c : cases) {
        for (Transform* t : std::vector<Transform*>(canvas->transform()->children()))
            DestroyImmediate(t->gameObject());
        // 400 canvas units apart: 200 whole pixels on the 540-wide screen.
        Image* cut = MakeImage("cut", canvas->transform(), {-200 + c.offset, c.offset}, {c.size, c.size});
        cut->SetSprite(sprite);
        auto* whole = MakeRect("whole", canvas->transform(), {200 + c.offset, c.offset}, {c.size, c.size})
                          ->AddComponent<RawImage>();
        whole->texture = tex;
        Draw();
        int unmatched = 0, inked = 0;
        for (float y = -c.size / 2 - 4; y <= c.size / 2 + 4; y += 2)
            for (float x = -c.size / 2 - 4; x <= c.size / 2 + 4; x += 2) {
                inked += At({x + 200, y}) != 0;
                bool cutMatched = false, wholeMatched = false;
                for (float dy = -2; dy <= 2; dy += 2)
                    for (float dx = -2; dx <= 2; dx += 2) {
                        cutMatched |= close(At({x - 200, y}), At({x + 200 + dx, y + dy}));
                        wholeMatched |= close(At({x + 200, y}), At({x - 200 + dx, y + dy}));
                    }
                unmatched += !cutMatched + !wholeMatched;
            }
        EXPECT_GT(inked, 0) << c.size;
        EXPECT_EQ(unmatched, 0) << "size " << c.size << ", offset " << c.offset;
    }
}

}  // namespace
}  // namespace uitest
