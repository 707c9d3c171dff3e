/*
 * Turns comma-separated text into a grid of cells, and writes key and value lines back to files.
 * Reading goes from text to rows, from each row to cells, and then into a grid turned on its side,
 * column first. Escaping and splitting are two halves of one format, so a change to the escape
 * sequences has to be made in both.
 */
#include "modules/framework/utilities/csv_reader.h"

#include <fstream>
#include <stdexcept>

#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text. Otherwise doubling a quote would find its own
    // result again and never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// By default a file stream records a failure in its state and does not throw, so the writers ask
// after opening and again after writing.
void ThrowIfFailed(const std::ofstream& file, const std::filesystem::path& path) {
    if (!file) throw std::runtime_error("Could not write " + path.string());
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view text) {
    std::vector<std::string> rows;
    while (true) {
        const auto end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        // The marker drops the row wherever it stands in it, and later rows move up by one. Empty
        // rows are kept: "a\nb\n" gives "a", "b" and "".
        if (row.find(COMMENT_KEY) == std::string_view::npos) rows.emplace_back(row);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return rows;
}

// A comma right after a quote belongs to an escaped comma and does not split: a","b,c gives the
// cells a,b and c. An empty line gives no cells at all.
std::vector<std::string> CSVReader::SplitCsvLine(std::string_view input) {
    const std::string line = ReplaceAll(std::string(input), "\"\"", "\"");
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i + 1 == line.size()) {
            cells.push_back(line.substr(start));
        } else if (line[i] == ',' && (i == 0 || line[i - 1] != '"')) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    // Escaped commas are restored only after the split, or they would be taken for separators.
    for (auto& cell : cells) cell = ReplaceAll(std::move(cell), "\",\"", ",");
    return cells;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    const auto rows = SplitCsvGridByRows(text);
    std::vector<std::vector<std::string>> cells;
    std::size_t width = 0;
    for (const auto& row : rows) {
        cells.push_back(SplitCsvLine(row));
        width = std::max(width, cells.back().size());
    }
    Grid grid(width + 1, std::vector<std::optional<std::string>>(rows.size() + 1));
    for (std::size_t r = 0; r < cells.size(); ++r) {
        // Short rows leave their missing cells as none. Rows "a,b" and "c" make a grid of 3 by 3
        // where [1][0] is "b" and [1][1] is none.
        for (std::size_t c = 0; c < cells[r].size(); ++c) grid[c][r] = std::move(cells[r][c]);
    }
    return grid;
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view text) {
    // Quotes are doubled first; the other way round, the quotes that escape a comma would be
    // doubled too.
    return ReplaceAll(ReplaceAll(std::string(text), "\"", "\"\""), ",", "\",\"");
}

void CSVReader::SaveCSV(const std::vector<std::pair<std::string, std::string>>& values,
                        const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::trunc);
    ThrowIfFailed(file, path);
    for (const auto& [key, value] : values) file << key << ',' << value << '\n';
    ThrowIfFailed(file, path);
}

void CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName) {
    // Opening for append creates a missing file but not a missing folder, which ends in the
    // exception below.
    const std::filesystem::path path = "Assets/Resources/Texts/" + std::string(fileName) + ".csv";
    std::ofstream file(path, std::ios::app);
    ThrowIfFailed(file, path);
    file << key << ',' << value << '\n';
    ThrowIfFailed(file, path);
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) return;
    const std::size_t rows = grid[0].size();
    // Stops one short in both directions because SplitCsvGrid adds a spare row and column. A grid
    // built without them would lose its last ones here. Adding to r, not subtracting from rows,
    // also keeps zero rows from wrapping.
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        if (!grid[0][r] || grid[0][r]->empty()) continue;
        std::string text;
        for (std::size_t c = 0; c + 1 < grid.size(); ++c) text += grid[c][r].value_or("") + ", ";
        CustomDebug::Log(text);
    }
}

}  // namespace modules::general
