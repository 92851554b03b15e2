// Renders a toast stack and the modal dialog in Thai and in Chinese through the software device and
// keeps the pictures under screens/ beside the test binary, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "foundation/pool/simple_pool.h"
#include "foundation/toast/toast.h"
#include "foundation/util/game_util.h"
#include "foundation/util/util.h"

namespace fs = std::filesystem;

namespace {

engine::AppOptions Headless() {
    engine::AppOptions o;
    o.width = 540;
    o.height = 960;
    o.headless = true;
    o.steppedClock = true;
    return o;
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

struct Language {
    const char* code;
    const char* toasts[3];
    const char* question;
    const char* face;  // the fallback face its glyphs come from
    char32_t sample;   // one of its letters
};

class OverlayScreens : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        dir = fs::temp_directory_path() / ("br-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Files::SetDataDir((dir / "data").string());
        Write(dir / "res/Prefabs/UI/Toast.json", R"({"name": "Toast", "rect": {"size": [900, 120]},
            "children": [{"name": "bg", "rect": {"anchor": "stretch"}, "components": [{"type": "Image", "color": "#1E1E28"}],
              "children": [{"name": "text", "rect": {"anchor": "stretch"},
                "components": [{"type": "Text", "fontSize": 44, "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}]})");
        Write(dir / "res/Prefabs/PopupModal.json",
              R"({"name": "PopupModal", "rect": {"size": [900, 560], "pos": [0, 380]},
            "components": [{"type": "Image", "color": "#F4F1EA"}],
            "children": [
              {"name": "desc", "rect": {"size": [800, 300], "pos": [0, 80]},
               "components": [{"type": "Text", "fontSize": 52, "alignment": "MiddleCenter", "color": "#2A2A33"}]},
              {"name": "buttonClose", "rect": {"size": [320, 110], "pos": [-200, -180]},
               "components": [{"type": "Image", "color": "#B0B0B8"}, {"type": "Button"}]},
              {"name": "btnConfirm", "rect": {"size": [320, 110], "pos": [200, -180]},
               "components": [{"type": "Image", "color": "#3BAA5C"}, {"type": "Button"}]}]})");
        engine::Resources::SetRoot((dir / "res").string());
        engine::ui::RegisterUiComponents();
        engine::ui::RegisterWidgetComponents();
        foundation::Util::ClearCache();
    }
    void TearDown() override {
        foundation::SimplePool::ClearPool();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(OverlayScreens, ToastStackAndModalDialog) {
    const Language& lang = GetParam();
    engine::Application app(Headless());
    auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<engine::ui::Canvas>();
    canvasGo->AddComponent<engine::ui::CanvasScaler>();
    auto* overlay = engine::GameObject::Create("GameUtil", canvasGo->transform(), true);
    overlay->rectTransform()->anchoredPosition = {0, -700};
    auto* util = overlay->AddComponent<foundation::GameUtil>();

    util->ShowModal(lang.question, {}, true);
    for (const char* t : lang.toasts) util->ShowToast(t);
    app.Step(40);  // slid in, squashed and faded up

    fs::path out = fs::current_path() / "screens" / (std::string("overlay_") + lang.code + ".png");
    fs::create_directories(out.parent_path());
    ASSERT_TRUE(app.renderSystem().Screenshot(out.string()));

    // The glyphs come from the face meant for the script.
    engine::ui::FaceId face = engine::ui::Fonts::Face(lang.face);
    ASSERT_GE(face, 0);
    EXPECT_TRUE(engine::ui::Fonts::HasGlyph(face, lang.sample));
    auto* desc = util->modal()->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(desc->text(), lang.question);
    EXPECT_GE(desc->lineCount(), 1);
    EXPECT_EQ(foundation::Toast::moduleDef()->queue.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlayScreens,
                         ::testing::Values(Language{"th",
                                                    {"บันทึกความคืบหน้าแล้ว", "ได้รับเหรียญ 120 เหรียญ",
                                                     "เครือข่ายไม่พร้อมใช้งาน"},
                                                    "คุณต้องการเริ่มด่านใหม่หรือไม่?",
                                                    "NotoSerifThai-Bold",
                                                    U'\u0E1A'},
                                           Language{"zh",
                                                    {"进度已保存", "获得 120 金币", "网络不可用，请稍后再试"},
                                                    "要重新开始这一关吗？",
                                                    "DroidSansFallbackFull",
                                                    U'\u4FDD'}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
