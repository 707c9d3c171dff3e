// A game's life inside the host: it ends with the host, so that a second game in the same process starts afresh.
#include "desktop/host.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/ecs/context.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

// How many entities each context of the shared model holds.
std::vector<std::size_t> EntityCounts() {
    std::vector<std::size_t> counts;
    for (const auto* context : game::Contexts::sharedInstance().allContexts()) counts.push_back(context->entityCount());
    return counts;
}

// A second of a fresh game, and what its model holds by then.
std::vector<std::size_t> PlayASecond() {
    testsupport::TemporaryFolder folder;
    LaunchOptions options;
    options.dataFolder = folder.path();
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 5;
    options.startTime = 1'700'000'000;
    Host host(options, HostMode::Driven);
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    return EntityCounts();
}

TEST(Host, ASecondGameInTheSameProcessStartsAsTheFirstDid) {
    const std::vector<std::size_t> first = PlayASecond();
    ASSERT_NE(first, std::vector<std::size_t>(first.size(), 0)) << "the game makes entities";
    EXPECT_EQ(EntityCounts(), std::vector<std::size_t>(first.size(), 0)) << "the model ends with the game";
    EXPECT_EQ(game::Services::sharedInstance().prefsService(), nullptr) << "so do the services";
    EXPECT_EQ(PlayASecond(), first);
}

}  // namespace
}  // namespace desktop
