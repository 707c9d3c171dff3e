/*
 * Drives the application host through its whole life: plug-ins are set up, configured and run
 * layer by layer, then lifecycle handlers hear launch, resume, pause and quit. Plug-ins and
 * handlers write to one shared call log, so most tests compare a single ordered list of calls. The
 * remaining tests cover the rule of one attached host per process and the limits on replacing the
 * builder's parts. Each host runs in the fixture's own world and has to be detached before the
 * next test.
 */
#include "modules/platform/apphost/app_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/platform/io/vessa_errors.h"
#include "tests/modules/platform/apphost/host_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::vessa {
namespace {

using testing::ElementsAre;

// A plug-in that writes down its configure and run steps, and may fail one of them.
template <AppHostLayer Layer, char Name>
class RecordingPlugin final : public IAppHostPlugin {
public:
    // The layer and letter are template arguments so that each alias below is a type of its own,
    // as the host refuses a second plug-in of the same type. The log is held by reference and must
    // outlive the plug-in.
    explicit RecordingPlugin(CallLog& log, std::string failAt = {}) : log_(log), failAt_(std::move(failAt)) {}
    AppHostLayer layer() const override { return Layer; }
    void Setup(IAppHostBuilder&) override { log_.Add(Label("setup")); }
    engine::Task<> ConfigureAsync(IAppHost&) override { return Step("configure"); }
    engine::Task<> RunAsync(IAppHost&) override { return Step("run"); }

private:
    // Joins step, layer number and letter: the setup of plug-in 'a' in the Internal layer becomes
    // "setup 100a".
    std::string Label(const std::string& step) const {
        return step + " " + std::to_string(static_cast<int>(Layer)) + Name;
    }
    engine::Task<> Step(const std::string& step) {
        // The step is logged before it may fail, so a failing step still shows in the log. The
        // failure comes back as a failed task and is not thrown.
        log_.Add(Label(step));
        if (step == failAt_) return engine::Task<>::FromError(std::make_exception_ptr(std::runtime_error(Label(step))));
        return engine::Task<>::Completed();
    }
    CallLog& log_;
    std::string failAt_;
};

using Internal1 = RecordingPlugin<AppHostLayer::Internal, 'a'>;
using Internal2 = RecordingPlugin<AppHostLayer::Internal, 'b'>;
using PostInternal1 = RecordingPlugin<AppHostLayer::PostInternal, 'a'>;
using PostInternal2 = RecordingPlugin<AppHostLayer::PostInternal, 'b'>;

class AppHostTest : public HostTest {
protected:
    CallLog log;
    CommonAppHostBuilder builder;
};

TEST_F(AppHostTest, EachLayerIsConfiguredAndRunBeforeTheNextThenTheHandlersHearTheLaunch) {
    // The lower layer is added first on purpose. Setup follows the order of adding, while
    // configure and run go by layer, with 100 ahead of 90.
    builder.AddPlugin(std::make_shared<PostInternal1>(log)).AddPlugin(std::make_shared<Internal1>(log));
    builder.AddPlugin(std::make_shared<PostInternal2>(log)).AddPlugin(std::make_shared<Internal2>(log));
    builder.AddAppLifecycleHandler(std::make_shared<RecordingHandler>(log, "app"));
    const auto host = Run(builder);

    ASSERT_TRUE(started.succeeded());
    // Layer 100 finishes both configure and run before layer 90 is even configured, so a later
    // layer can rely on an earlier one already running.
    EXPECT_THAT(log.calls, ElementsAre("setup 90a", "setup 100a", "setup 90b", "setup 100b", "configure 100a",
                                       "configure 100b", "run 100a", "run 100b", "configure 90a", "configure 90b",
                                       "run 90a", "run 90b", "launch app", "resume app"));
    EXPECT_EQ(AppHost::Instance(), host);
    EXPECT_EQ(platform::Device().hostRuns(), 1);
    EXPECT_NE(world.Find("VessaAppHost"), nullptr);
    // The host registers itself in its own container, so services can reach it as IAppHost.
    EXPECT_EQ(general::ioc::GetService<IAppHost>(host->serviceContainer()), host);
}

TEST_F(AppHostTest, AFailingPluginStepStopsTheStartBeforeLaterPluginsAndTheLaunch) {
    builder.AddPlugin(std::make_shared<Internal1>(log, "run")).AddPlugin(std::make_shared<PostInternal1>(log));
    builder.AddAppLifecycleHandler(std::make_shared<RecordingHandler>(log, "app"));
    Run(builder);

    // The error ends up in the start's task. Plug-in 90a was set up but is not configured, and the
    // handler hears no launch.
    EXPECT_TRUE(started.failed());
    EXPECT_THAT(log.calls, ElementsAre("setup 100a", "setup 90a", "configure 100a", "run 100a"));
}

TEST_F(AppHostTest, PauseResumeAndQuitFollowTheApplicationAndReachTheHandlersInTheirOrder) {
    auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    auto& dispatcher = host->appLifecycleDispatcher();
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "core"), AppHostLayer::Internal);
    dispatcher.Add(std::make_shared<RecordingHandler>(log, "app"), AppHostLayer::Application);
    // The token is kept because the subscription is cancelled further down, between the two
    // pauses.
    const auto pauses = host->appPause().Subscribe([&] { log.Add("pause event"); });
    host->appLaunch().Subscribe([&] { log.Add("launch event"); });

    host->ProcessAppPause();  // before the launch: nothing
    started = host->RunAsync();
    host->ProcessAppResume();  // resumed already by the launch: nothing
    // The broadcast reaches the host through its node in the world, the same route a real change
    // of pause would take.
    world.BroadcastPauseChanged(true);
    host->ProcessAppPause();  // a second pause: nothing
    world.BroadcastPauseChanged(false);
    // With the subscription gone, the pause that precedes the quit logs no second "pause event".
    host->appPause().Unsubscribe(pauses);
    // Destroying the host's node quits the application. As the host is resumed at that moment, the
    // handlers are paused first and then told to quit.
    world.Find("VessaAppHost")->Destroy();
    world.RunEndOfFrame();

    // Launch and resume walk from core to app, pause and quit from app to core. The launch event
    // follows its handlers, whereas the pause event comes ahead of them.
    EXPECT_THAT(log.calls, ElementsAre("launch core", "launch app", "launch event", "resume core", "resume app",
                                       "pause event", "pause app", "pause core", "resume core", "resume app",
                                       "pause app", "pause core", "quit app", "quit core"));
    EXPECT_FALSE(host->isLaunched());
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, QuitCollectsEveryHandlersErrorAndRaisesThemAfterTheHostIsDetached) {
    auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    // Both handlers throw on quit, so one missing from the log or from the collected errors would
    // show that the walk stopped early.
    host->appLifecycleDispatcher().Add(std::make_shared<RecordingHandler>(log, "first", "quit"), 1);
    host->appLifecycleDispatcher().Add(std::make_shared<RecordingHandler>(log, "second", "quit"), 2);
    started = host->RunAsync();
    try {
        host->ProcessAppQuit();
        // This records a failure without leaving the test, so the checks after the block still
        // run.
        ADD_FAILURE() << "the handlers' errors were lost";
    } catch (const AggregateError& error) {
        EXPECT_EQ(error.errors().size(), 2u);
    }
    EXPECT_THAT(log.calls, testing::Contains("quit first"));
    EXPECT_THAT(log.calls, testing::Contains("quit second"));
    // The host is detached even though quitting raised an error; a host left attached would keep
    // later ones from running.
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, ASecondHostCannotRunWhileOneIsAttachedAndDetachingAnotherOnlyWarns) {
    const auto first = Run(builder);
    CommonAppHostBuilder other;
    auto second = other.Build();
    // Building a second host is allowed; only running it fails, and the error is carried by the
    // task.
    const auto running = second->RunAsync();
    ASSERT_TRUE(running.failed());
    EXPECT_THROW(
        {
            try {
                // Get rethrows the stored error. The inner block checks its text and throws it on,
                // so that the outer check can see its type.
                running.Get();
            } catch (const InvalidOperationError& error) {
                EXPECT_STREQ(error.what(), "Another application host is already active.");
                throw;
            }
        },
        InvalidOperationError);

    // The second host did not get attached, so detaching it logs a message, throws nothing and
    // leaves the first in place.
    AppHost::DetachAppHost(*second);
    EXPECT_EQ(AppHost::Instance(), first);
    const auto lines = testsupport::LoggedLines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const engine::LogRecord& line) {
        return line.message.find("Failed to detach application host because it is not attached.") != std::string::npos;
    }));
}

