/*
 * Runs the localisation components on real game objects and checks the texts, fonts and options
 * they set. A component does its work as it is added, so its key or id, and the text or dropdown
 * beside it, must be in place first. Labels then follow each language change until their object is
 * destroyed. Every test starts with its own data directory, empty settings, reset language tables
 * and a new engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "foundation/util/csv_reader.h"
#include "localisation/components/localize.h"
#include "localisation/languages_tool.h"
#include "tests/support/data_dir/test_data_dir.h"

using namespace engine;

namespace {

class LocalisationComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The data directory is set before the settings are reloaded, so that they are read from
        // there and not from an earlier test's directory.
        dataDir = tests::TestDataDir("br-l10nc");
        Files::SetDataDir(dataDir.string());
        Settings::Reload();
        Settings::DeleteAll();
        i18n::ResetForTests();
        LanguagesTool::ResetForTests();
        foundation::CSVReader::Reset();
        eng = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes before the label registrations are cleared, and the directory goes last,
        // once the settings have been emptied.
        eng.reset();
        i18n::unregAll();
        Settings::DeleteAll();
        std::filesystem::remove_all(dataDir);
        Log::SetEchoToStderr(true);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> eng;
};

TEST_F(LocalisationComponentsTest, LabelsFollowTheLanguageAndDestroyedOnesAreSkipped) {
    i18n::setLanguage("english");
    ui::Text* text = nullptr;
    GameObject* go = GameObject::Create("play", nullptr, true);
    text = go->AddComponent<ui::Text>();
    auto* l = new localize;
    // Set before the component is added, because the label is filled at that moment: the next
    // check reads "Play" without another language change. The game object then owns the component.
    l->key = "1";
    go->AddComponent(std::unique_ptr<Component>(l));
    EXPECT_EQ(text->text(), "Play");
    i18n::setLanguage("thai");
    EXPECT_EQ(text->text(), "เล่น");
    GameObject* gone = GameObject::Create("gone", nullptr, true);
    gone->AddComponent<ui::Text>();
    auto* l2 = new localize;
    l2->key = "1";
    gone->AddComponent(std::unique_ptr<Component>(l2));
    DestroyImmediate(gone);
    i18n::setLanguage("indonesian");  // must not touch the destroyed label
    EXPECT_EQ(text->text(), "Main");
}

TEST_F(LocalisationComponentsTest, LabelsOfDestroyedScreensAreForgotten) {
    // A level's screen comes and goes many times in a session.
    for (int level = 0; level < 50; ++level) {
        GameObject* screen = GameObject::Create("screen", nullptr, true);
        for (int i = 0; i < 4; ++i) {
            GameObject* label = GameObject::Create("label", screen->transform(), true);
            label->AddComponent<ui::Text>();
            auto* l = new localize;
            l->key = "1";
            label->AddComponent(std::unique_ptr<Component>(l));
        }
        DestroyImmediate(screen);
    }
    // Fifty screens of four labels register 200 times in all. The bound of 4 lets the last
    // screen's labels still be listed but fails if they pile up from level to level.
    EXPECT_LE(i18n::registeredCount(), 4u);
}

TEST_F(LocalisationComponentsTest, LocationControllerUsesThaiFontAndKeepsBlankKeys) {
    LanguagesTool::Ins().ChangeLanguages(int(ECountryCode::TH));
    ui::Text* text = nullptr;
    GameObject* go = GameObject::Create("title", nullptr, true);
    text = go->AddComponent<ui::Text>();
    // Gives the label a known text, so that the checks can tell a replaced text from one left
    // alone.
    text->SetText("editor text");
    auto* c = new LocationController;
    c->id = "ScratchCard";
    go->AddComponent(std::unique_ptr<Component>(c));
    EXPECT_EQ(text->font, "NotoSerifThai-Bold");
    EXPECT_EQ(text->text(), "บัตรขูด");

    GameObject* blank = GameObject::Create("blank", nullptr, true);
    ui::Text* t2 = blank->AddComponent<ui::Text>();
    t2->SetText("editor text");
    auto* c2 = new LocationController;
    // An id of spaces leaves the text as it was, yet the font must still change to the Thai one.
    c2->id = "   ";
    blank->AddComponent(std::unique_ptr<Component>(c2));
    EXPECT_EQ(t2->text(), "editor text");
    EXPECT_EQ(t2->font, "NotoSerifThai-Bold");
}

TEST_F(LocalisationComponentsTest, LanguageSelectorListsTheTableAndSwitches) {
    i18n::setLanguage("thai");
    GameObject* go = GameObject::Create("langs", nullptr, true);
    auto* dd = go->AddComponent<ui::Dropdown>();
    // Added after the dropdown, which it fills and sets to the current language straight away.
    go->AddComponent<langSelect>();
    ASSERT_EQ(dd->options.size(), 11u);
    EXPECT_EQ(dd->options[0].text, "English");
    EXPECT_EQ(dd->value(), 8) << "thai is the ninth language column";
    // Options count from 0, so 2 picks the third language. The choice must be stored and must also
    // move the SDK's country code.
    dd->SetValue(2);
    EXPECT_EQ(Settings::GetString("lang"), "indonesian");
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::ID);
}

}  // namespace
