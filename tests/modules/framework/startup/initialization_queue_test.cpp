/*
 * Drives InitializationQueue with small recording services and compares the exact order of what
 * happened. The services append to the shared events list when they are made, started or asked,
 * and the queue's handlers add completion and errors to the same list. How a service answers is
 * set beforehand through the shared answer, and a completion held back lands in pending for the
 * test to call. Queues are filled either from a configuration or through AddService, and then run
 * by Apply. The last test covers the editing of the configuration without a queue.
 */
#include "modules/framework/startup/initialization_queue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/startup/startup_types.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/modules/framework/startup/queue_configuration.h"
#include "tests/support/logged_errors.h"

namespace modules::general::initialization_queue {
namespace {

std::vector<std::string> events;
// How the next service to start answers; none keeps its callbacks waiting.
std::optional<InitializationStatus> answer = InitializationStatus::Success;
// Holds one completion at a time: the next service that does not answer overwrites it.
std::function<void()> pending;  // the completion of a service that has not answered yet

struct IRadio {
    virtual ~IRadio() = default;
    static void Describe(engine::TypeBuilder<IRadio>& type) { type.Name("Tests.IRadio"); }
};
struct IHorn {
    virtual ~IHorn() = default;
    static void Describe(engine::TypeBuilder<IHorn>& type) { type.Name("Tests.IHorn"); }
};

// Takes the deriving class as its parameter so that one base can log under the name of each
// service. The name is the short one of the type description, so Tests.Radio logs as "Radio".
template <class Self>
struct Recorded : IInitializableService {
    Recorded() { events.push_back("make " + name()); }
    // Static and based on Self, because the constructor calls it before the derived part of the
    // object exists.
    static std::string name() { return std::string(engine::TypeOf<Self>().shortName()); }
    void InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)> onError) override {
        events.push_back("init " + name());
        // Returning without calling back leaves the queue waiting at this service. The error
        // callback is dropped, so a late answer can be a success and nothing else.
        if (!answer) {
            pending = onComplete;
            return;
        }
        if (*answer == InitializationStatus::Success) {
            onComplete();
        } else {
            // Warning takes this path as well as Failed; whether the queue goes on after it is the
            // queue's decision.
            onError(*this, *answer);
        }
    }
};

// Rank 10 puts it after Horn (-1), Keeper (1), Settings (2) and Gate (3) when they share a queue,
// wherever it was added.
struct Radio : Recorded<Radio>, IRadio {
    static void Describe(engine::TypeBuilder<Radio>& type) {
        type.Name("Tests.Radio")
            .Base<IInitializableService>()
            .Base<IRadio>()
            .Constructor<>()
            .Attribute(InitQueueServiceAttribute(10, ioc::TypeOf<IRadio>()));
    }
};
// Rank -1 makes it the first to start in the tests that mix services. IRadio in its list does not
// hold it back: Horn is expected to start before Radio, which has rank 10.
struct Horn : Recorded<Horn>, IHorn {
    static void Describe(engine::TypeBuilder<Horn>& type) {
        type.Name("Tests.Horn")
            .Base<IInitializableService>()
            .Base<IHorn>()
            .Constructor<>()
            .Attribute(InitQueueServiceAttribute(-1, ioc::TypeOf<IHorn>(), {nullptr, ioc::TypeOf<IRadio>()}));
    }
};
// Brought up but never registered.
struct Gate : Recorded<Gate> {
    // The attribute has a rank but no contract type, which is what keeps the service out of the
    // container.
    static void Describe(engine::TypeBuilder<Gate>& type) {
        type.Name("Tests.Gate").Base<IInitializableService>().Constructor<>().Attribute(InitQueueServiceAttribute(3));
    }
};
// No initialise step: registered when its turn comes.
struct Settings : IRadio {
    Settings() { events.push_back("make Settings"); }
    static void Describe(engine::TypeBuilder<Settings>& type) {
        type.Name("Tests.Settings")
            .Base<IRadio>()
            .Constructor<>()
            .Attribute(InitQueueServiceAttribute(2, ioc::TypeOf<IRadio>()));
    }
};
// Keeps its completion and answers with it at once, as a service that may be asked again later does.
struct Keeper : Recorded<Keeper>, IHorn {
    ~Keeper() override { events.push_back("free Keeper"); }
    void InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                           std::function<void(IInitializableService&, InitializationStatus)>) override {
        kept = std::move(onComplete);
        kept();
    }
    static void Describe(engine::TypeBuilder<Keeper>& type) {
        type.Name("Tests.Keeper")
            .Base<IInitializableService>()
            .Base<IHorn>()
            .Constructor<>()
            .Attribute(InitQueueServiceAttribute(1, ioc::TypeOf<IHorn>()));
    }
    // Never cleared, so it lives as long as the service does.
    std::function<void()> kept;
};
// Waits on an outside server, whose request it sends when the queue asks.
struct Caller : Recorded<Caller>, IOutsideRequestService {
    void SendOutsideRequest() override { events.push_back("ask Caller"); }
    static void Describe(engine::TypeBuilder<Caller>& type) {
        type.Name("Tests.Caller")
            .Base<IInitializableService>()
            .Base<IOutsideRequestService>()
            .Constructor<>()
            .Attribute(InitQueueServiceAttribute(20));
    }
};
// Registered and constructible, yet without InitQueueServiceAttribute, so the queue has neither
// rank nor contract for it and must refuse it.
struct Undeclared {
    static void Describe(engine::TypeBuilder<Undeclared>& type) { type.Name("Tests.Undeclared").Constructor<>(); }
};

