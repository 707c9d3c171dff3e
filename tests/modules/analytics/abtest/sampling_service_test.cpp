/*
 * Checks how the sampling service decides, for each player and back end, whether events are held
 * back, and how long that decision lasts. A fake A/B service supplies the sampling table and a
 * recording analytics manager collects the join events, both registered once for the whole
 * process. Each test edits the table, starts a new sampling service over the kept store, and then
 * asks it for its decisions. Emptying the store stands for a new player, while starting again
 * without that is the same player coming back.
 */
#include "modules/analytics/abtest/sampling_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "modules/framework/ioc/services.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::abtest {
namespace {

using namespace testing_support;
namespace abstraction = general::abstraction;

// Only the overload that takes a name and parameters records. The others are empty because the
// interface requires them, so an event sent to chosen back ends would not appear in the list.
class RecordingAnalyticsManager final : public abstraction::IAnalyticsManager {
public:
    void SendEvent(const std::string& name, const abstraction::EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    void SendEvent(general::ioc::Type, const std::string&, const abstraction::EventParameters&) override {}
    void SendEvent(const std::vector<general::ioc::Type>&, const std::string&,
                   const abstraction::EventParameters&) override {}
    void SendConversionEvent(const std::string&, const abstraction::ConversionParameters&) override {}
    void SendConversionEvent(general::ioc::Type, const std::string&,
                             const abstraction::ConversionParameters&) override {}
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SendImpressionEvent(general::ioc::Type, const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(general::ioc::Type, const std::string&, const std::string&) override {}
    void SetUserProperty(const std::vector<general::ioc::Type>&, const std::string&, const std::string&) override {}

    std::vector<SentEvent> events;
};

// An A/B service that is ready with one sampling table, or not ready at all.
class TableAbTestService final : public abstraction::IAbTestService {
public:
    bool isReady() const override { return ready; }
    const std::map<general::ioc::Type, std::shared_ptr<abstraction::IAbTestData>>& testsData() const override {
        return data_;
    }
    void SetTestsData(std::map<general::ioc::Type, std::shared_ptr<abstraction::IAbTestData>>) override {}
    bool shouldUseTestUrl() const override { return false; }
    void SetShouldUseTestUrl(bool) override {}
    std::shared_ptr<abstraction::IAbTestManifestModel> remoteManifestModel() const override { return nullptr; }
    std::string GetDefaultGroupName() override { return "hardcoded"; }
    std::string currentGroupName() const override { return group; }
    // Ignores the requested type and hands out the one table. When the service is not ready it
    // throws, and the text of that error is what the last test expects in the log.
    std::shared_ptr<abstraction::IAbTestData> GetTestData(general::ioc::Type) override {
        if (!ready) throw general::InvalidOperationError("The service is not ready.");
        return table;
    }
    std::shared_ptr<abstraction::IAbTestServiceData> LoadServiceData() override { return nullptr; }
    void SetManifest(std::shared_ptr<abstraction::IAbTestManifestModel>, std::string, abstraction::JsonText,
                     std::string) override {}
    void ResetAbTestData() override {}

    bool ready = true;
    std::string group = "A";
    std::shared_ptr<abstraction::ModulesSamplingAbTestData> table;

private:
    std::map<general::ioc::Type, std::shared_ptr<abstraction::IAbTestData>> data_;
};

// The module locator keeps what it first finds for the process, so the tests share one manager and one A/B service.
struct Locator {
    std::shared_ptr<RecordingAnalyticsManager> analytics = std::make_shared<RecordingAnalyticsManager>();
    std::shared_ptr<TableAbTestService> abTest = std::make_shared<TableAbTestService>();

    static Locator& Get() {
        // The static local runs the lambda once, on the first call, so the services are registered
        // a single time. Returning made copies or moves the shared pointers only, so the tests
        // change the very objects that were registered.
        static Locator locator = [] {
            Locator made;
            general::Services::CreateServiceSingleton<abstraction::IAnalyticsManager>(
                std::static_pointer_cast<abstraction::IAnalyticsManager>(made.analytics));
            general::Services::CreateServiceSingleton<abstraction::IAbTestService>(
                std::static_pointer_cast<abstraction::IAbTestService>(made.abTest));
            return made;
        }();
        return locator;
    }
};

// By name Dropping comes before Keeping. The migration test reverses the table so that table order
// and name order disagree.
constexpr const char* kDropping = "Modules.Dropping.AnalyticsBackEnd";
constexpr const char* kKeeping = "Modules.Keeping.AnalyticsBackEnd";

class SamplingServiceTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        AbTestRandom::Use(&random_);
        // The manager and the A/B service outlive each test, so their events, readiness, group and
        // table are all set again here. Otherwise the result of a test would depend on which ones
        // ran before it.
        locator_.analytics->events.clear();
        locator_.abTest->ready = true;
        locator_.abTest->group = "A";
        auto table = std::make_shared<abstraction::ModulesSamplingAbTestData>();
        abstraction::SamplingAbTestData dropping;
        // The drop percent is left as the type sets it. The test with a thousand players measures
        // that default as about 95.
        dropping.SamplingDropEvents = {"level_start", "level_finish"};
        abstraction::SamplingAbTestData keeping;
        keeping.SamplingDropPercent = 0;
        // The table is a sequence of pairs and keeps the order written here, which is the order in
        // which the service draws and reports the back ends.
        table->SamplingTestDataPerModule = {{kDropping, dropping}, {kKeeping, keeping}};
        locator_.abTest->table = table;
    }
    void TearDown() override { AbTestRandom::Use(nullptr); }

