#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/host.h"
#include "engine/render/pixel_image.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

struct Replay {
    engine::PixelImage picture;
    std::vector<nlohmann::json> answers;
};

// Plays the same script on the real game and content, in a fresh data folder, and keeps what it answered and showed.
Replay Play(std::uint64_t seed, const std::vector<std::string>& script) {
    DrivenGame game(seed);
    Replay replay;
    for (const auto& line : script) replay.answers.push_back(game.Execute(line));
    replay.picture = game.host().Shot();
    EXPECT_FALSE(game.failed());
    return replay;
}

TEST(Replay, TheSameSeedAndInputGiveTheSameFrames) {
    const std::vector<std::string> script = {"run 0.5", "monkey 6", "tap 640 360", "drag 100 600 900 200",
                                             "run 1.5", "state"};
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
