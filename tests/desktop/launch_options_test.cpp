/*
 * Runs argument lists through ParseLaunchOptions and checks which half of the returned variant
 * comes back: filled-in LaunchOptions when the game should start, or an int exit code when the
 * process should end at once. Parse builds the argument array for the tests, which differ in the
 * Program they pass, since the game and the driver accept different options.
 */
#include "desktop/launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

std::variant<LaunchOptions, int> Parse(Program program, std::vector<const char*> arguments) {
    // The parser expects the program's own name at index 0, so {"--help"} becomes two entries and
    // a count of 2. The vector is taken by value, so the caller's list stays unchanged.
    arguments.insert(arguments.begin(), "brakkon");
    return ParseLaunchOptions(program, static_cast<int>(arguments.size()), arguments.data());
}

TEST(LaunchOptions, ReadsEveryGameOption) {
    auto parsed =
        Parse(Program::Game, {"--data-dir", "saves", "--content", "c", "--services", "s.json", "--size", "1024x768",
                              "--fullscreen", "--renderer", "software", "--seed", "42", "--debug"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    const auto& options = std::get<LaunchOptions>(parsed);
    EXPECT_EQ(options.dataFolder, "saves");
    EXPECT_EQ(options.contentFolder, "c");
    EXPECT_EQ(options.servicesFile, "s.json");
    // Stops here when no size was read, because the next lines dereference it.
    ASSERT_TRUE(options.size);
    EXPECT_EQ(options.size->width, 1024);
    EXPECT_EQ(options.size->height, 768);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.renderer, engine::RendererKind::Software);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.debug);
}

TEST(LaunchOptions, DriverTakesAStartTimeAndAScript) {
    auto parsed = Parse(Program::Driver, {"--time", "1767225600", "play.txt"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    EXPECT_EQ(std::get<LaunchOptions>(parsed).startTime, 1767225600);
    EXPECT_EQ(std::get<LaunchOptions>(parsed).script, "play.txt");
}

TEST(LaunchOptions, ExitCodes) {
    struct Case {
        Program program;
        std::vector<const char*> arguments;
        int exitCode;
    };
    // Exit code 0 is for requests that were answered, 2 for arguments that were refused. The last
    // case refuses for the driver an option that the game accepts above.
    const std::vector<Case> cases = {
        {Program::Game, {"--help"}, 0},
        {Program::Game, {"--version"}, 0},
        {Program::Game, {"--turbo"}, 2},
        {Program::Game, {"--size", "big"}, 2},
        {Program::Game, {"--renderer", "vulkan"}, 2},
        {Program::Game, {"--seed", "minus"}, 2},
        {Program::Driver, {"--fullscreen"}, 2},
    };
    for (const auto& [program, arguments, exitCode] : cases) {
        auto parsed = Parse(program, arguments);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << arguments.front();
        EXPECT_EQ(std::get<int>(parsed), exitCode) << arguments.front();
    }
}

}  // namespace
}  // namespace desktop