// Gives each test its own container and queue with handlers that write to events. The type
// registry is shared, so SetUp adds the same types again before each test.
class InitializationQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& types = engine::Types();
        ioc::RegisterIocTypes(types);
        RegisterStartupTypes(types);
        types.Add<IRadio>();
        types.Add<IHorn>();
        types.Add<Radio>();
        types.Add<Horn>();
        types.Add<Gate>();
        types.Add<Settings>();
        types.Add<Keeper>();
        types.Add<Caller>();
        types.Add<Undeclared>();
        // These two outlive a test, so they are reset here; a leftover empty answer from a waiting
        // test would stall the next queue.
        events.clear();
        answer = InitializationStatus::Success;
        queue.SetOnComplete([] { events.push_back("complete"); });
        // Logs the short type name and the status, for example "error Horn Warning".
        queue.SetOnError([](const ioc::Object& service, InitializationStatus status) {
            events.push_back("error " + std::string(service.type()->shortName()) + " " + ToString(status));
        });
    }

    // Builds a configuration through the authoring call, in the order given and with neither
    // template nor asset. Names must belong to registered types; an unknown one has to be written
    // in through BindingsOf instead.
    static InitializationQueueConfiguration Configure(
        std::initializer_list<std::pair<std::string, SupportedPlarforms>> bindings) {
        InitializationQueueConfiguration configuration;
        for (const auto& [name, platforms] : bindings) {
            configuration.AddBinding(engine::Types().Find(name), {}, {}, platforms);
        }
        return configuration;
    }

    ioc::ServiceContainer container;
    // The queue is built on the container, so it is declared after it and destroyed before it.
    InitializationQueue queue{container};
};

// Creation follows the order of the bindings (Radio, Gate, Horn), while starting follows the
// ranks: Horn -1, Gate 3, Radio 10. The pre-init signal fires right before each start, not for all
// services up front.
TEST_F(InitializationQueueTest, MakesEveryServiceFirstThenRunsThemByRank) {
    const auto connection = queue.onServicePreInit().Connect(
        [](const ioc::Object& service) { events.push_back("pre " + std::string(service.type()->shortName())); });
    queue.Apply(Configure({{"Tests.Radio", SupportedPlarforms::All},
                           {"Tests.Gate", SupportedPlarforms::Google},
                           {"Tests.Horn", SupportedPlarforms::All}}));
    EXPECT_EQ(events, (std::vector<std::string>{"make Radio", "make Gate", "make Horn", "pre Horn", "init Horn",
                                                "pre Gate", "init Gate", "pre Radio", "init Radio", "complete"}));
    EXPECT_NE(ioc::GetService<IRadio>(container), nullptr);
    EXPECT_NE(ioc::GetService<IHorn>(container), nullptr);
    EXPECT_EQ(container.count(), 5u);  // the gate declares no contract and is never registered
    // The count covers Gate too: a service can belong to the queue without being in the container.
    EXPECT_EQ(queue.servicesCount(), 3u);
}

