#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modules::general {

// The framework's comma-separated text: rows end at a line feed, a row holding "[@comment]" is left out, a literal
// double quote is doubled and a literal comma is written as a quote, a comma and a quote. The name lists of the
// races are kept this way.
class CSVReader {
public:
    static constexpr std::string_view COMMENT_KEY = "[@comment]";

    // Cells of a grid indexed [column][row]; a cell that a shorter row lacks is none.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    static std::vector<std::string> SplitCsvGridByRows(std::string_view text);
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Sized one column wider than the widest row and one row more than there are rows; the extras stay none.
    static Grid SplitCsvGrid(std::string_view text);
    // A text escaped for use as one cell.
    static std::string GetJsonStringWithCsvFormat(std::string_view text);

    // Writes one "key,value" line per entry in the order given (values as they are), replacing the file; file errors
    // throw.
    static void SaveCSV(const std::vector<std::pair<std::string, std::string>>& values,
                        const std::filesystem::path& path);
    // Appends "key,value" to Assets/Resources/Texts/<fileName>.csv under the working folder (a development aid).
    static void SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName);
    // Logs each row whose first cell is not empty, its cells joined by ", ".
    static void DebugOutputGrid(const Grid& grid);
};

}  // namespace modules::general
