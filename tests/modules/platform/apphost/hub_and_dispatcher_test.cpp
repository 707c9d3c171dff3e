/*
 * Tests the two ordered collections behind the application host, without building a host. The hub
 * groups plug-ins into chunks by layer and accepts one plug-in per concrete type. The dispatcher
 * keeps handlers sorted by layer and then by order number, and walks them forwards or backwards.
 * In both, a higher layer number comes first, while within a dispatcher layer a lower order number
 * comes first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/platform/apphost/app_host_plugins_hub.h"
#include "modules/platform/apphost/app_lifecycle_dispatcher.h"
#include "modules/platform/io/vessa_errors.h"
#include "tests/modules/platform/apphost/host_fixture.h"

namespace modules::vessa {
namespace {

using testing::ElementsAre;

// Reports a layer and otherwise does nothing; the hub tests look only at a plug-in's type and
// layer. Distinct subclasses are needed because the hub tells plug-ins apart by type.
class LayerPlugin : public IAppHostPlugin {
public:
    explicit LayerPlugin(AppHostLayer layer) : layer_(layer) {}
    AppHostLayer layer() const override { return layer_; }
    void Setup(IAppHostBuilder&) override {}
    engine::Task<> ConfigureAsync(IAppHost&) override { return engine::Task<>::Completed(); }
    engine::Task<> RunAsync(IAppHost&) override { return engine::Task<>::Completed(); }

private:
    AppHostLayer layer_;
};
struct ApplicationPlugin final : LayerPlugin {
    ApplicationPlugin() : LayerPlugin(AppHostLayer::Application) {}
};
// Despite its name it sits in the PostInternal layer, which is 90 in the expected lists below.
struct InternalPlugin final : LayerPlugin {
    InternalPlugin() : LayerPlugin(AppHostLayer::PostInternal) {}
};
struct EarlyPlugin : LayerPlugin {
    EarlyPlugin() : LayerPlugin(AppHostLayer::PreApplication) {}
};
// Inherits its layer from EarlyPlugin, so both land in one chunk and can show the order inside it.
struct LaterEarlyPlugin final : EarlyPlugin {};

// Reduces the hub to its layer numbers in walking order, so that a test can compare them with a
// plain list.
std::vector<int> Layers(AppHostPluginsHub& hub) {
    std::vector<int> layers;
    for (const auto& chunk : hub.Chunks()) layers.push_back(static_cast<int>(chunk->layer()));
    return layers;
}

TEST(AppHostPluginsHubTest, ChunksComeHighestLayerFirstAndKeepTheirPluginsInTheOrderAdded) {
    AppHostPluginsHub hub;
    auto application = std::make_shared<ApplicationPlugin>();
    auto early = std::make_shared<EarlyPlugin>();
    auto laterEarly = std::make_shared<LaterEarlyPlugin>();  // a subclass of a registered type is its own type
    hub.AddPlugin(application);
    hub.AddPlugin(std::make_shared<InternalPlugin>());
    hub.AddPlugin(early);
    hub.AddPlugin(laterEarly);

    // Added as 0, 90, 10 and 10, the plug-ins come out as three chunks sorted downwards, with the
    // two early ones sharing chunk 10.
    EXPECT_THAT(Layers(hub), ElementsAre(90, 10, 0));
    const auto& earlyChunk = *hub.GetChunk(AppHostLayer::PreApplication);
    // The chunk is copied into a vector and compared by pointer, so these must be the very objects
    // added, in the order of adding.
    EXPECT_THAT(std::vector<AppHostPlugin>(earlyChunk.begin(), earlyChunk.end()), ElementsAre(early, laterEarly));
    EXPECT_EQ(hub.GetPlugin<ApplicationPlugin>(), application);
    EXPECT_TRUE(hub.ContainsPlugin(AppHostPlugin(early)));

    EXPECT_TRUE(hub.RemovePlugin<ApplicationPlugin>());
    // Removing the last plug-in of a layer removes its chunk too, so a walk meets no empty chunks.
    // A second removal finds nothing and returns false.
    EXPECT_FALSE(hub.ContainsChunk(AppHostLayer::Application));
    EXPECT_EQ(hub.GetPlugin<ApplicationPlugin>(), nullptr);
    EXPECT_FALSE(hub.RemovePlugin<ApplicationPlugin>());
    EXPECT_THAT(Layers(hub), ElementsAre(90, 10));
}

TEST(AppHostPluginsHubTest, ASecondPluginOfOneTypeIsRefused) {
    AppHostPluginsHub hub;
    hub.AddPlugin(std::make_shared<InternalPlugin>());
    try {
        hub.AddPlugin(std::make_shared<InternalPlugin>());
        ADD_FAILURE() << "two plug-ins of one type were taken";
    } catch (const InvalidOperationError& error) {
        // The message spells out the full type name, namespaces included, so renaming or moving
        // InternalPlugin changes the expected text.
        EXPECT_STREQ(error.what(),
                     "Failed to add plugin of type 'modules::vessa::(anonymous namespace)::InternalPlugin' because it "
                     "already exists.");
    }
    // The refused plug-in leaves no trace: the chunk still holds only the first.
    EXPECT_EQ(hub.GetChunk(AppHostLayer::PostInternal)->count(), 1u);
}

TEST(AppLifecycleDispatcherTest, HandlersAreWalkedByLayerThenOrderForwardsAndInReverseBackwards) {
    CallLog log;
    AppLifecycleDispatcher dispatcher;
    auto core = std::make_shared<RecordingHandler>(log, "Internal 5");
    // Kept in a variable because the same handler object is added again below.
    dispatcher.Add(core, AppHostLayer::Internal, 5);
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "Application 0"), AppHostLayer::Application, 0);
    // The very low order does not carry it past "Internal 5": the layer is compared first, and
    // order decides only within a layer.
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "PostInternal -1000"), AppHostLayer::PostInternal, -1000);
    // Without a layer the number is taken as the order inside the Application layer, so -3 comes
    // before 0.
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "Application -3"), -3);
    // Were this accepted, the handler would run again ahead of "Application -3". It is ignored
    // without an error, which leaves the count at 4.
    dispatcher.Add(core, AppHostLayer::Application, -50);  // a handler registered once keeps its first place

    dispatcher.EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
    EXPECT_THAT(log.calls, ElementsAre("launch Internal 5", "launch PostInternal -1000", "launch Application -3",
                                       "launch Application 0", "pause Application 0", "pause Application -3",
                                       "pause PostInternal -1000", "pause Internal 5"));
    EXPECT_EQ(dispatcher.count(), 4u);
}

// Removes or adds another handler when it is called.
class ChangingHandler final : public IAppLifecycleHandler {
public:
    // The change runs in the middle of the dispatcher's walk. Whatever it captures by reference
    // must still exist when the walk happens.
    ChangingHandler(CallLog& log, std::function<void()> change) : log_(log), change_(std::move(change)) {}
    void OnAppLaunch() override {
        log_.Add("launch changer");
        change_();
    }
    void OnAppResume() override {}
    void OnAppPause() override {}
    void OnAppQuit() override {}

private:
    CallLog& log_;
    std::function<void()> change_;
};

TEST(AppLifecycleDispatcherTest, ChangesDuringAWalkTakeEffectFromTheNextWalk) {
    CallLog log;
    AppLifecycleDispatcher dispatcher;
    auto later = std::make_shared<RecordingHandler>(log, "later");
    auto added = std::make_shared<RecordingHandler>(log, "added");
    // Order 1 puts this handler ahead of "later", so the removal happens before the removed
    // handler's turn has come.
    dispatcher.Add(std::make_shared<ChangingHandler>(log,
                                                     [&] {
                                                         dispatcher.Remove(AppLifecycleHandler(later));
                                                         dispatcher.Add(added);
                                                     }),
                   1);
    dispatcher.Add(later, 2);

    dispatcher.EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    // The walk works on the handlers present when it began: "later" is still called after its
    // removal, and "added" is not called. The two Contains checks show that the dispatcher itself
    // has already changed.
    EXPECT_THAT(log.calls, ElementsAre("launch changer", "launch later"));
    EXPECT_FALSE(dispatcher.Contains(AppLifecycleHandler(later)));
    EXPECT_TRUE(dispatcher.Contains(AppLifecycleHandler(added)));
}

TEST(AppLifecycleDispatcherTest, TheSafeBackwardWalkGoesOnAfterAnError) {
    CallLog log;
    AppLifecycleDispatcher dispatcher;
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "a", "quit"), 1);
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "b", "quit"), 2);
    std::vector<std::exception_ptr> errors;
    // The backward walk starts with b, the higher order. Its error is stored in the list and a is
    // still called, which gives two errors.
    dispatcher.EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, errors);
    EXPECT_THAT(log.calls, ElementsAre("quit b", "quit a"));
    EXPECT_EQ(errors.size(), 2u);
    // The plain walk has no list to collect into and lets the handler's own exception out to the
    // caller.
    EXPECT_THROW(dispatcher.EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }),
                 std::runtime_error);
}

}  // namespace
}  // namespace modules::vessa
