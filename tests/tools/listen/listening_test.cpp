// The listener on the real game: a mode's first race, which stops for the announcer's words, is heard to its result,
// a scene that fails leaves the game where the next scene can start, and races that once clipped or held the player
// back are judged sound.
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
#include "tools/listen/sound_report.h"

namespace listen {
namespace {

// A returning player's game on the real content, its sound recorded.
desktop::LaunchOptions Recording(const testsupport::TemporaryFolder& data) {
    desktop::LaunchOptions options;
    options.dataFolder = data.path();
    options.contentFolder = testsupport::SourceFolder() / "content";
    options.seed = 1;
    options.recordSound = true;
    return options;
}

// The first duel stops twice for the mechanic, and each speech takes a tap to show whole and one to go on: the
// listener hears both out and the race to the player's result, where the win is heard.
TEST(ListeningTest, HearsTheFirstDuelThroughTheAnnouncersWordsToItsResult) {
    const testsupport::TemporaryFolder data;
    desktop::Host host(Recording(data), desktop::HostMode::Driven);
    std::vector<Scene> scenes = GameScenes();
    std::erase_if(scenes, [](const Scene& scene) { return scene.name != "Duel race"; });
    ASSERT_EQ(scenes.size(), 1u);

    const std::vector<HeardScene> heard = ListenTo(host, scenes, std::nullopt);
    ASSERT_EQ(heard.size(), 1u);
    for (const std::string& failure : heard[0].failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(std::ranges::any_of(heard[0].starts, [](const auto& start) { return start.key == "Audio/Race/Win"; }));
}

// A scene that fails in a race (here one that stands under the mechanic's words, which it does not tap) is played out
// and left for the garage, so the scene after it starts there and does not fail for it.
TEST(ListeningTest, GoesBackToTheGarageAfterASceneThatFailedInARace) {
    const testsupport::TemporaryFolder data;
    desktop::Host host(Recording(data), desktop::HostMode::Driven);
    const std::vector<HeardScene> heard = ListenTo(
        host, {{"duel left standing", {"race Duel", "play 20"}}, {"garage", {"until state HangarMain 1", "run 1"}}},
        std::nullopt);
    ASSERT_EQ(heard.size(), 2u);
    ASSERT_FALSE(heard[0].failures.empty());
    EXPECT_TRUE(heard[0].failures[0].starts_with("play 20: ")) << heard[0].failures[0];
    for (std::size_t failure = 1; failure < heard[0].failures.size(); ++failure)
        ADD_FAILURE() << heard[0].failures[failure];
    for (const std::string& failure : heard[1].failures) ADD_FAILURE() << failure;
}

// The first races of three modes bring a returning player the gears for the car's next level, and the garage's lesson
// on upgrading with them, which would hold the next race under the mechanic's words; the pursuit has the loudest
// moments, many blasts at once. The listener finds no fault there: no sample reaches full scale, and the card's race
// after them is played, its card heard.
TEST(ListeningTest, FindsNoFaultInTheFirstRacesOfThreeModesAndACardsRaceAfterThem) {
    const testsupport::TemporaryFolder data;
    desktop::Host host(Recording(data), desktop::HostMode::Driven);
    const std::vector<std::string> names{"Default race", "Duel race", "Pursuit race", "Turbo"};
    std::vector<Scene> scenes = GameScenes();
    std::erase_if(scenes, [&](const Scene& scene) { return std::ranges::find(names, scene.name) == names.end(); });
    ASSERT_EQ(scenes.size(), names.size());

    const Verdict verdict = Judge(ListenTo(host, scenes, std::nullopt));
    for (const std::string& fault : verdict.faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace listen
