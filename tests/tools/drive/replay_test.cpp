#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/host.h"
#include "engine/render/pixel_image.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace drive {
namespace {

struct Replay {
    engine::PixelImage picture;
    std::vector<std::string> answers;
};

// Plays the same script on the real game and content, in a fresh data folder, and keeps what it answered and showed.
Replay Play(std::uint64_t seed, const std::vector<std::string>& script) {
    testsupport::TemporaryFolder data;
    desktop::LaunchOptions options;
    options.dataFolder = data.path();
    options.contentFolder = std::filesystem::path(std::getenv("BRAKKON_SOURCE_DIR")) / "content";
    options.seed = seed;
    options.startTime = 1767225600;
    ErrorWatch errors;
    engine::log::SinkGuard watching(errors);
    desktop::Host host(options, desktop::HostMode::Driven);
    Driver driver(host, errors);
    Replay replay;
    for (const auto& line : script) replay.answers.push_back(driver.Execute(line).value_or(""));
    replay.picture = host.Shot();
    EXPECT_FALSE(driver.failed());
    return replay;
}

TEST(Replay, TheSameSeedAndInputGiveTheSameFrames) {
    const std::vector<std::string> script = {"run 0.5", "monkey 6", "tap 640 360", "drag 100 600 900 200", "run 1.5",
                                             "state"};
    const Replay first = Play(7, script);
    const Replay second = Play(7, script);
    EXPECT_EQ(first.answers, second.answers);
    ASSERT_FALSE(first.picture.empty());
    EXPECT_EQ(first.picture.rgba, second.picture.rgba);
    // Another seed waits other times between the monkey's moves, so the game is at another frame when asked.
    EXPECT_NE(first.answers, Play(8, script).answers);
}

}  // namespace
}  // namespace drive
