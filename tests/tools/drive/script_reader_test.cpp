#include "tools/drive/script_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temporary_folder.h"

namespace drive {
namespace {

// Every line that the reader gives, each with where it came from.
std::vector<std::string> Played(ScriptReader& reader) {
    std::vector<std::string> played;
    while (const auto line = reader.Next()) played.push_back(reader.where() + " " + *line);
    return played;
}

// An included file's lines play in the place of its include line, and one included from a folder finds the files it
// includes in turn beside itself, not beside the script.
TEST(ScriptReader, PlaysAnIncludedFileInPlaceFoundBesideTheFileThatNamesIt) {
    testsupport::TemporaryFolder folder;
    const auto root = folder.path();
    std::filesystem::create_directories(root / "race");
    std::ofstream(root / "race/start.keys") << "key 1\ninclude turbo.keys\nrun 1";
    std::ofstream(root / "race/turbo.keys") << "key 2\n";
    std::ofstream(root / "turbo.keys") << "key 9\n";
    const auto scriptPath = root / "test.drive";
    std::ofstream(scriptPath) << "state\n  include \"race/start.keys\"  # the start\n\ncars\n";
    std::ifstream script(scriptPath);
    ScriptReader reader(script, scriptPath);
    const std::string start = (root / "race/start.keys").string(), turbo = (root / "race/turbo.keys").string();
    EXPECT_EQ(Played(reader), (std::vector<std::string>{
                                  scriptPath.string() + ":1 state",
                                  start + ":1 key 1",
                                  turbo + ":1 key 2",
                                  start + ":3 run 1",
                                  scriptPath.string() + ":3 ",
                                  scriptPath.string() + ":4 cars",
                              }));
    EXPECT_EQ(reader.where(), scriptPath.string() + ":4") << "the last line's place, once the script has ended";
}

// An include that cannot be played is refused with the line that names it, before any line after it: a file that is
// not there, one still being read (which would include itself for ever), or a line that names no one file. A line that
// does not split is the driver's to refuse, and passes as it stands.
TEST(ScriptReader, RefusesAnIncludeOfAFileItCannotReadOrStillReads) {
    testsupport::TemporaryFolder folder;
    const auto root = folder.path();
    std::ofstream(root / "loop.keys") << "key 1\ninclude loop.keys\n";
    struct Case {
        std::string script, refusal;
    };
    const std::vector<Case> cases = {
        {"include missing.keys\nstate\n", ":1: cannot read " + (root / "missing.keys").string()},
        {"include loop.keys\nstate\n",
         (root / "loop.keys").string() + ":2: " + (root / "loop.keys").string() + " is still being read"},
        {"include\nstate\n", ":1: include names one file"},
        {"include a.keys b.keys\nstate\n", ":1: include names one file"},
    };
    for (const auto& [text, refusal] : cases) {
        const auto scriptPath = root / "test.drive";
        std::ofstream(scriptPath) << text;
        std::ifstream script(scriptPath);
        ScriptReader reader(script, scriptPath);
        try {
            while (const auto line = reader.Next()) EXPECT_NE(*line, "state") << text;
            ADD_FAILURE() << text << ": read to its end";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with(refusal)) << error.what();
        }
    }
    std::istringstream unsplit("include \"start.keys\n");
    ScriptReader reader(unsplit, std::nullopt);
    EXPECT_EQ(reader.Next(), "include \"start.keys");
}

}  // namespace
}  // namespace drive