TEST_F(AppHostTest, TheContainerAndAggregatorCanBeReplacedOnlyBeforeTheyAreUsed) {
    auto replacement = std::make_shared<general::ioc::ServiceContainer>();
    builder.SetServiceContainer(replacement);
    EXPECT_EQ(&builder.serviceContainer(), replacement.get());

    // A service registered here would be left behind in the old container if the builder still
    // accepted a new one, hence the refusal.
    general::ioc::AddSingletonService<CallLog, CallLog>(builder.serviceContainer(), std::make_shared<CallLog>());
    try {
        builder.SetServiceContainer(std::make_shared<general::ioc::ServiceContainer>());
        ADD_FAILURE() << "a container in use was replaced";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Failed to change a ServiceContainer implementation because current implementation is already in "
                     "use. To avoid this issue you should call SetServiceContainer on top before any other methods of "
                     "IAppHostBuilder.");
    }
    // Adding a subscriber puts the aggregator in use, which closes it to replacement in the same
    // way.
    builder.eventAggregator().AddSubscriber(general::ioc::EventCallback<general::ioc::IEvent>(
        [](const general::ioc::IEvent&) { return engine::Task<>::Completed(); }));
    EXPECT_THROW(builder.SetEventAggregator(std::make_shared<general::ioc::EventAggregator>()), InvalidOperationError);
}

TEST_F(AppHostTest, BuildAndRunLogsTheEndOfTheStartAndItsError) {
    builder.AddPlugin(std::make_shared<Internal1>(log, "configure"));
    // Expected before the start, because the error is logged while BuildAndRunAsync runs. The
    // returned task succeeds all the same: the failure is reported in the log and not to the
    // caller.
    testsupport::ExpectedError error("configure 100a");
    const auto logged = BuildAndRunAsync(builder);
    EXPECT_TRUE(logged.succeeded());
}

}  // namespace
}  // namespace modules::vessa