    // Gives a reference into the current table, so a test can change an entry before the next
    // start. The name must be in the table, and the reference is good only until the table is
    // replaced or its entries are moved or erased.
    abstraction::SamplingAbTestData& Module(std::string_view name) {
        auto& table = locator_.abTest->table->SamplingTestDataPerModule;
        const auto found =
            std::ranges::find(table, name, &abstraction::ModulesSamplingAbTestData::PerModule::value_type::first);
        EXPECT_NE(found, table.end()) << name;
        return found->second;
    }

    // One start over what the store holds. Nothing runs a loop here, so the service must call back
    // before InitializeService returns. A start that is meant to fail cannot go through this
    // helper, as its error callback fails the test.
    std::shared_ptr<SamplingService> Start() {
        state_.Restart();
        auto service = std::make_shared<SamplingService>();
        general::ioc::ServiceContainer container;
        bool completed = false;
        service->InitializeService(
            container, [&] { completed = true; }, [](auto&, auto) { FAIL() << "failed"; });
        EXPECT_TRUE(completed);
        return service;
    }

    Locator& locator_ = Locator::Get();
    StoredState state_;
    engine::Random random_{5};
};

// Each round is one new player. Keeping is never blocked and reports a join every time, while
// Dropping either blocks the player or reports a join, so the two counts for it must add up to the
// number of players.
TEST_F(SamplingServiceTest, EachPlayerIsDrawnOncePerBackEndAndKeepsTheDecision) {
    int blocked = 0;
    int joinsForKeeping = 0;
    int joinsForDropping = 0;
    constexpr int kPlayers = 1000;
    for (int player = 0; player < kPlayers; ++player) {
        // An empty store makes the service draw again. The generator is not reset between rounds,
        // so the players get different draws, while the fixed seed keeps the whole run repeatable.
        state_.store().DeleteAll();
        locator_.analytics->events.clear();
        const auto service = Start();
        const bool isBlocked = service->IsBlockingEventsEnabledForModule(kDropping);
        blocked += isBlocked;
        EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(kKeeping));
        for (const auto& event : locator_.analytics->events) {
            ASSERT_EQ(event.name, "analytics_join");
            // Each comparison adds 0 or 1, so the events are counted by back end without regard to
            // their order.
            joinsForKeeping += event.parameters == abstraction::EventParameters{{"module_name", kKeeping}};
            joinsForDropping += event.parameters == abstraction::EventParameters{{"module_name", kDropping}};
        }
        if (isBlocked) {
            // After ten players of whom nine were blocked, player is 9 and blocked is 9, so
            // exactly 9 + 1 - 9 = 1 join may have been counted.
            EXPECT_EQ(joinsForDropping, player + 1 - blocked) << "a blocked player never joins";
        }
    }
    // With a chance of 0.95 and 1000 players the share has a standard deviation of about 0.007, so
    // 0.03 allows for more than four of them.
    EXPECT_NEAR(static_cast<double>(blocked) / kPlayers, 0.95, 0.03);
    EXPECT_EQ(joinsForKeeping, kPlayers);
    EXPECT_EQ(joinsForDropping, kPlayers - blocked);

    // The last player starts again: the same decision, no new event.
    const bool before = Start()->IsBlockingEventsEnabledForModule(kDropping);
    locator_.analytics->events.clear();
    // Five starts give a service that drew again several chances to show it, either by another
    // decision or by a new join event.
    for (int start = 0; start < 5; ++start) EXPECT_EQ(Start()->IsBlockingEventsEnabledForModule(kDropping), before);
    EXPECT_TRUE(locator_.analytics->events.empty());
}

