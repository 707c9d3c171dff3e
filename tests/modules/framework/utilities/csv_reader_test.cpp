/*
 * Checks splitting CSV text into a grid, rows and cells, and writing pairs back to a file. The
 * grid, the row list and the single line are tested separately because they treat gaps
 * differently. Quoting is also tested as a round trip, from plain text to a quoted cell and back.
 */
#include "modules/framework/utilities/csv_reader.h"

#include <fstream>

#include <gtest/gtest.h>

namespace modules::general {
namespace {

using Cells = std::vector<std::string>;

TEST(CSVReader, SplitsRowsDroppingCommentsAndKeepingEmptyOnes) {
    const auto grid = CSVReader::SplitCsvGrid("name,age,[@comment]\nAda,36,x\r\nBob,7");
    // The grid is indexed by column, then row. Two rows of up to three cells remain after the
    // comment line is dropped, and the grid is one larger each way, 4 by 3, with the spare cells
    // unset.
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[0][0], "Ada");
    // Rows are split at the line feed alone, so the carriage return stays in the last cell.
    EXPECT_EQ(grid[2][0], "x\r");
    EXPECT_EQ(grid[1][1], "7");
    EXPECT_EQ(grid[2][1], std::nullopt);
    EXPECT_EQ(grid[3][0], std::nullopt);
    EXPECT_EQ(grid[0][2], std::nullopt);

    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\n\nb\n"), (Cells{"a", "", "b", ""}));
}

TEST(CSVReader, SplitsCellsWithQuotedCommasAndQuotes) {
    struct Case {
        std::string line;
        Cells cells;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a\",\"b,c", {"a,b", "c"}},
        {"x,y,", {"x", "y,"}},
        {"say \"\"hi\"\" now,ok", {"say \"hi\" now", "ok"}},
        // A comma right after a quote is taken as part of the cell, also after a doubled quote.
        {"say \"\"hi\"\",ok", {"say \"hi\",ok"}},
        {"one", {"one"}},
        {"", {}},
        {",a", {"", "a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.cells) << c.line;

    for (const std::string text : {"p,q\"r", "plain", "\"quoted, twice\""}) {
        // Comparing with a one-cell list also proves that a comma inside the text did not split
        // it.
        EXPECT_EQ(CSVReader::SplitCsvLine(CSVReader::GetJsonStringWithCsvFormat(text)), Cells{text}) << text;
    }
}

TEST(CSVReader, WritesKeyValueLinesInTheOrderGiven) {
    const auto path = std::filesystem::temp_directory_path() / "csv_reader_test.csv";
    CSVReader::SaveCSV({{"b", "2"}, {"a", "1,5"}}, path);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "b,2\na,1,5\n");
    std::filesystem::remove(path);
    EXPECT_THROW(CSVReader::SaveCSV({{"a", "1"}}, "/nonexistent/folder/x.csv"), std::runtime_error);
}

}  // namespace
}  // namespace modules::general
