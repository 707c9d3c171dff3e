/*
 * Drives the analytics processor with fake back ends that write to one shared log, so the order of
 * calls across back ends can be checked. Tests start it either through InitializeService, which
 * takes the back ends from settings bound in a container and answers through a completion and a
 * failure callback, or through Initialize with the list given directly. Back ends report their
 * outcome over a signal, and later calls reach those that reported success. Storage for the
 * install identity and the sampling service are supplied by fixture members.
 */
#include "modules/analytics/core/analytics_processor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/core/analytics_core_types.h"
#include "modules/analytics/core/common_game_analytics_tracker.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/device_info.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/modules/analytics/core/recording_processor.h"
#include "tests/support/logged_errors.h"

namespace modules::analytics {
namespace {

using general::services_initialization::IInitializable;
using general::services_initialization::InitializationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A back end that writes down what it is told in one log shared by all of them, and reports as told.
class FakeBackEnd : public abstraction::IAnalyticsService {
public:
    // `log` is kept by reference, so the vector must outlive the back end. `report` is the outcome
    // Initialize announces; None keeps it silent until Report is called.
    FakeBackEnd(std::string name, std::vector<std::string>& log, InitializationStatus report)
        : name_(std::move(name)), log_(log), report_(report) {}

    bool isAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& id) override { log_.push_back(name_ + " device " + id); }
    void SetInstallData(const abstraction::InstallData& data) override { log_.push_back(name_ + " install"); }
    engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() override { return initialized_; }
    bool isAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool consent) override { log_.push_back(name_ + " consent"); }
    void Initialize() override {
        log_.push_back(name_ + " initialize");
        // The report is raised from inside Initialize, after the log entry, so the processor can
        // learn the outcome while it is still starting the list.
        if (report_ != InitializationStatus::None) initialized_.Emit(*this, report_);
    }
    // Reports later, as a back end that waits for its SDK.
    void Report(InitializationStatus status) { initialized_.Emit(*this, status); }
    // Parameters are dropped, so the log shows who got a call and in what order, but not what it
    // carried.
    void SendEvent(const std::string& event, const abstraction::EventParameters&) override {
        log_.push_back(name_ + " event " + event);
    }
    void SendConversionEvent(const std::string& event, const abstraction::ConversionParameters&) override {
        log_.push_back(name_ + " conversion " + event);
    }
    void SendImpressionEvent(const std::string& event, const std::string&, const std::string&, float,
                             const std::string&) override {
        log_.push_back(name_ + " impression " + event);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        log_.push_back(name_ + " property " + name);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    InitializationStatus report_;
    engine::Signal<IInitializable&, InitializationStatus> initialized_;
};

// Each back end needs a type of its own, because typed calls and availability are decided by type.
// The name set in Describe is the one used in the sampling map and in error texts, while the
// constructor's name only marks log entries.
struct FirstBackEnd final : FakeBackEnd {
    using FakeBackEnd::FakeBackEnd;
    static void Describe(engine::TypeBuilder<FirstBackEnd>& type) { type.Name("Tests.First"); }
};
struct SecondBackEnd final : FakeBackEnd {
    using FakeBackEnd::FakeBackEnd;
    static void Describe(engine::TypeBuilder<SecondBackEnd>& type) { type.Name("Tests.Second"); }
};

// Blocks the listed event names for the listed back ends.
class BlockingSampling final : public abstraction::IEventsSamplingService {
public:
    std::map<std::string, std::vector<std::string>> blocked;
    // Only a module with an entry in the map counts as sampled, so a back end without one has
    // nothing blocked.
    bool IsBlockingEventsEnabledForModule(const std::string& module) override { return blocked.contains(module); }
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& module) override {
        return blocked[module];
    }
};

// Binds the back ends under the settings interface, where InitializeService looks for them. It has
// to run before that call: with an empty container the start is reported as Failed.
void RegisterSettings(ioc::ServiceContainer& container,
                      std::vector<std::shared_ptr<abstraction::IAnalyticsService>> services) {
    ioc::CreateService<AnalyticsManagerSettings>(container,
                                                 std::make_shared<AnalyticsManagerSettings>(std::move(services)))
        .BindTo<abstraction::IAnalyticsManagerSettings>()
        .AsSingleton();
}

class AnalyticsProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnalyticsCoreTypes(engine::Types());
        engine::Types().Add<FirstBackEnd>();
        engine::Types().Add<SecondBackEnd>();
        general::CustomPlayerPrefs::UseStore(&store_);
        testing::Device();
        general::DeviceInfo::SetDeviceUniqueIdentifier("device-under-test");
    }
    // The tracker, the known device id and the store pointer are static and would carry over into
    // the next test. The store is released last, so it is still in place while the tracker shuts
    // down.
    void TearDown() override {
        CommonGameAnalyticsTracker::Shutdown();
        general::DeviceInfo::ForgetKnownId();
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // Runs one scheduler frame of 16 ms, which delivers the reports waiting for the main thread.
    void Step() {
        std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(0.016f, 0.016f);
    }

    // The identity goes through two lambdas over `persistent_`; a key not yet written reads as an
    // empty string, since the map's operator[] creates one. `sampling_` is read when the lambda is
    // called and is null unless a test sets it. All the lambdas capture `this`, so the processor
    // depends on the fixture being alive.
    std::shared_ptr<AnalyticsProcessor> MakeProcessor() {
        return std::make_shared<AnalyticsProcessor>(
            InstallStorage{[this](const std::string& key) { return persistent_[key]; },
                           [this](const std::string& key, const std::string& value) {
                               persistent_[key] = value;
                               return true;
                           }},
            [this] { return sampling_; });
    }

    engine::storage::SettingsStore store_;
    std::map<std::string, std::string> persistent_;
    std::shared_ptr<BlockingSampling> sampling_;
    // Back ends append here by reference, so tests clear this vector in place to set aside the
    // start-up entries.
    std::vector<std::string> log_;
};

TEST_F(AnalyticsProcessorTest, GivesIdentityThenDeviceIdBeforeStartingAndKeepsTheReportOrder) {
    // The first back end stays silent at the start and the second reports at once, which makes the
    // report order the reverse of the list order.
    auto first = std::make_shared<FirstBackEnd>("first", log_, InitializationStatus::None);
    auto second = std::make_shared<SecondBackEnd>("second", log_, InitializationStatus::Success);
    ioc::ServiceContainer container;
    RegisterSettings(container, {first, second});
    auto processor = MakeProcessor();
    int completed = 0;
    // The failure callback must not run, although one back end has not reported yet: silence means
    // pending, not failed.
    processor->InitializeService(
        container, [&] { ++completed; }, [](auto&, auto) { FAIL(); });

    std::string deviceId;
    // The expected id is asked for rather than written out, so the test doesn't depend on how it
    // is derived from the identifier set in SetUp.
    general::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
    // Install data goes to the whole list, then the device id to the whole list. Consent and start
    // go in pairs, so the first back end is already started when the second gets its consent.
    EXPECT_THAT(log_,
                ElementsAre("first install", "second install", "first device " + deviceId, "second device " + deviceId,
                            "first consent", "first initialize", "second consent", "second initialize"));
    // The second back end reported during the start, so this is the last report outstanding, and
    // completion follows exactly once.
    first->Report(InitializationStatus::Success);
    EXPECT_EQ(completed, 0) << "the report reaches the main thread at the next frame";
    Step();
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(processor->availableAnalyticsServices().size(), 2u);
    EXPECT_EQ(processor->availableAnalyticsServices()[0].first->name(), "Tests.Second") << "in the order they reported";

    log_.clear();
    // Untyped events follow the list of available services, so the report order is also the
    // sending order.
    processor->SendEvent("race_start", {});
    EXPECT_THAT(log_, ElementsAre("second event race_start", "first event race_start"));
}

