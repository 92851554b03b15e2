// Renders a sample screen with every script the game shows and writes it to ui_sample.png in the
// working directory (the build's test folder), so it can be looked at.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/resources.h"
#include "engine/ui/material.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Adds a label helper to the fixture and starts the app at a size of its own.
class SampleScreen : public UiTest {
protected:
    // Replaces the base SetUp without calling it. The last checks of the test expect this size in
    // the written file.
    void SetUp() override { StartApp(540, 960); }
    // Returns the component, so a caller can still change style or alignment before the first
    // frame is stepped.
    Text* Label(Transform* parent, Vec2 pos, Vec2 size, const char* text, int fontSize,
                Color color = Color::White()) {
        auto* t = MakeRect("label", parent, pos, size)->AddComponent<Text>();
        t->fontSize = fontSize;
        t->color = color;
        t->alignment = TextAnchor::MiddleCenter;
        t->SetText(text);
        return t;
    }
};

// Checks only that the picture is written, decodes and has the right size; whether each script
// looks right is left to whoever opens it.
TEST_F(SampleScreen, WritesAScreenshotWithEveryScript) {
    Camera::main().background = Color::Hex(0x20243a);
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    Transform* root = c->transform();
    MakeImage("panel", root, {0, 80}, {960, 1500}, Color::Hex(0x2f3b66));

    Text* title = Label(root, {0, 760}, {1000, 120}, "Bubble Reward 12,345", 64, Color::Hex(0xFFD54A));
    title->fontStyle = FontStyle::Bold;
    title->gameObject()->AddComponent<Shadow>()->effectDistance = {4, -4};
    Label(root, {0, 620}, {900, 90}, "ภาษาไทย  ยินดีต้อนรับ", 60);
    Label(root, {0, 510}, {900, 90}, "中文 简体 繁體", 60);
    Label(root, {0, 400}, {900, 90}, "한국어 텍스트", 60);
    Label(root, {0, 290}, {900, 90}, "日本語のテキスト", 60);
    Label(root, {0, 160}, {900, 130},
          "<color=#00FF00>SDK版本</color>: 1.0 <color=#FF0000>未登录或登陆失败</color>", 44);
    Text* para = Label(root, {0, -20}, {860, 200},
                       "Pop touching bubbles of one colour. Bigger groups give more points: five bubbles "
                       "make 130, ten make 505.",
                       36, Color::Hex(0xDDE3FF));
    para->alignment = TextAnchor::UpperLeft;

    Image* ring = MakeImage("timer", root, {-250, -330}, {220, 220}, Color::Hex(0x4FC3F7));
    ring->type = Image::Type::Filled;
    ring->fillAmount = 0.7f;
    Label(root, {-250, -330}, {220, 220}, "7", 90)->fontStyle = FontStyle::Bold;
    Image* bar = MakeImage("bar", root, {150, -330}, {400, 50}, Color::Hex(0x66BB6A));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.45f;

    // Made last with the panel's rect, so it darkens what was drawn before it in that area.
    Image* spot = MakeImage("guide", root, {0, 80}, {960, 1500}, Color{0, 0, 0, 0.6f});
    spot->material = std::make_shared<Material>("guide", FindMaterialEffect("Spotlight"));
    // _Center repeats the numbers of the timer's position, and the 150 below is more than the
    // ring's half width of 110. Both properties are found by their string, so keep the spelling.
    spot->material->SetVector("_Center", {-250, -330, 0, 0});
    spot->material->SetFloat("_Silder", 150);

    app->Step(2);
    const std::string path = "ui_sample.png";
    ASSERT_TRUE(app->Screenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Decoding the file again shows that it holds a whole image, not just that it exists. The
    // lambda closes the stream before decoding starts, and binary mode keeps the bytes free of
    // newline translation.
    auto shot = DecodeTexture([&] {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);
}

}  // namespace
}  // namespace uitest
