// A game's life inside the host: it ends with the host, so that a second game in the same process starts afresh.
#include "desktop/host.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/tasks.h"
#include "engine/ecs/context.h"
#include "engine/net/http_client.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "tests/support/logged_errors.h"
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

// A player sees the loading screen come in from black and stay a moment before the game's scene starts loading.
TEST(Host, TheLoadingScreenFadesInAndIsShownHalfASecondBeforeTheGameLoads) {
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Driven);
    const auto isLoaded = [&](std::string_view scene) { return host.world().scene(scene) != nullptr; };
    host.StepFrame();
    const engine::Node* loader = host.world().scene("LoadingScene");
    ASSERT_NE(loader, nullptr);
    const engine::Node* fade = loader->Find("LoadingScene/UiRoot/Fade");
    ASSERT_NE(fade, nullptr);
    const auto* cover = fade->GetScript<engine::ui::Image>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_GT(cover->alpha(), 0.9f) << "the first frame is nearly black";

    // The fade takes half a second, and the load starts half a second after the frame in which the loader shows.
    for (int frame = 2; frame <= 30; ++frame) {
        host.StepFrame();
        ASSERT_FALSE(isLoaded("GameScene")) << "the game's scene loads in frame " << frame;
    }
    EXPECT_FALSE(fade->activeSelf()) << "the black sheet has gone";
    // The game takes over from the loader once it has started behind it.
    for (int frame = 31; frame < 600 && isLoaded("LoadingScene"); ++frame) host.StepFrame();
    EXPECT_TRUE(isLoaded("GameScene"));
    EXPECT_FALSE(isLoaded("LoadingScene"));
}

// A root file of the content that is broken stops the start with a message that names it, rather than leaving the
// player on the loading screen for good.
TEST(Host, ABrokenRootFileOfTheContentStopsTheStartNamingIt) {
    const std::filesystem::path shipped = BRAKKON_CONTENT;
    const std::vector<std::pair<std::function<void(const std::filesystem::path&)>, std::string>> cases = {
        {[](const auto& content) { std::ofstream(content / "Data.json") << "{ broken"; }, "Data.json: parse error"},
        {[](const auto& content) { std::filesystem::remove(content / "Data.json"); }, "Data.json: the file is missing"},
        {[](const auto& content) {
             std::filesystem::remove(content / "Data.json");
             std::filesystem::create_directory(content / "Data.json");
         },
         "Data.json: it is not a file"},
        {[](const auto& content) {
             std::ofstream(content / "InitializationQueueConfiguration.json")
                 << R"({"$type": "Modules.General.InitializationQueue.InitializationQueueConfiguration",
                        "serviceBindings": []})";
         },
         "InitializationQueueConfiguration.json: serviceBindings: the list names no module service"},
    };
    for (const auto& [breakContent, told] : cases) {
        testsupport::TemporaryFolder folder;
        const auto content = folder.path() / "content";
        std::filesystem::create_directory(content);
        for (const char* root : {"Data.json", "InitializationQueueConfiguration.json"}) {
            std::filesystem::copy_file(shipped / root, content / root);
        }
        breakContent(content);
        LaunchOptions options = FreshGame(folder);
        options.dataFolder = folder.path() / "data";
        options.contentFolder = content;
        // A rule that the file breaks is also reported as it is read, as any content's is.
        std::optional<testsupport::ExpectedError> reported;
        if (told.find("serviceBindings") != std::string::npos) reported.emplace(told);
        try {
            Host host(options, HostMode::Driven);
            ADD_FAILURE() << "the game started without " << told;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).find("the game's content is broken: " + told), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace desktop