// The fixture's queue keeps its default store target, which matches Horn's binding but not
// Radio's. A binding that does not match is left out before creation, so there is no "make Radio"
// either.
TEST_F(InitializationQueueTest, StoreTargetDecidesWhichBindingsRun) {
    const auto configuration =
        Configure({{"Tests.Radio", SupportedPlarforms::Amazon}, {"Tests.Horn", SupportedPlarforms::Google}});
    queue.Apply(configuration);
    EXPECT_EQ(events, (std::vector<std::string>{"make Horn", "init Horn", "complete"}));

    // For these two targets even a binding marked All does not run. A queue left with nothing to
    // start still reports completion.
    for (auto target : {abstraction::AndroidTarget::Samsung, abstraction::AndroidTarget::None}) {
        ioc::ServiceContainer other;
        InitializationQueue elsewhere(other);
        elsewhere.SetStoreTarget(target);
        events.clear();
        elsewhere.SetOnComplete([] { events.push_back("complete"); });
        elsewhere.Apply(Configure({{"Tests.Radio", SupportedPlarforms::All}}));
        EXPECT_EQ(events, std::vector<std::string>{"complete"});
    }
}

// Both statuses arrive through the error handler, but they differ in effect: after Warning the
// service is registered and the queue runs to completion, after Failed neither happens.
TEST_F(InitializationQueueTest, WarningGoesOnAndFailureStops) {
    answer = InitializationStatus::Warning;
    queue.AddService<Radio>().AddService<Horn>();
    queue.Apply();
    EXPECT_EQ(events, (std::vector<std::string>{"make Radio", "make Horn", "init Horn", "error Horn Warning",
                                                "init Radio", "error Radio Warning", "complete"}));
    EXPECT_NE(ioc::GetService<IHorn>(container), nullptr);

    // A second container and queue keep the services registered by the Warning run out of the
    // checks on the failing one.
    ioc::ServiceContainer other;
    InitializationQueue failing(other);
    failing.SetOnComplete([] { events.push_back("complete"); });
    failing.SetOnError([](const ioc::Object&, InitializationStatus status) { events.push_back(ToString(status)); });
    events.clear();
    answer = InitializationStatus::Failed;
    failing.AddService<Horn>().AddService<Radio>();
    failing.Apply();
    // Radio was already made, because creation comes before the first start, but it is never
    // started. No "complete" follows the failure.
    EXPECT_EQ(events, (std::vector<std::string>{"make Horn", "make Radio", "init Horn", "Failed"}));
    EXPECT_EQ(ioc::GetService<IHorn>(other), nullptr);
}

// Apply returns while Horn is still waiting, and calling the stored completion carries the queue
// on from there. Settings, rank 2, comes after Horn, rank -1, so IRadio must stay absent until
// Horn has answered, even though the Settings object already exists.
TEST_F(InitializationQueueTest, WaitsForAServiceThatAnswersLater) {
    answer = std::nullopt;
    queue.AddService<Horn>().AddService<Settings>();
    queue.Apply();
    EXPECT_EQ(events, (std::vector<std::string>{"make Horn", "make Settings", "init Horn"}));
    EXPECT_EQ(ioc::GetService<IRadio>(container), nullptr);
    // Runs the rest of the queue inside this call: Horn is registered, then Settings, then
    // completion is reported.
    pending();
    EXPECT_EQ(events.back(), "complete");
    EXPECT_NE(ioc::GetService<IRadio>(container), nullptr);
    EXPECT_NE(ioc::GetService<IHorn>(container), nullptr);
}

