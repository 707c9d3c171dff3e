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

// A link left at the log's name, even one to nothing, is moved aside with the last run's log and never followed.
TEST(LogFile, ALinkInItsPlaceIsNeverFollowed) {
    testsupport::TemporaryFolder folder;
    testsupport::TemporaryFolder outside;
    std::filesystem::create_symlink(outside.path() / "made-by-the-log", folder.path() / LogFile::kName);
    {
        LogFile log(folder.path());
        engine::log::Info("Host", "this run");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside.path() / "made-by-the-log")));
    EXPECT_NE(Read(folder.path() / LogFile::kName).find("this run"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / LogFile::kPreviousName));
}

}  // namespace
}  // namespace desktop
