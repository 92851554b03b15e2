/*
 * Checks both text sources, the i18n table with its placeholders and the LanguagesTool with its
 * country codes, and how each chooses a language. A stored choice comes first, then the device's
 * culture, and for the tool also a native locale that may answer later. Both keep their choice in
 * memory, so tests call Restart to have it made afresh from the settings that remain. Setting a
 * language in i18n also moves the tool's country code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "foundation/util/csv_reader.h"
#include "localisation/i18n.h"
#include "localisation/languages_tool.h"

namespace fs = std::filesystem;

namespace {

// A phone with a chosen culture; the SDK's native locale answer is scripted separately.
class Phone : public engine::DeviceBackend {
public:
    std::string culture = "en-US";
    int NetworkReachability() override { return 2; }
    bool OpenURL(const std::string&) override { return true; }
    std::string GetClipboard() override { return {}; }
    void SetClipboard(const std::string&) override {}
    std::string CultureName() override { return culture; }
    engine::Vec2 ScreenSize() override { return {1080, 1920}; }
    engine::Rect SafeArea() override { return {0, 0, 1080, 1920}; }
    void Vibrate(int, int) override {}
};

class LocalisationTest : public ::testing::Test {
protected:
    // Not owned: the device backend holds the phone until TearDown replaces it. Tests change the
    // culture through this pointer.
    Phone* phone = nullptr;
    fs::path dir;
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The process id keeps test processes that run at the same time out of each other's
        // directory; anything left there under the same id is removed first.
        dir = fs::temp_directory_path() / ("br-l10n-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Files::SetDataDir(dir.string());
        engine::Settings::Reload();
        engine::Settings::DeleteAll();
        auto p = std::make_unique<Phone>();
        phone = p.get();
        engine::Device::SetBackend(std::move(p));
        Restart();
    }
    void TearDown() override {
        Restart();
        // A test's query may capture its local variables by reference, so it must not outlive the
        // test.
        LanguagesTool::SetLocaleQuery(nullptr);
        engine::Device::SetBackend(nullptr);
        fs::remove_all(dir);
        engine::Log::SetEchoToStderr(true);
    }
    // A new run of the app: in-memory state gone, settings kept.
    void Restart() {
        // Saved before the reload so that the values set in this run are there to be read back.
        // The CSV reader is reset as well, or a table loaded from an earlier resource root would
        // still be used.
        engine::Settings::Save();
        engine::Settings::Reload();
        i18n::ResetForTests();
        LanguagesTool::ResetForTests();
        foundation::CSVReader::Reset();
    }
};

// A text with markers, the three values and what it must read once filled.
struct FillCase {
    // Values that a case doesn't use are passed as empty strings.
    const char* text;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* want;
};

// The array size is deduced, so rows can be added freely; a failure shows the text with its
// markers.
template <size_t N>
void ExpectFills(const FillCase (&cases)[N]) {
    for (const FillCase& c : cases)
        EXPECT_EQ(i18n::FillPlaceholders(c.text, c.p1, c.p2, c.p3), c.want) << c.text;
}

TEST_F(LocalisationTest, PlaceholdersFillAsTheTableExpects) {
    EXPECT_EQ(i18n::t("22", "7"), "Level 7");
    // A bare %p takes the next value in turn, so 3 and 9 fill "%p and %p" as "3 and 9". Numbered
    // markers don't advance that turn: after %p1, %p2 and %p3 a bare %p still takes the first
    // value, giving "x y z x".
    const FillCase cases[] = {
        {"%p and %p", "3", "9", "", "3 and 9"},
        {"%p1 then %p1 then %p", "3", "", "", "3 then 3 then 3"},
        {"%p2/%p1", "a", "b", "", "b/a"},
        {"%p1 %p2 %p3 %p", "x", "y", "z", "x y z x"},
        {"no markers", "1", "2", "3", "no markers"},
    };
    ExpectFills(cases);
    // An unknown key comes back as itself, unlike GetTextByKey, which returns an empty text.
    EXPECT_EQ(i18n::t("no-such-key"), "no-such-key");
}

// A filled-in value is text, never a marker to fill again; a numbered marker used twice takes its
// value both times instead of leaving its digit behind.
TEST_F(LocalisationTest, RepeatedMarkersAndMarkersInsideValues) {
    // In "%p1%p2" the values "5%" and "pts" join to "5%pts", where a second scan would find a new
    // %p across the seam. "%p1p" with "9%" sets the same trap using a letter of the text itself.
    // Filling must therefore go over the text once and skip past each inserted value.
    const FillCase cases[] = {
        {"%p1 and %p1 vs %p2", "A", "B", "", "A and A vs B"},
        {"%p2, %p1, %p2", "A", "B", "", "B, A, B"},
        {"%p3/%p1/%p3 %p", "x", "y", "z", "z/x/z x"},
        {"%p1%p2", "5%", "pts", "", "5%pts"},
        {"%p1p", "9%", "", "", "9%p"},
        {"%p1 %p2 %p3", "%p", "b", "c", "%p b c"},
        {"%p and %p", "%p2", "9", "", "%p2 and 9"},
    };
    ExpectFills(cases);
}

TEST_F(LocalisationTest, StoredLanguageWinsAndSetsTheSdkCountry) {
    // Stored before the restart, so the first lookup afterwards finds it as a choice from an
    // earlier run.
    engine::Settings::SetString("lang", "indonesian");
    Restart();
    EXPECT_EQ(i18n::t("1"), "Main") << "the first lookup chooses the stored language";
    EXPECT_EQ(i18n::getLanguage(), "indonesian");
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::ID);
    EXPECT_EQ(i18n::getLanguageIdx(), 2);
    i18n::setLanguage("thai");
    EXPECT_EQ(engine::Settings::GetString("lang"), "thai");
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::TH);
}

TEST_F(LocalisationTest, SystemLanguageAndCultureFallbacks) {
    phone->culture = "zh-CN";
    EXPECT_EQ(i18n::getLanguageIdx(), 1) << "ChineseSimplified is looked up in lower case";
    EXPECT_EQ(i18n::getLanguage(), "chinesesimplified");
    Restart();
    phone->culture = "ms-MY";  // Malay is not a system language name of the table: culture decides
    // A name without a column in the table falls back to the culture, so "Klingon" with ms-MY
    // gives malay and an empty name with fil-PH gives filipino. German with de-DE matches neither
    // way and ends at english.
    EXPECT_EQ(i18n::_setLanguage("Klingon"), "malay");
    phone->culture = "fil-PH";
    EXPECT_EQ(i18n::_setLanguage(""), "filipino");
    phone->culture = "de-DE";
    EXPECT_EQ(i18n::_setLanguage("German"), "english");
}

TEST_F(LocalisationTest, TableWithBareLineFeedsGivesNoRows) {
    fs::create_directories(dir / "res");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Its lines end in a bare \n, which the reader doesn't take as a row end; key 22 is
    // then not found and the lookup returns the key.
    std::ofstream(dir / "res/langs.csv") << "\"key\",\"desc\",\"english\"\n\"22\",\"\",\"Level %p1\"\n";
    std::string old = engine::Resources::Root();
    engine::Resources::SetRoot((dir / "res").string());
    Restart();
    EXPECT_EQ(i18n::t("22", "7"), "22");
    // The resource root is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::Resources::SetRoot(old);
}

// A spreadsheet export may leave an empty cell as null or a figure as a number: that cell reads as
// its text, and the rest of the table still loads.
TEST_F(LocalisationTest, SdkTableCellsThatAreNotTextDoNotLoseTheTable) {
    fs::create_directories(dir / "res");
    std::ofstream(dir / "res/HVLanguages.json") << R"({"SheetName": "HVLanguages", "dataArray": [
        {"key": "Play", "english": "Play", "thai": null},
        {"key": "Days", "english": 7, "thai": 7.5},
        {"key": "Ok", "english": "OK", "thai": true}]})";
    // The country table holds null where its rows belong, and the tool must still report that it
    // started.
    std::ofstream(dir / "res/HVCountry.json") << R"({"dataArray": null})";
    std::string old = engine::Resources::Root();
    engine::Resources::SetRoot((dir / "res").string());
    Restart();
    LanguagesTool& tool = LanguagesTool::Ins();
    ASSERT_TRUE(tool.initSuccess());
    struct Case {
        int code;
        const char* key;
        const char* want;
    };
    // A null cell reads as empty text, while 7, 7.5 and true read as they are written.
    const Case cases[] = {
        {int(ECountryCode::EN), "Play", "Play"}, {int(ECountryCode::TH), "Play", ""},
        {int(ECountryCode::EN), "Days", "7"},    {int(ECountryCode::TH), "Days", "7.5"},
        {int(ECountryCode::TH), "Ok", "true"},   {int(ECountryCode::EN), "Ok", "OK"},
    };
    for (const Case& c : cases) {
        // GetTextByKey reads the column of the current language, so the code is set before each
        // lookup.
        tool.ChangeLanguages(c.code);
        EXPECT_EQ(tool.GetTextByKey(c.key), c.want) << c.key << " in " << c.code;
    }
    engine::Resources::SetRoot(old);
}

TEST_F(LocalisationTest, CountryCodeFromSystemLanguageAndNativeLocale) {
    struct Case {
        const char* culture;
        const char* nativeLocale;
        ECountryCode want;
    };
    // A Spanish, Thai or Korean culture settles the code by itself. With en-US the native locale
    // decides: en-PH gives PH and ms-MY gives MY, while en-GB matches no country and gives NONE.
    const Case cases[] = {
        {"es-ES", nullptr, ECountryCode::AR},   {"th-TH", nullptr, ECountryCode::TH},
        {"en-US", "en-PH", ECountryCode::PH},   {"en-US", "ms-MY", ECountryCode::MY},
        {"en-US", "en-GB", ECountryCode::NONE}, {"ko-KR", nullptr, ECountryCode::KR},
    };
    for (const Case& c : cases) {
        Restart();
        phone->culture = c.culture;
        std::string answer = c.nativeLocale ? c.nativeLocale : "";
        // Installed before Ins(), because the first use after a restart builds the tool and asks
        // the query. This one replies at once, from inside the call, with its own copy of the
        // answer.
        LanguagesTool::SetLocaleQuery(
            [answer](std::function<void(const std::string&)> reply) { reply(answer); });
        EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), c.want) << c.culture;
        // A stored code would survive the restart and decide the next row in place of its culture.
        EXPECT_FALSE(engine::Settings::HasKey(LanguagesTool::LanguagesKey)) << "construction never stores";
    }
}

// The native locale answers later. A language chosen meanwhile (the game's first text lookup sets
// and stores one) must not be overridden by the answer, or the SDK would speak another language
// than the game for the rest of the run and switch at the next start.
TEST_F(LocalisationTest, LateNativeLocaleDoesNotOverrideALanguageChosenMeanwhile) {
    struct Case {
        const char* what;
        bool gameChoosesFirst;
        const char* nativeLocale;
        ECountryCode want;
    };
    const Case cases[] = {
        {"answer alone", false, "en-PH", ECountryCode::PH},
        {"answer alone, malay", false, "ms-MY", ECountryCode::MY},
        {"game text looked up first", true, "en-PH", ECountryCode::EN},
        {"game text looked up first, malay", true, "ms-MY", ECountryCode::EN},
    };
    for (const Case& c : cases) {
        Restart();
        // The rows where the game chooses first store a language, which Restart would carry into
        // the next row.
        engine::Settings::DeleteAll();
        phone->culture = "en-US";
        std::function<void(const std::string&)> pending;
        // Keeps the reply instead of calling it, so that the test decides when the answer arrives.
        LanguagesTool::SetLocaleQuery(
            [&pending](std::function<void(const std::string&)> reply) { pending = std::move(reply); });
        if (c.gameChoosesFirst)
            EXPECT_EQ(i18n::t("1"), "Play") << c.what;  // builds the tool, then sets English
        else
            LanguagesTool::Ins();
        // Shows that building the tool did ask for the locale; calling an empty function on the
        // next line would throw.
        ASSERT_TRUE(pending) << c.what;
        pending(c.nativeLocale);
        EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), c.want) << c.what;
    }
}

TEST_F(LocalisationTest, StoredCountryCodeIgnoresTheSystemLanguage) {
    phone->culture = "es-ES";
    // Code 11 is ID. The cultures used here would give AR for es-ES and TH for th-TH, so reading
    // ID after the restart proves that the stored code was used.
    LanguagesTool::Ins().ChangeLanguages(11);
    Restart();
    phone->culture = "th-TH";
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::ID);
    std::string text = LanguagesTool::Ins().GetTextByKey("ScratchCard");
    EXPECT_EQ(text, "Kartu Gosok");
    EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("no such key"), "");
    LanguagesTool::Ins().ChangeLanguages(99);  // outside the enumeration reads English
    EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("ScratchCard"), "Scratch Card");
    EXPECT_FALSE(LanguagesTool::Ins().ThaiFont().empty());
}

}  // namespace
