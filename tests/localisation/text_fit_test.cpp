// Every text key shown by a label of a prefab, in every language of its table, fits the label's
// rectangle: no overflow and no word cut in the middle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"
#include "foundation/util/csv_reader.h"
#include "localisation/components/localize.h"
#include "localisation/hv_tables.h"
#include "localisation/i18n.h"
#include "localisation/languages_tool.h"
#include "tests/support/data_dir/test_data_dir.h"

using namespace engine;

namespace {

// A label and how it finds its text in one language column.
struct Label {
    std::string where;  // prefab and object, for messages
    ui::Text* text = nullptr;
    // An empty result means there is nothing to check, and the test skips that column.
    std::function<std::string(const std::string& column)> textIn;
    bool sdk = false;
};

// Labels whose text the code sets from a game key (not bound in the prefab).
struct CodeLabel {
    const char* prefab;
    const char* object;
    std::function<std::string(const std::string& column)> textIn;
};

// Searches depth first, with the object itself before its children, so of several objects with the
// same name the first in that order wins. Gives null when none matches.
GameObject* FindByName(Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* g = FindByName(t->GetChild(i), name)) return g;
    return nullptr;
}

void Walk(Transform* t, const std::function<void(GameObject*)>& f) {
    f(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), f);
}

// Climbs from the object towards the root and puts each parent's name in front, so Label under
// Panel gives Panel/Label, with the root left out.
std::string PathOf(GameObject* g, GameObject* root) {
    std::string p = g->name();
    for (Transform* t = g->transform()->parent(); t && t->gameObject() != root; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

// True when a line of the layout starts where the language allows no break (checked against the
// break chances of the whole text, not the layout's own account).
bool CutsAWord(const std::string& value, const ui::TextLayoutResult& l, bool richText) {
    std::string plain = richText ? ui::StripRichText(value) : value;
    std::vector<uint8_t> breaks;
    ui::FindLineBreaks(plain, breaks);
    // Byte offset in the plain text up to which the lines have been matched. Take "ab cd" laid out
    // as "ab", "c", "d": the second line is found at 3, after the blank, and the third at 4, where
    // no break is allowed, so the word is cut.
    size_t at = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        std::string line;
        for (int k = l.lines[i].firstRun; k < l.lines[i].firstRun + l.lines[i].runCount; ++k)
            line += l.runs[size_t(k)].text;
        while (at < plain.size() && plain.compare(at, line.size(), line) != 0) ++at;  // blanks between lines
        // The first line has no break before it, and a line after a newline was broken by the text
        // itself. When a line cannot be found, the offset runs to the end of the text and no cut
        // is reported for it.
        if (i > 0 && at > 0 && at < plain.size() && !breaks[at] && plain[at - 1] != '\n') return true;
        at += line.size();
    }
    return false;
}

// True when the label's rect leaves the picture it sits on (the parent's image).
bool LeavesItsBackground(ui::Text* t) {
    Transform* up = t->transform()->parent();
    auto* parent = up ? up->gameObject()->rectTransform() : nullptr;
    if (!parent || !parent->gameObject()->GetComponent<ui::Image>() || !t->rectTransform()) return false;
    Rect box = parent->rect();
    Vec2 corners[4];
    // The corners go through world space into the parent's own space, where its rect is defined,
    // so that the scale and rotation of the label count too.
    t->rectTransform()->GetWorldCorners(corners);
    for (Vec2 c : corners) {
        Vec2 p = parent->InverseTransformPoint(c);
        // Half a unit is allowed on each side: with a left edge at -50, a corner at -50.4 is still
        // inside and one at -50.6 is not.
        if (p.x < box.x - 0.5f || p.x > box.xMax() + 0.5f || p.y < box.y - 0.5f || p.y > box.yMax() + 0.5f)
            return true;
    }
    return false;
}

// Gives the test a headless application, a canvas, and freshly reset settings and localisation
// tables. Much of this is process-wide state, so SetUp() clears what earlier tests may have left
// behind before it creates the application.
class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        dataDir = tests::TestDataDir("br-fit");
        Files::SetDataDir(dataDir.string());
        Settings::Reload();
        Settings::DeleteAll();
        i18n::ResetForTests();
        LanguagesTool::ResetForTests();
        foundation::CSVReader::Reset();
        AppOptions o;
        o.headless = true;
        o.steppedClock = true;
        o.width = 540;  // 9:16, the narrowest canvas the scaler gives
        o.height = 960;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->ok());
        ui::RegisterUiComponents();
        ui::RegisterWidgetComponents();
        RegisterLocalisationComponents();
        GameObject* go = GameObject::Create("Canvas", nullptr, true);
        go->AddComponent<ui::CanvasScaler>();
        canvas = go->AddComponent<ui::Canvas>();
        canvas->UpdatePlacement();
    }
    void TearDown() override {
        i18n::unregAll();
        app.reset();
        // The test changes this language for each column, and the setting would otherwise outlive
        // the fixture.
        ui::SetLineBreakLanguage("");
        Settings::DeleteAll();
        std::filesystem::remove_all(dataDir);
        Log::SetEchoToStderr(true);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;
    ui::Canvas* canvas = nullptr;
};

