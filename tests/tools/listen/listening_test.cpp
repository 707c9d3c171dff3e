// The listener on the real game: a mode's first race, which stops for the announcer's words, is heard to its result.
#include "tools/listen/listening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace listen {
namespace {

// The first duel stops twice for the mechanic, and each speech takes a tap to show whole and one to go on: the
// listener hears both out and the race to the player's result, where the win is heard.
TEST(ListeningTest, HearsTheFirstDuelThroughTheAnnouncersWordsToItsResult) {
    const testsupport::TemporaryFolder data;
    desktop::LaunchOptions options;
    options.dataFolder = data.path();
    options.contentFolder = testsupport::SourceFolder() / "content";
    options.seed = 1;
    options.recordSound = true;
    desktop::Host host(options, desktop::HostMode::Driven);
    std::vector<Scene> scenes = GameScenes();
    std::erase_if(scenes, [](const Scene& scene) { return scene.name != "Duel race"; });
    ASSERT_EQ(scenes.size(), 1u);

    const std::vector<HeardScene> heard = ListenTo(host, scenes, std::nullopt);
    ASSERT_EQ(heard.size(), 1u);
    for (const std::string& failure : heard[0].failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(std::ranges::any_of(heard[0].starts, [](const auto& start) { return start.key == "Audio/Race/Win"; }));
}

}  // namespace
}  // namespace listen
