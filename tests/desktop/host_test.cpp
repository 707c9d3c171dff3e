// A game's life inside the host: it ends with the host, so that a second game in the same process starts afresh.
#include "desktop/host.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/tasks.h"
#include "engine/ecs/context.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/render/pixel_image.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "modules/platform/in_app_update_checker.h"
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

// The state read at a start becomes the copy that a damaged save falls back on once the game has read it through, while
// it runs: when its first screen takes input, not first when it closes.
TEST(Host, AStartsStateBecomesTheCopyOnceItsFirstScreenTakesInput) {
    testsupport::TemporaryFolder folder;
    const auto untilItTakesInput = [](Host& host) {
        for (int frame = 0; frame < 600 && !host.startTakesInput(); ++frame) host.StepFrame();
        ASSERT_TRUE(host.startTakesInput());
        host.StepFrame();
    };
    const auto copy = folder.path() / "save.last-good.db";
    {
        Host first(FreshGame(folder), HostMode::Driven);
        untilItTakesInput(first);
        EXPECT_FALSE(std::filesystem::exists(copy)) << "a first start reads nothing worth a copy";
    }
    Host host(FreshGame(folder), HostMode::Driven);
    host.StepFrame();
    EXPECT_FALSE(std::filesystem::exists(copy)) << "not before the game has read it";
    untilItTakesInput(host);
    EXPECT_TRUE(std::filesystem::exists(copy));
}

// How many heaps the allocator holds, as it reports itself.
int AllocatorHeaps() {
    char* report = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&report, &length);
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string text(report, length);
    std::free(report);
    int heaps = 0;
    for (std::size_t at = text.find("<heap nr="); at != std::string::npos; at = text.find("<heap nr=", at + 1)) ++heaps;
    return heaps;
}

// A software OpenGL's drawing threads, the raster workers and the rest take from two heaps, not from one each, which
// would each keep memory resident that its thread seldom uses again.
TEST(Host, TheGamesThreadsAllocateFromTwoHeaps) {
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Driven);
    host.StepFrame();
    // Each holds what it took until all have taken theirs, so that none finds a heap that another has left.
    constexpr int kThreads = 8;
    std::latch allTook(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&allTook] {
            void* taken = std::malloc(1000);
            allTook.arrive_and_wait();
            std::free(taken);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_LE(AllocatorHeaps(), 2);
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

// With every outside server silent, the start waits only as long as the longest wait of its own, the store page's,
// since the servers are waited for side by side and not one after another. Meanwhile the loading screen is drawn and
// takes taps: a device dialog opened over it (as an update's question would be) closes with a tap beside it.
TEST(Host, WithEveryServerSilentTheStartTakesOnlyTheStorePagesWait) {
    // The geo lookup, unanswered, is told and lets the start go on with a warning.
    testsupport::ExpectedError unanswered("Network exception");
    testsupport::ExpectedError warned("Error has occured while initialization: Warning");
    testsupport::TemporaryFolder folder;
    Host host(FreshGame(folder), HostMode::Driven);
    for (const auto service : engine::net::kServiceNames) {
        host.http().SetStandInFault(service, engine::net::StandInFault::NoAnswer);
    }
    const double storePageWait = modules::platform::InAppUpdateChecker::StorePageTimeoutSeconds;
    const auto loading = [&] { return host.world().scene("LoadingScene") != nullptr; };
    int frames = 0;
    for (; loading() && frames < 60 * 8; ++frames) host.StepFrame();
    ASSERT_TRUE(loading()) << "the start went on after " << frames / 60.0 << " s";

    const auto items = host.ui().Items();
    EXPECT_TRUE(std::ranges::any_of(items, [](const auto& item) { return item.text == "Starting the engines…"; }));
    const engine::PixelImage shot = host.Shot();
    double luma = 0;
    for (std::size_t i = 0; i + 2 < shot.rgba.size(); i += 4) {
        luma += 0.299 * shot.rgba[i] + 0.587 * shot.rgba[i + 1] + 0.114 * shot.rgba[i + 2];
    }
    EXPECT_GT(luma / (shot.rgba.size() / 4), 40) << "the loading screen is drawn, not left black";
    const auto dialog = host.dialogs().Show({.title = "Still starting", .cancelable = true});
    for (int frame = 0; frame < 30; ++frame, ++frames) host.StepFrame();
    host.input().InjectTap({20, 20});
    for (int frame = 0; frame < 3; ++frame, ++frames) host.StepFrame();
    EXPECT_FALSE(host.dialogs().isOpen(dialog)) << "a tap on the loading screen's dialog is taken";

    for (; loading() && frames < 60 * 30; ++frames) host.StepFrame();
    const double seconds = frames / 60.0;
    EXPECT_GE(seconds, storePageWait) << "the store page is waited for as long as its own limit";
    EXPECT_LT(seconds, storePageWait + 1.5);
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
