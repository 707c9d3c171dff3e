/*
 * Checks that log calls pass through only while the debug switch is on, and that build information
 * is read from a resource file and then kept. The log tests set the global switch through a scoped
 * object and read back the captured lines. The build tests clear the kept information around each
 * test, because it is shared by the whole process.
 */
#include "modules/framework/utilities/logger/custom_debug.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "modules/framework/utilities/logger/build_info.h"
#include "tests/support/logged_errors.h"

namespace modules::general {
namespace {

// The destructor turns debugging off even when an assertion ends the test early, so the switch
// can't leak into the next test.
struct DebugSwitch {
    explicit DebugSwitch(bool on) { engine::log::SetDebugEnabled(on); }
    ~DebugSwitch() { engine::log::SetDebugEnabled(false); }
};

TEST(CustomDebug, SilentWithoutTheDebugSwitch) {
    DebugSwitch off(false);
    EXPECT_FALSE(CustomDebug::Enable());
    CustomDebug::Log("engine started");
    CustomDebug::LogWarning("tyre pressure low");
    CustomDebug::LogError("gearbox jammed");
    CustomDebug::LogErrorFormat("Service {0} initialized with status {1}", "Ads", 2);
    EXPECT_TRUE(testsupport::LoggedLines().empty());
}

TEST(CustomDebug, ForwardsUnchangedAtTheSameLevelWhenDebugging) {
    DebugSwitch on(true);
    EXPECT_TRUE(CustomDebug::Enable());
    testsupport::ExpectedError expected("gearbox jammed");
    CustomDebug::Log("engine started");
    CustomDebug::LogWarning("tyre pressure low", "Garage");
    // The numbered places are filled before the line is forwarded, so the log receives the
    // finished text.
    CustomDebug::LogErrorFormat("{0} {1}", "gearbox", "jammed");
    const auto lines = testsupport::LoggedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].message, "engine started");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].source, "Garage");
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].message, "gearbox jammed");
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

class BuildInfoTest : public testing::Test {
protected:
    // Resetting before and after keeps a dictionary loaded by one test from answering the lookups
    // of another.
    void SetUp() override { BuildInfo::Reset(); }
    void TearDown() override { BuildInfo::Reset(); }
};

TEST_F(BuildInfoTest, WithoutTheBuildInformationEveryKeyIsEmpty) {
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BranchKey), "");
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());
    EXPECT_FALSE(BuildInfo::IsUaBuild() || BuildInfo::IsChinaBuild());
}

TEST_F(BuildInfoTest, ReadsTheBuildInformationOnce) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("build_info_content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything reads it.
    std::ofstream(folder / "jenkins_build_info.json") << R"({"BuildNumber": "412", "GitBranch": "release/1.4"})";
    engine::Resources resources(folder);
    // Declared after the resources it installs, so it is destroyed before them.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BranchKey), "release/1.4");
    // A key that the file lacks reads as empty, just as when there is no file.
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey), "");
    // With the file gone, the next lookup can be answered just from what the first one loaded.
    std::filesystem::remove(folder / "jenkins_build_info.json");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "412");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace modules::general
