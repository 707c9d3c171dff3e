#include "desktop/log_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        LogFile log;
        log.Open(folder.path());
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
        LogFile log;
        log.Open(folder.path());
        engine::log::Info("Host", "this run");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside.path() / "made-by-the-log")));
    EXPECT_NE(Read(folder.path() / LogFile::kName).find("this run"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / LogFile::kPreviousName));
}

// What the start says before the data folder is known to be this copy's (the save's damage, what was set aside) comes
// first in the file, in its order, and once: a player's log of that start tells what became of the save.
TEST(LogFile, BeginsWithWhatWasLoggedBeforeItOpened) {
    testsupport::TemporaryFolder folder;
    {
        LogFile log;
        engine::log::Warning("storage", "the save cannot be read (it holds no table of settings)");
        engine::log::Warning("storage", "the damaged save has been kept as save.db.damaged-1");
        log.Open(folder.path());
        engine::log::Info("Host", "started");
    }
    const std::string text = Read(folder.path() / LogFile::kName);
    const auto cannot = text.find("[warning] storage: the save cannot be read (it holds no table of settings)\n");
    const auto kept = text.find("[warning] storage: the damaged save has been kept as save.db.damaged-1\n");
    const auto started = text.find("[info] Host: started\n");
    ASSERT_NE(cannot, std::string::npos) << text;
    ASSERT_NE(kept, std::string::npos) << text;
    ASSERT_NE(started, std::string::npos) << text;
    EXPECT_LT(cannot, kept);
    EXPECT_LT(kept, started);
    EXPECT_EQ(text.find("cannot be read", kept), std::string::npos) << "written once";
}

// A start that logs without end before the file opens holds no more than the bound: the file keeps the first lines,
// in order, says how many more there were, and takes every line after it opens.
TEST(LogFile, HoldsABoundedStartAndSaysWhatWentPastIt) {
    testsupport::TemporaryFolder folder;
    constexpr int kLines = 20'000;
    {
        LogFile log;
        for (int line = 0; line < kLines; ++line) engine::log::Info("Host", fmt::format("early line {:05}", line));
        log.Open(folder.path());
        engine::log::Info("Host", "after the opening");
    }
    std::ifstream file(folder.path() / LogFile::kName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    const auto held = lines.size() - 2;
    std::size_t heldBytes = 0;
    for (std::size_t index = 0; index < held; ++index) {
        ASSERT_TRUE(lines[index].ends_with(fmt::format("early line {:05}", index))) << lines[index];
        heldBytes += lines[index].size() + 1;
    }
    EXPECT_LE(heldBytes, LogFile::kHeldBytes);
    EXPECT_LT(held, std::size_t{kLines});
    EXPECT_TRUE(lines[held].ends_with(
        fmt::format("[warning] log: {} more lines came before the log file opened; they are on standard error only",
                    kLines - held)))
        << lines[held];
    EXPECT_TRUE(lines[held + 1].ends_with("[info] Host: after the opening")) << lines[held + 1];
}

}  // namespace
}  // namespace desktop