TEST_F(AnalyticsProcessorTest, SamplingKeepsBlockedNamesFromTheirBackEndOnly) {
    sampling_ = std::make_shared<BlockingSampling>();
    sampling_->blocked["Tests.First"] = {"sublevel_start"};
    auto first = std::make_shared<FirstBackEnd>("first", log_, InitializationStatus::Success);
    auto second = std::make_shared<SecondBackEnd>("second", log_, InitializationStatus::Success);
    auto processor = MakeProcessor();
    // No frame is stepped here: both report success during the start and can be called as soon as
    // it returns.
    processor->Initialize({first, second});
    log_.clear();

    // The untyped event and the property reach only the second back end, as the blocked name
    // applies to properties too. The typed call with that name vanishes, while level_start is not
    // on the list and passes.
    processor->SendEvent("sublevel_start", {});
    processor->SetUserProperty("sublevel_start", "1");
    processor->SendEvent(ioc::TypeOf<FirstBackEnd>(), "sublevel_start", {});
    processor->SendEvent(ioc::TypeOf<FirstBackEnd>(), "level_start", {});
    EXPECT_THAT(
        log_, ElementsAre("second event sublevel_start", "second property sublevel_start", "first event level_start"));
}

TEST_F(AnalyticsProcessorTest, ATypedCallForABackEndThatFailedIsLoggedAndLost) {
    // The switch is global, so the end of the test turns it off again.
    engine::log::SetDebugEnabled(true);
    auto first = std::make_shared<FirstBackEnd>("first", log_, InitializationStatus::Failed);
    auto second = std::make_shared<SecondBackEnd>("second", log_, InitializationStatus::Success);
    ioc::ServiceContainer container;
    RegisterSettings(container, {first, second});
    auto processor = MakeProcessor();
    InitializationStatus reported = InitializationStatus::None;
    {
        // The expectation lives for the whole block, so it covers errors logged during the start
        // as well as during the frame after it.
        testsupport::ExpectedError failed("initialized with status Failed");
        // One failed back end is enough to withhold completion, even though the other one
        // succeeded.
        processor->InitializeService(
            container, [] { FAIL(); }, [&](auto&, InitializationStatus status) { reported = status; });
        Step();
    }
    EXPECT_EQ(reported, InitializationStatus::Failed);
    EXPECT_FALSE(processor->HasService(ioc::TypeOf<FirstBackEnd>()));
    log_.clear();
    {
        // Giving the back end's type does not make the processor keep the call for later or divert
        // it to the second back end; the log stays empty and only this error tells of it.
        testsupport::ExpectedError lost(
            "Can't set property in service with type Tests.First. Service is not available");
        processor->SetUserProperty(ioc::TypeOf<FirstBackEnd>(), "test_group", "b");
    }
    EXPECT_THAT(log_, IsEmpty());
    engine::log::SetDebugEnabled(false);
}

TEST_F(AnalyticsProcessorTest, WithoutSettingsTheQueueIsToldItFailed) {
    ioc::ServiceContainer container;
    InitializationStatus reported = InitializationStatus::None;
    // The processor is a temporary that lives until the end of this statement. No frame is
    // stepped, so the failure must reach the callback before InitializeService returns.
    MakeProcessor()->InitializeService(
        container, [] { FAIL(); }, [&](auto&, InitializationStatus status) { reported = status; });
    EXPECT_EQ(reported, InitializationStatus::Failed);
}

TEST_F(AnalyticsProcessorTest, HalfAStoredIdentityIsMadeAnewWhole) {
    auto processor = MakeProcessor();
    // Only the uid is stored, without an install date. Half an identity counts as none, so both
    // parts are made together and the stored uid is replaced.
    persistent_["kc_uid"] = "kept-uid";
    const auto made = processor->GetInstallData();
    EXPECT_NE(made.uid, "kept-uid");
    // The values differ from run to run, so only their shape is checked; MatchesRegex has to match
    // the whole string.
    EXPECT_THAT(made.uid, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_THAT(made.date, ::testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(persistent_["kc_uid"], made.uid);
    EXPECT_EQ(persistent_["kc_install_date"], made.date);
    // Now both halves are stored, so this call reads them back instead of making new ones.
    const auto again = processor->GetInstallData();
    EXPECT_EQ(again.uid, made.uid);
    EXPECT_EQ(again.date, made.date);
}

}  // namespace
}  // namespace modules::analytics
