/*
 * Tests the CSV reader from the bottom up: splitting cells and lines, parsing text into rows, then
 * loading a resource into a dictionary by key. A row maps lower-case column names to cleaned
 * cells, and the header row is itself returned as the first row. The reader keeps the last header
 * and language row in static state, which later parses can use, so the fixture resets it before
 * each test.
 */
#include <string>
#include <vector>

#include "foundation/util/csv_reader.h"
#include "tests/foundation/engine_fixture.h"

using foundation::CSVReader;
using Row = CSVReader::Row;

namespace {

class CSVReaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CSVReader::Reset();
    }
};

// The results fit one rule: a comma splits when an even number of quotes follows it. In k,"x, y",z
// the commas have 2, 1 and 0 quotes after them, so the middle one stays in its cell. Splitting
// leaves the quotes in place; Parse removes them.
TEST(CSVSplit, CellsSplitAtCommasOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {"", {""}},
        {R"(k,"x, y",z)", {"k", R"("x, y")", "z"}},
        {R"(k,"say ""hi"", ok",z)", {"k", R"("say ""hi"", ok")", "z"}},
        {R"(k,"open, never closed)",
         {R"(k,"open)", " never closed"}},  // an odd count of quotes follows the first comma
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCells(c.line), c.cells) << c.line;
}

// Either order of the pair ends a line. Pairs are taken from the left: in a\n\r\nb the \n\r is
// used up first, and the remaining \n starts the next line.
TEST(CSVSplit, LinesEndOnlyAtCarriageReturnLineFeedPairs) {
    struct Case {
        const char* text;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},         {"a\n\rb", {"a", "b"}},
        {"a\nb\nc", {"a\nb\nc"}},  // a lone line feed does not end a line
        {"a\r\n\r\nb", {"a", "", "b"}}, {"a\n\r\nb", {"a", "\nb"}},
        {"a\r\n", {"a", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitLines(c.text), c.lines) << c.text;
}

TEST_F(CSVReaderTest, HeaderRowComesBackAsTheFirstRowInItsOwnCase) {
    auto rows = CSVReader::Parse("Key,EN,zh\r\nhello,Hello,\xe4\xbd\xa0\xe5\xa5\xbd\r\nbye,Bye,x");
    ASSERT_EQ(rows.size(), 3u);
    // Column names are lowered, while the cells keep their case.
    EXPECT_EQ(rows[0], (Row{{"key", "Key"}, {"en", "EN"}, {"zh", "zh"}}));
    EXPECT_EQ(rows[1].at("en"), "Hello");
    EXPECT_EQ(rows[2].at("key"), "bye");
    EXPECT_EQ(CSVReader::header(), (std::vector<std::string>{"key", "en", "zh"}));
}

TEST_F(CSVReaderTest, CellsAreTrimmedOfQuotesAndBackslashesAndDoubledQuotesCollapse) {
    auto rows =
        CSVReader::Parse("key,en\r\n\"q\",\"He said \"\"go\"\" now\"\r\nb\\s,C:\\\\dir\r\n\"\"\"x\"\"\",y");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].at("key"), "q");
    EXPECT_EQ(rows[1].at("en"), "He said \"go\" now");
    // Backslashes are dropped wherever they stand, not only at the ends: b\s becomes bs, and
    // C:\\dir with two of them becomes C:dir.
    EXPECT_EQ(rows[2].at("key"), "bs");
    EXPECT_EQ(rows[2].at("en"), "C:dir");
    EXPECT_EQ(rows[3].at("key"), "x");  // every surrounding quote goes
}

TEST_F(CSVReaderTest, HeaderIsFoundBelowPreambleAndShortRowsKeepTheirCells) {
    auto rows = CSVReader::Parse("comment line\r\n\"KEY\",en,fr\r\nonly\r\na,b,c,extra");
    ASSERT_EQ(rows.size(), 3u);  // from the header line down
    // A short row has no entry for its missing columns, so looking one up with at() would throw.
    EXPECT_EQ(rows[1], (Row{{"key", "only"}}));
    // The fourth cell has no column name and is dropped.
    EXPECT_EQ(rows[2].size(), 3u);
}

TEST_F(CSVReaderTest, QuotedHeaderNamesItsColumnsWithoutQuotes) {
    auto rows =
        CSVReader::Parse("\"key\",\"desc\",\"English\",\"Thai\"\r\n\"5\",\"net\",\"No network\",\"x\"");
    EXPECT_EQ(CSVReader::header(), (std::vector<std::string>{"key", "desc", "english", "thai"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("english"), "English");
    EXPECT_EQ(rows[1].at("key"), "5");
    EXPECT_EQ(rows[1].at("english"), "No network");
}

// Spreadsheets save "CSV UTF-8" with a byte order mark in front of the first cell.
TEST_F(CSVReaderTest, ByteOrderMarkDoesNotHideTheHeader) {
    const char* tables[] = {
        "\xEF\xBB\xBFkey,english\r\n22,Level %p1",
        "\xEF\xBB\xBF\"key\",\"english\"\r\n\"22\",\"Level %p1\"",
        "\xEF\xBB\xBF\"note\"\r\nkey,english\r\n22,Level %p1",
    };
    for (const char* table : tables) {
        // Without this, the header kept from the previous table would hide a failure to find this
        // one.
        CSVReader::Reset();
        // The same name is reused; WriteResource clears the resource cache, so the new text is
        // read.
        WriteResource("langs.csv", table);
        auto dict = CSVReader::ReadDict("langs");
        EXPECT_EQ(CSVReader::header(), (std::vector<std::string>{"key", "english"})) << table;
        ASSERT_EQ(dict.count("22"), 1u) << table;
        EXPECT_EQ(dict.at("22").at("english"), "Level %p1");
    }
}

// A row whose key is "language" is also kept apart, giving each column's language name.
TEST_F(CSVReaderTest, LanguageRowIsRemembered) {
    CSVReader::Parse("key,en,th\r\nlanguage,English,Thai\r\nok,OK,x");
    EXPECT_EQ(CSVReader::language().at("th"), "Thai");
}

TEST_F(CSVReaderTest, TablesWithoutTwoLinesOrHeaderReadEmpty) {
    EXPECT_TRUE(CSVReader::Parse("key,en\nhello,Hello\nbye,Bye").empty());  // line feeds only: one line
    EXPECT_TRUE(CSVReader::Parse("a,b\r\nc,d").empty());                    // no header yet
    // Parsed just for the header it leaves behind, key and en, which then names the cells of the
    // headerless table.
    CSVReader::Parse("key,en\r\nx,y");
    // A later table without header reads with the one kept from before, from its first line.
    auto rows = CSVReader::Parse("a,b\r\nc,d");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (Row{{"key", "c"}, {"en", "d"}}));
}

TEST_F(CSVReaderTest, ReadDictFilesRowsByLowerCaseKeyAndLogsDuplicates) {
    // Three rows share the key hello once lowered. The last one wins, and the second and third
    // each log an error.
    WriteResource("langs.csv", "key,en\r\nHello,Hi\r\nbye,Bye\r\nhello,Hey\r\nHELLO,Yo");
    auto dict = CSVReader::ReadDict("langs");
    EXPECT_EQ(dict.size(), 3u);  // key, hello, bye
    EXPECT_EQ(dict.at("hello").at("en"), "Yo");
    // The header row is filed too, under its own key cell.
    EXPECT_EQ(dict.at("key").at("en"), "en");
    EXPECT_EQ(CountLogs(engine::LogType::Error, "Key:hello Exist"), 2);
    EXPECT_TRUE(CSVReader::Read("missing").empty());
}

}  // namespace
