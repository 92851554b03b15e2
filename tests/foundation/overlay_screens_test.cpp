// Renders a toast stack and the modal dialog in Thai and in Chinese through the software device and
// keeps the pictures under screens/ beside the test binary, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "foundation/overlay/game_util.h"
#include "foundation/pool/simple_pool.h"
#include "foundation/toast/toast.h"
#include "foundation/util/util.h"
#include "localisation/components/localize.h"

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

// One row of the test: the texts to show and the font face expected to draw them. The code goes
// into the picture's file name and the test's name, while the column selects the language.
struct Language {
    const char* code;
    const char* column;  // the game text table's language
    // The size is fixed at three, and the test expects exactly that many toasts in the queue at
    // the end.
    const char* toasts[3];
    const char* question;
    const char* face;  // the fallback face its glyphs come from
    char32_t sample;   // one of its letters
};

class OverlayScreens : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The process id keeps test runs that overlap out of each other's folder. Whatever an
        // earlier run with the same id left behind is removed before use.
        dir = fs::temp_directory_path() / ("br-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Files::SetDataDir((dir / "data").string());
        // The shipped toast and dialog templates, as players see them.
        engine::Resources::SetRoot(BR_RESOURCE_DIR);
        // The shipped templates name their components by string, so the registrations come before
        // anything is built from them.
        RegisterLocalisationComponents();
        engine::ui::RegisterUiComponents();
        engine::ui::RegisterWidgetComponents();
        foundation::Util::ClearCache();
    }
    void TearDown() override {
        // The pool is static, so without this the objects of one language would still be in it
        // when the next one runs.
        foundation::SimplePool::ClearPool();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(OverlayScreens, ToastStackAndModalDialog) {
    const Language& lang = GetParam();
    // Local to the test body, so each language gets a new application, and it has to be created
    // before any object.
    engine::Application app(Headless());
    // Set before the dialog and the toasts are built, so they are created under the language being
    // tested.
    i18n::setLanguage(lang.column);
    auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<engine::ui::Canvas>();
    canvasGo->AddComponent<engine::ui::CanvasScaler>();
    auto* overlay = engine::GameObject::Create("GameUtil", canvasGo->transform(), true);
    overlay->rectTransform()->anchoredPosition = {0, -700};
    auto* util = overlay->AddComponent<foundation::GameUtil>();

    // The action is empty because nobody presses confirm here. The last argument shows the cancel
    // button, so both buttons appear in the picture.
    util->ShowModal(lang.question, {}, true);
    for (const char* t : lang.toasts) util->ShowToast(t);
    // At 1/60 s a frame this is about 0.67 s, which is inside the 1.3 s that a toast stays up.
    // Many more frames and the toasts would be fading or gone from the picture.
    app.Step(40);  // slid in, squashed and faded up

    // Written below the working directory and not in the temporary folder, because TearDown
    // deletes that one. The Thai run gives overlay_th.png.
    fs::path out = fs::current_path() / "screens" / (std::string("overlay_") + lang.code + ".png");
    fs::create_directories(out.parent_path());
    ASSERT_TRUE(app.renderSystem().Screenshot(out.string()));

    // The glyphs come from the face meant for the script.
    engine::ui::FaceId face = engine::ui::Fonts::Face(lang.face);
    // A negative id means the face was not found. The test stops here because the glyph lookup
    // needs a valid face.
    ASSERT_GE(face, 0);
    EXPECT_TRUE(engine::ui::Fonts::HasGlyph(face, lang.sample));
    auto* desc = util->modal()->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
    // The dialog must show the question as passed, even though the localisation components are
    // registered.
    EXPECT_EQ(desc->text(), lang.question);
    // At least one line shows that the text was really laid out, not just stored.
    EXPECT_GE(desc->lineCount(), 1);
    EXPECT_EQ(foundation::Toast::moduleDef()->queue.size(), 3u);
}

// The sample letters are taken from the texts: U+0E1A begins the first Thai toast, and U+4FDD is
// in the first Chinese one. The function at the end names the cases th and zh in place of 0 and 1;
// test names allow letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, OverlayScreens,
                         ::testing::Values(Language{"th",
                                                    "thai",
                                                    {"บันทึกความคืบหน้าแล้ว", "ได้รับเหรียญ 120 เหรียญ",
                                                     "เครือข่ายไม่พร้อมใช้งาน"},
                                                    "คุณต้องการเริ่มด่านใหม่หรือไม่?",
                                                    "NotoSerifThai-Bold",
                                                    U'\u0E1A'},
                                           Language{"zh",
                                                    "chinesesimplified",
                                                    {"进度已保存", "获得 120 金币", "网络不可用，请稍后再试"},
                                                    "要重新开始这一关吗？",
                                                    "DroidSansFallbackFull",
                                                    U'\u4FDD'}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
