#include "desktop/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each run writes its own log and keeps the one before it; an older one goes.
TEST(LogFile, KeepsThisRunAndTheOneBefore) {
    testsupport::TemporaryFolder folder;
    for (const char* run : {"first run", "second run", "third run"}) {
        LogFile log(folder.path());
        engine::log::Info("Host", run);
    }
    const std::string current = Read(folder.path() / LogFile::kName);
    const std::string previous = Read(folder.path() / LogFile::kPreviousName);
    EXPECT_NE(current.find("[info] Host: third run\n"), std::string::npos) << current;
    EXPECT_EQ(current.find("second run"), std::string::npos);
    EXPECT_NE(previous.find("[info] Host: second run\n"), std::string::npos) << previous;
    EXPECT_EQ(previous.find("first run"), std::string::npos);
}

}  // namespace
}  // namespace desktop