// A service that waits on an outside server sends its request before the first service starts, so that its wait
// runs beside the others', and still starts in its turn, after those before it are up.
TEST_F(InitializationQueueTest, AServiceThatWaitsOnTheOutsideAsksBeforeTheFirstStarts) {
    answer = std::nullopt;
    queue.AddService<Caller>().AddService<Horn>();
    queue.Apply();
    EXPECT_EQ(events, (std::vector<std::string>{"make Caller", "make Horn", "ask Caller", "init Horn"}));
    // Copied before the call because completing Horn starts Caller, which assigns its own
    // completion to pending. Calling pending directly would replace the function object while it
    // is still running.
    const auto horn = pending;
    horn();
    EXPECT_EQ(events.back(), "init Caller");
    // By now pending holds Caller's completion, not Horn's.
    const auto caller = pending;
    caller();
    EXPECT_EQ(events.back(), "complete");
}

// The inner block ends the life of the queue and then of the container. The service must go with
// them although it still holds its completion; a callback that owned the service would form a
// cycle and "free Keeper" would never be logged.
TEST_F(InitializationQueueTest, AServiceThatKeepsItsCallbacksIsFreedWithItsQueueAndContainer) {
    {
        ioc::ServiceContainer other;
        InitializationQueue keeping(other);
        keeping.AddService<Keeper>();
        keeping.Apply();
        // The pointer returned here is a temporary, so the check itself does not prolong the life
        // of the service.
        EXPECT_NE(ioc::GetService<IHorn>(other), nullptr);
    }
    EXPECT_EQ(events.back(), "free Keeper");
}

TEST_F(InitializationQueueTest, UnknownClassIsLoggedAndSkipped) {
    engine::log::SetDebugEnabled(true);
    testsupport::ExpectedError expected(
        "Type Tests.Missing doesn't exists. Check your Initialization Queue Configurator");
    auto configuration = Configure({{"Tests.Radio", SupportedPlarforms::All}});
    auto& bindings = testsupport::BindingsOf(configuration);
    // Written into the list directly, since the authoring call takes a type and this class has
    // none. Placing it first shows that the queue goes on to the next binding after skipping it.
    bindings.insert(bindings.begin(), {"Tests.Missing", {}, {}, SupportedPlarforms::All});
    queue.Apply(configuration);
    // The switch is global, so it is turned back off before the checks.
    engine::log::SetDebugEnabled(false);
    EXPECT_EQ(events, (std::vector<std::string>{"make Radio", "init Radio", "complete"}));
    const auto lines = testsupport::LoggedLines();
    // Counts error lines alone, so other messages logged during the run do not matter.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.level == engine::LogLevel::Error; }),
              1);
}

// Unlike an unknown class, which is skipped, a known class without the attribute is an error.
// Undeclared comes first and Radio is valid, yet events stays empty: the exception comes before
// any service is made.
TEST_F(InitializationQueueTest, ClassWithoutDeclarationStopsTheConfiguration) {
    try {
        queue.Apply(
            Configure({{"Tests.Undeclared", SupportedPlarforms::All}, {"Tests.Radio", SupportedPlarforms::All}}));
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Type Undeclared must implement by InitQueueServiceAttribute attribute!");
    }
    EXPECT_TRUE(events.empty());
    // Adding the class by hand is refused at the AddService call, without waiting for Apply.
    EXPECT_THROW(queue.AddService<Undeclared>(), ArgumentError);
}

TEST_F(InitializationQueueTest, TemplateWithoutTheComponentIsSkipped) {
    std::vector<std::string> instantiated;
    queue.SetEngineObjects({[&](const std::string& address, ioc::Type) {
                                instantiated.push_back(address);
                                return ioc::Object();
                            },
                            {}});
    queue.AddService<Radio>("Prefabs/Radio").AddService<Horn>();
    queue.Apply();
    EXPECT_EQ(instantiated, std::vector<std::string>{"Prefabs/Radio"});
    EXPECT_EQ(events, (std::vector<std::string>{"make Horn", "init Horn", "complete"}));
}

// A settings asset of the content that serves as a service as it is.
struct RadioSettings : IRadio {
    int volume = 0;
    static void Describe(engine::TypeBuilder<RadioSettings>& type) {
        type.Name("Tests.RadioSettings").Base<IRadio>().Attribute(InitQueueServiceAttribute(5, ioc::TypeOf<IRadio>()));
        type.Field("volume", &RadioSettings::volume);
    }
};

