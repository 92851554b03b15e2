// Reader of the comma-separated text tables (the game's "langs" table among them).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// Static table reader. A line ends at "\r\n" or "\n\r" only; cells split at commas outside
/// double quotes; the first line whose first cell is "key" (any case) is the header.
class CSVReader {
public:
    using Row = std::map<std::string, std::string>;

    /// Comma outside double quotes, as a pattern (the splitter below implements it directly).
    static constexpr const char* SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    /// Carriage return and line feed, in either order.
    static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r";
    /// Trimmed from both ends of every cell.
    static constexpr char TRIM_CHARS = '"';

    /// Reads the text resource file into rows; the header line itself is the first row.
    static std::vector<Row> Read(std::string_view file);
    /// The same over text already loaded.
    static std::vector<Row> Parse(std::string_view text);
    /// Read, then every row filed under its "key" column in lower case; duplicates log and replace.
    static std::map<std::string, Row> ReadDict(std::string_view file);

    /// Column names of the last header row read (kept from one read to the next).
    static const std::vector<std::string>& header();
    /// The last row whose first cell was "language".
    static const Row& language();
    /// Forgets the header and language rows (tests).
    static void Reset();

    /// Splits one line at the commas outside double quotes (empty cells kept).
    static std::vector<std::string> SplitCells(std::string_view line);
    /// Splits text at each "\r\n" or "\n\r".
    static std::vector<std::string_view> SplitLines(std::string_view text);
};

}  // namespace foundation
