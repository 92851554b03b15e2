/*
 * Turns text tables into rows keyed by column name: Parse splits the text into lines, finds the
 * header among them and pairs each later cell with its column. The header and language rows are
 * statics shared by all calls, so a table without a header line depends on which table was read
 * before it. ReadDict builds on Read, and Read on Parse.
 */
#include "foundation/util/csv_reader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace foundation {
namespace {

std::vector<std::string>& Header() {
    static std::vector<std::string> h;
    return h;
}

CSVReader::Row& Language() {
    static CSVReader::Row r;
    return r;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters for bytes above 127, as in UTF-8 text: tolower is undefined for negative
    // values other than EOF.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string TrimQuotes(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == CSVReader::TRIM_CHARS) ++b;
    while (e > b && s[e - 1] == CSVReader::TRIM_CHARS) --e;
    return std::string(s.substr(b, e - b));
}

std::string RemoveBackslashes(std::string s) {
    std::erase(s, '\\');
    return s;
}

std::string CollapseDoubledQuotes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Skips the second quote of a pair, so four quotes in a row become two and a single quote
        // stays.
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return out;
}

std::string CleanKey(std::string_view cell) {
    return RemoveBackslashes(TrimQuotes(cell));
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Testing i + 1 keeps the look-ahead inside the text, also when it is empty. A lone '\n' is no
    // line end, so a cell can contain one.
    for (size_t i = 0; i + 1 < text.size();) {
        char a = text[i], b = text[i + 1];
        if ((a == '\r' && b == '\n') || (a == '\n' && b == '\r')) {
            lines.push_back(text.substr(start, i - start));
            // Both characters are consumed together, so "\r\n\r\n" gives one empty line between
            // two breaks and its middle "\n\r" is not matched.
            i += 2;
            start = i;
        } else {
            ++i;
        }
    }
    // The rest is added even when empty, so the result has at least one line, and text that ends
    // in a break has an empty last line.
    lines.push_back(text.substr(start));
    return lines;
}

// A comma splits when an even number of double quotes follows it on the line.
std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    // Counting once and subtracting while walking avoids a rescan at each comma. In a,"b,c",d the
    // commas have 2, 1 and 0 quotes after them, so only the first and last split.
    size_t quotesAfter = size_t(std::count(line.begin(), line.end(), '"'));
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            --quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view file) {
    auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::Log::Warning("CSVReader: no text resource \"" + std::string(file) + "\"");
        return {};
    }
    return Parse(*text);
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    std::vector<Row> rows;
    // A table saved as "CSV UTF-8" starts with a byte order mark, which is no part of its first cell.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines = SplitLines(text);
    // A single line returns before the shared header is touched, even if it is a header line.
    if (lines.size() <= 1) return rows;

    size_t headerLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(Lower(lines[i]));
        // cells[0] exists even for an empty line, since SplitCells returns at least one cell.
        if (CleanKey(cells[0]) == "key") {
            // Column names are cleaned like the key cell, so a quoted header names "english", not
            // "\"english\"".
            for (std::string& c : cells) c = CleanKey(c);
            Header() = std::move(cells);
            headerLine = i;
            break;
        }
    }
    // Without a header of its own the table reads with the previous one, from its first line.
    const std::vector<std::string>& columns = Header();
    if (columns.empty()) return rows;

    // Lines above the header are dropped.
    for (size_t i = headerLine; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(lines[i]);
        Row row;
        // A short line leaves its missing columns out of the row, and cells beyond the last column
        // are ignored.
        for (size_t j = 0; j < columns.size() && j < cells.size(); ++j)
            row[columns[j]] = CollapseDoubledQuotes(RemoveBackslashes(TrimQuotes(cells[j])));
        // Unlike the header test, this one is case-sensitive. The row is copied here because the
        // next line moves it away.
        if (CleanKey(cells[0]) == "language") Language() = row;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::map<std::string, CSVReader::Row> CSVReader::ReadDict(std::string_view file) {
    std::map<std::string, Row> dict;
    for (Row& row : Read(file)) {
        auto k = row.find("key");
        if (k == row.end()) continue;
        // Only the dictionary key is lowered; the row's own "key" cell keeps its case.
        std::string key = Lower(k->second);
        if (dict.count(key)) engine::Log::Error("Key:" + key + " Exist");
        dict[key] = std::move(row);
    }
    return dict;
}

const std::vector<std::string>& CSVReader::header() {
    return Header();
}
const CSVReader::Row& CSVReader::language() {
    return Language();
}

void CSVReader::Reset() {
    Header().clear();
    Language().clear();
}

}  // namespace foundation