// Works in two passes. The first instantiates every prefab and gathers its labels; the second,
// after one step has placed the rects, puts each text into its label and measures the layout. The
// prefabs stay alive between the passes, because the labels hold plain pointers to their Text
// components.
TEST_F(TextFitTest, EveryTextKeyFitsItsLabelInEveryLanguage) {
    const std::vector<std::string>& header = langs::header();
    // The first column is skipped, and the second too when it is "desc", so a header of key, desc,
    // english would leave english alone.
    std::vector<std::string> gameColumns(header.begin() + (header.size() > 1 && header[1] == "desc" ? 2 : 1),
                                         header.end());
    ASSERT_GE(gameColumns.size(), 11u);
    const std::vector<std::string> sdkColumns = {"chinese", "english", "russian",    "filipino",
                                                 "korean",  "malay",   "portuguese", "japanese",
                                                 "thai",    "spanish", "indonesian", "vietnamese"};
    std::unique_ptr<HVLanguages> sdkTable = HVLanguages::Load();
    ASSERT_TRUE(sdkTable);
    auto sdkText = [&](const std::string& key, const std::string& column) {
        for (const HVLanguagesData& row : sdkTable->dataArray)
            if (row.key == key) return row.Column(column);
        return std::string();
    };
    // The argument after the column is the text key, and 999 is the value put into that text, so
    // the labels are measured with a wide number.
    const CodeLabel codeLabels[] = {
        {"Prefabs/UI/UIGame", "lv", [](const std::string& c) { return i18n::test(c, "22", "999"); }},
        {"Prefabs/UI/UINewLevel", "Level", [](const std::string& c) { return i18n::test(c, "22", "999"); }},
        {"Prefabs/UI/UINewLevel", "Goal",
         [](const std::string& c) { return i18n::test(c, "20") + " 999999"; }},
    };

    std::vector<Label> labels;
    const std::filesystem::path root = std::filesystem::path(Resources::Root()) / "Prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // Turns UI/UIGame.json below the root into Prefabs/UI/UIGame, the form that CodeLabel
        // uses.
        std::string path =
            "Prefabs/" + std::filesystem::relative(entry.path(), root).replace_extension().string();
        GameObject* prefab = Prefab::Instantiate(path, canvas->transform());
        ASSERT_TRUE(prefab) << path;
        Walk(prefab->transform(), [&](GameObject* g) {
            auto* text = g->GetComponent<ui::Text>();
            if (!text) return;
            std::string where = path + ": " + PathOf(g, prefab);
            if (auto* l = g->GetComponent<localize>(); l && !l->key.empty()) {
                std::string key = l->key;
                labels.push_back({where, text, [key](const std::string& c) { return i18n::test(c, key); }});
            }
            // Not an else branch: an object with both components gives two labels, one per table.
            if (auto* l = g->GetComponent<LocationController>(); l && !l->id.empty()) {
                std::string id = l->id;
                // The component may point to a text on another object; that one is measured, while
                // the message still names this object.
                ui::Text* shown = l->text ? l->text : text;
                labels.push_back(
                    {where, shown, [&sdkText, id](const std::string& c) { return sdkText(id, c); }, true});
            }
        });
        for (const CodeLabel& c : codeLabels) {
            if (path != c.prefab) continue;
            GameObject* g = FindByName(prefab->transform(), c.object);
            // A renamed or removed object must fail here, or its label would drop out of the test
            // unnoticed.
            ASSERT_TRUE(g && g->GetComponent<ui::Text>()) << path << ": no label " << c.object;
            labels.push_back(
                {path + ": " + c.object + " (set by code)", g->GetComponent<ui::Text>(), c.textIn});
        }
    }
    app->Step();  // places every rect
    ASSERT_GE(labels.size(), 30u);

    std::ostringstream failures;
    int checked = 0, failed = 0;
    for (Label& label : labels) {
        ui::Text* t = label.text;
        if (LeavesItsBackground(t)) {
            ++failed;
            failures << "  " << label.where << ": the label is larger than the picture behind it\n";
        }
        const std::string face = t->font;
        for (const std::string& column : label.sdk ? sdkColumns : gameColumns) {
            std::string value = label.textIn(column);
            if (value.empty()) continue;
            // Comes before SetText() because the language decides where lines may break, both in
            // the layout and in CutsAWord().
            ui::SetLineBreakLanguage(i18n::LocaleOf(column));
            // SDK labels switch to the Thai face in Thai, as LocationController does.
            t->font = label.sdk && column == "thai" ? "NotoSerifThai-Bold" : face;
            t->SetText(value);
            const ui::TextLayoutResult& l = t->layout();
            Rect r = t->LocalRect();
            ++checked;
            // Overflowing labels must still stay inside their rect: the rect is what the art allows.
            bool cut = CutsAWord(value, l, t->supportRichText);
            // A layout that reports no fit is accepted only when the label may overflow
            // vertically, and the measured size must keep to the rect even then. In a rect 100
            // high, a layout of 100.4 passes and one of 101 fails.
            bool fits = !cut && l.height <= r.height + 0.5f && l.width <= r.width + 0.5f &&
                        (l.fits || t->verticalOverflow == ui::VerticalWrapMode::Overflow);
            if (!fits) {
                ++failed;
                failures << "  " << label.where << " [" << column << "] \"" << value << "\": " << l.width
                         << " x " << l.height << " at size " << l.fontSize << " in " << r.width << " x "
                         << r.height << (cut ? ", a word cut" : "") << "\n";
            }
        }
        t->font = face;
    }
    EXPECT_EQ(failed, 0) << failed << " of " << checked << " label texts do not fit:\n" << failures.str();
}

}  // namespace