// Separates what is read from the table at each start, the list of dropped events, from what is
// decided once and stored, whether the player is blocked.
TEST_F(SamplingServiceTest, TheDroppedEventsFollowTheTableWithoutANewDraw) {
    auto service = Start();
    EXPECT_EQ(service->FindBlockedEventsListForModule(kDropping),
              (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_TRUE(service->FindBlockedEventsListForModule("Modules.Unknown.BackEnd").empty());
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule("Modules.Unknown.BackEnd"));
    const bool decided = service->IsBlockingEventsEnabledForModule(kDropping);

    locator_.analytics->events.clear();
    Module(kDropping).SamplingDropEvents = {"chest_open"};
    // The percent is set against the decision already made: 0 for a blocked player and 100 for one
    // who is not. A new draw would be certain to turn the decision round, so an unchanged answer
    // proves there was none.
    Module(kDropping).SamplingDropPercent = decided ? 0 : 100;
    service = Start();
    EXPECT_EQ(service->FindBlockedEventsListForModule(kDropping), (std::vector<std::string>{"chest_open"}));
    EXPECT_EQ(service->IsBlockingEventsEnabledForModule(kDropping), decided) << "no new draw";
    EXPECT_TRUE(locator_.analytics->events.empty());

    // A back end taken out of the table keeps its stored entry but is no longer held back.
    std::erase_if(locator_.abTest->table->SamplingTestDataPerModule,
                  [](const auto& module) { return module.first == kDropping; });
    service = Start();
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(kDropping));
    // The entry remains in the store, yet the answer above is false, so the table has to be
    // consulted as well as the stored decision.
    EXPECT_TRUE(service->storage().DataPerModule.contains(kDropping));
}

// The first start leaves both back ends unblocked. Migration is then allowed with a percent that
// blocks for certain, so each back end drawn again shows as blocked and each one left alone does
// not.
TEST_F(SamplingServiceTest, MigrationDrawsOnlyTheFirstUnblockedBackEndInTableOrderAgainAndOnlyOnce) {
    // The table lists the back ends against the order of their names, so that walking it by name shows.
    std::ranges::reverse(locator_.abTest->table->SamplingTestDataPerModule);
    // Keeping is at 0 already. With both at 0 no draw can block, and the migration has two
    // candidates to choose from.
    Module(kDropping).SamplingDropPercent = 0;
    Start();
    const auto& joins = locator_.analytics->events;
    // Asserted because the next two lines index the events.
    ASSERT_EQ(joins.size(), 2u) << "both joined, neither is blocked";
    EXPECT_EQ(joins[0].parameters, (abstraction::EventParameters{{"module_name", kKeeping}})) << "in table order";
    EXPECT_EQ(joins[1].parameters, (abstraction::EventParameters{{"module_name", kDropping}}));

    locator_.abTest->table->IsSamplingMigrationAllowed = true;
    Module(kDropping).SamplingDropPercent = 100;
    // At 100 for both, a migration that drew every unblocked back end would block Dropping too.
    Module(kKeeping).SamplingDropPercent = 100;
    auto service = Start();
    EXPECT_TRUE(service->storage().IsEventSamplingMigrated);
    EXPECT_TRUE(service->IsBlockingEventsEnabledForModule(kKeeping)) << "the first in table order is drawn again";
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(kDropping));
    // Dropping is now the first back end that is not blocked, so a second migration would pick it
    // and block it. Only the stored flag prevents that.
    service = Start();
    EXPECT_TRUE(service->IsBlockingEventsEnabledForModule(kKeeping));
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(kDropping)) << "migration happens once";
    EXPECT_NE(state_.Text("app.sampling.new").find(R"("IsEventSamplingMigrated":true)"), std::string::npos);
}

// Calls the service directly, without the helper, since here the error callback is the expected
// one and completion is the failure.
TEST_F(SamplingServiceTest, AnAbTestServiceThatIsNotReadyFailsTheStart) {
    locator_.abTest->ready = false;
    auto service = std::make_shared<SamplingService>();
    general::ioc::ServiceContainer container;
    // Empty until the error callback comes, so a start that calls neither callback also fails the
    // comparison below.
    std::optional<general::initialization_queue::InitializationStatus> failed;
    testsupport::ExpectedError error("The service is not ready.");
    service->InitializeService(
        container, [] { FAIL() << "completed"; }, [&](auto&, auto status) { failed = status; });
    EXPECT_EQ(failed, general::initialization_queue::InitializationStatus::Failed);
    // A service that could not start must still answer, and without a table it holds nothing back.
    EXPECT_FALSE(service->IsBlockingEventsEnabledForModule(kDropping));
}

}  // namespace
}  // namespace modules::abtest
