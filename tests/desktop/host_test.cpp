// A game's life inside the host: it ends with the host, so that a second game in the same process starts afresh.
#include "desktop/host.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/tasks.h"
#include "engine/ecs/context.h"
#include "engine/net/http_client.h"
#include "engine/scene/frame_loop.h"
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

// A fresh game in the folder, on the driver's clock.
LaunchOptions FreshGame(const testsupport::TemporaryFolder& folder) {
    LaunchOptions options;
    options.dataFolder = folder.path();
    options.contentFolder = BRAKKON_CONTENT;
    options.seed = 5;
    options.startTime = 1'700'000'000;
    return options;
}

// A second of a fresh game, and what its model holds by then.
std::vector<std::size_t> PlayASecond() {
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Driven);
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

// Asks the server time and awaits the answer, as the game's start-up does.
engine::Task<void> AskTheTime(engine::net::HttpClient& http, std::optional<int>& status) {
    // Named, not a temporary of the await: g++ 12 destroys such temporaries twice.
    const auto asked = http.SendAsync({.url = http.AddressOf("serverTime") + "/v1/info/time"});
    status = (co_await asked).status;
}

TEST(Host, AStandInAnswersWhatAnUpdateAskedWithinThatFrame) {
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Driven);
    host.StepFrame();
    bool ask = true;
    std::optional<int> status;
    engine::Task<void> asking;
    const engine::Connection update = host.loop().Add(engine::FramePhase::Update, [&](const engine::GameTime&) {
        if (std::exchange(ask, false)) asking = AskTheTime(host.http(), status);
    });
    host.StepFrame();
    EXPECT_EQ(status, 200) << "the answer and the awaits after it come in the frame that asked";
}

}  // namespace
}  // namespace desktop