// Uses real content and a real world in place of the callbacks of the previous test. One binding
// names an asset and the other a template, so both sources run in a single queue.
TEST_F(InitializationQueueTest, EngineObjectsComeFromTheContentAndTheScene) {
    engine::RegisterResourceTypes(engine::Types());
    // Must be registered before the content is read, because the asset file refers to the type by
    // name.
    engine::Types().Add<RadioSettings>();
    testsupport::ContentFolder content;
    content.Write("Data/Radio.json", R"({"$type": "Tests.RadioSettings", "volume": 7})");
    content.Write("Prefabs/Empty.json", R"({"$type": "Template", "name": "Empty"})");
    const auto resources = content.Open();
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, resources.get());
    engine::World world;
    world.CreateScene("Start");
    queue.SetEngineObjects(InitializationQueue::EngineObjects::Of(world));

    InitializationQueueConfiguration configuration;
    configuration.AddBinding(ioc::TypeOf<RadioSettings>(), {}, "Data/Radio", SupportedPlarforms::All);
    // The template has no scripts, so a copy of it can be made but no Horn can be found on it.
    configuration.AddBinding(ioc::TypeOf<Horn>(), "Prefabs/Empty", {}, SupportedPlarforms::All);
    queue.Apply(configuration);

    // The asset is the content's own object; the template's copy lacks the horn, so the horn is skipped, and the
    // copy stays, kept across scene loads.
    EXPECT_EQ(ioc::GetService<IRadio>(container).get(),
              static_cast<const IRadio*>(resources->Load<RadioSettings>("Data/Radio")));
    EXPECT_EQ(ioc::GetService<IHorn>(container), nullptr);
    // No "make Horn" appears, so the missing component was not replaced by a constructed one.
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    // The end of the frame is run before the lookup, so that a copy that went with the scene would
    // be gone by then.
    EXPECT_TRUE(world.UnloadScene("Start"));
    world.RunEndOfFrame();
    EXPECT_NE(world.Find("Empty"), nullptr);
    EXPECT_TRUE(content.problems.empty());
}

// Two separate Horn objects can be made; the clash appears when the second one is registered. That
// happens within its own completion call, so the exception travels out through InitializeService
// and Apply to the test.
TEST_F(InitializationQueueTest, RegisteringTheSameClassTwiceFailsInsideTheCompletion) {
    queue.AddService<Horn>().AddService<Horn>();
    try {
        queue.Apply();
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Unable to add a new service of type 'Tests.Horn'. The service container already "
                     "contains a service with the same type.");
    }
    // The first Horn did register, but the queue as a whole must not report success.
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);
}

// Three calls with a class leave two bindings, because the second one for Radio replaces the
// first.
TEST(InitializationQueueConfigurationTest, AuthoringKeepsOneBindingPerClass) {
    engine::Types().Add<Radio>();
    engine::Types().Add<Horn>();
    InitializationQueueConfiguration configuration;
    configuration.AddBinding(ioc::TypeOf<Radio>(), "Prefabs/Radio", {}, SupportedPlarforms::All);
    configuration.AddBinding(ioc::TypeOf<Horn>(), {}, {}, SupportedPlarforms::Google);
    configuration.AddBinding(ioc::TypeOf<Radio>(), {}, "Data/Radio", SupportedPlarforms::Amazon);
    // A null type adds no binding; the size below stays at two.
    configuration.AddBinding(nullptr, {}, {}, SupportedPlarforms::All);
    ASSERT_EQ(configuration.serviceBindings().size(), 2u);
    const auto* radio = configuration.GetBinding(ioc::TypeOf<Radio>());
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->serviceClass, "Tests.Radio");
    // The replacement is complete: the template address from the first call is gone and not merged
    // with the new asset address.
    EXPECT_EQ(radio->servicePrefab, "");
    EXPECT_EQ(radio->serviceAsset, "Data/Radio");
    configuration.RemoveBinding(ioc::TypeOf<Radio>());
    EXPECT_EQ(configuration.GetBinding(ioc::TypeOf<Radio>()), nullptr);
    EXPECT_EQ(configuration.serviceBindings().size(), 1u);
}

}  // namespace
}  // namespace modules::general::initialization_queue
