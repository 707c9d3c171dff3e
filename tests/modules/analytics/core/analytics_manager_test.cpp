/*
 * Exercises how the analytics manager holds calls while it has no processor and hands them over
 * later. Each manager gets a lookup function that yields the recording processor only while `up_`
 * is set, so a test moves from holding to sending by flipping one flag. Held lists live in the
 * fixture's settings store, so a second manager built over it plays a restart. Expectations read
 * the processor's `calls`, where a typed call carries its back end's name after an @ and an
 * untyped one doesn't.
 */
#include "modules/analytics/core/analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/analytics/core/analytics_core_types.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/core/recording_processor.h"

namespace modules::analytics {
namespace {

using general::CustomPlayerPrefs;
using testing::BackEndA;
using testing::BackEndB;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingProcessor;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Registering the two back ends lets a type name read from a held list be matched to its type
    // again.
    void SetUp() override {
        RegisterAnalyticsCoreTypes(engine::Types());
        engine::Types().Add<BackEndA>();
        engine::Types().Add<BackEndB>();
        CustomPlayerPrefs::UseStore(&store_);
    }
    // The store is a fixture member, so the static preferences must drop their pointer to it
    // before the fixture is destroyed.
    void TearDown() override { CustomPlayerPrefs::UseStore(nullptr); }

    // A manager whose processor exists once `up` is set; a new one reads what the last one held, as after a restart.
    AnalyticsManager Manager() {
        // The lambda reads `up_` each time it is called, so changing the flag also affects
        // managers already built. It captures `this`, so a manager must not outlive the fixture.
        return AnalyticsManager([this] { return up_ ? processor_ : nullptr; });
    }

    engine::storage::SettingsStore store_;
    std::shared_ptr<RecordingProcessor> processor_ = std::make_shared<RecordingProcessor>();
    bool up_ = false;
    const ioc::Type a_ = ioc::TypeOf<BackEndA>();
    const ioc::Type b_ = ioc::TypeOf<BackEndB>();
};

TEST_F(AnalyticsManagerTest, HeldEventsGoOutInOrderWithTheFirstEventAfterTheProcessorIsUp) {
    auto manager = Manager();
    // The names are given as z before a, and the expected call keeps that order: holding must not
    // sort parameters.
    manager.SendEvent("first", {{"z", "1"}, {"a", "2"}});
    manager.SendEvent(a_, "second", {});
    EXPECT_NE(CustomPlayerPrefs::GetString(AnalyticsManager::AnalyticsEventCache), "");

    up_ = true;
    // A must be available before the flush, or the typed event would stay in the list and its key
    // would not be deleted.
    processor_->available = {a_};
    EXPECT_THAT(processor_->calls, IsEmpty()) << "held events wait for a call of their kind";
    manager.SendEvent("third", {});
    EXPECT_THAT(processor_->calls, ElementsAre("event first z=1,a=2", "event@Tests.BackEndA second", "event third"));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(AnalyticsManager::AnalyticsEventCache)) << "an emptied list deletes its key";
}

TEST_F(AnalyticsManagerTest, EachHeldListWaitsForACallOfItsOwnKind) {
    auto manager = Manager();
    manager.SendImpressionEvent("imp", "{}", "unit", 0.25f, "s1");
    manager.SetUserProperty("prop", "v");
    up_ = true;
    // This flushes the event list alone. The impression and the property stay held although the
    // processor is up.
    manager.SendEvent("event", {});
    EXPECT_THAT(processor_->calls, ElementsAre("event event"));
    manager.SendConversionEvent("conv", {});
    EXPECT_THAT(processor_->calls, ElementsAre("event event", "conversion conv"));
    // The property was held after the impression but goes out before it: order across kinds
    // follows the flushing calls, and only within a kind the order of holding.
    manager.SetUserProperty("other", "w");
    manager.SendImpressionEvent("imp2", "", "", 0, "");
    EXPECT_THAT(processor_->calls, ElementsAre("event event", "conversion conv", "property prop v", "property other w",
                                               "impression imp {}|unit|0.250000|s1", "impression imp2 ||0.000000|"));
}

TEST_F(AnalyticsManagerTest, HeldRecordsSurviveARestartWithTheirTypesAndValues) {
    {
        auto manager = Manager();
        // The parameters differ in value type, and the recording marks each one as d, i, s, b or
        // null. A count that came back from the store as a double would show up as d: instead of
        // i:3.
        manager.SendConversionEvent(b_, "conv",
                                    {{"value", 0.125},
                                     {"count", std::int64_t{3}},
                                     {"name", std::string("x")},
                                     {"flag", true},
                                     {"none", std::monostate{}}});
        // The payload is itself JSON, so its quotes must survive being stored inside another list.
        manager.SendImpressionEvent(a_, "imp", R"({"country_code":"DE"})", "unit", 1.5f, "s");
        manager.SetUserProperty(b_, "prop", "v");
    }
    auto restarted = Manager();
    ASSERT_EQ(restarted.conversionEvents().size(), 1u);
    EXPECT_EQ(restarted.conversionEvents()[0].type, b_);
    EXPECT_FALSE(restarted.conversionEvents()[0].complete);
    up_ = true;
    processor_->available = {a_, b_};
    restarted.SendConversionEvent("now", {});
    restarted.SendImpressionEvent("now", "", "", 0, "");
    restarted.SetUserProperty("now", "1");
    EXPECT_THAT(processor_->calls,
                ElementsAre("conversion@Tests.BackEndB conv value=d:0.125000,count=i:3,name=s:x,flag=b:1,none=null",
                            "conversion now", R"(impression@Tests.BackEndA imp {"country_code":"DE"}|unit|1.500000|s)",
                            "impression now ||0.000000|", "property@Tests.BackEndB prop v", "property now 1"));
}

TEST_F(AnalyticsManagerTest, ATypedEventForAMissingBackEndStaysHeldAcrossFlushesAndRestarts) {
    up_ = true;
    {
        auto manager = Manager();
        // B is not available, so this call only adds to the list. The four recorded calls come
        // from the two untyped events, each handing over "waiting" first and then going out
        // itself.
        manager.SendEvent(b_, "waiting", {});
        manager.SendEvent("one", {});
        manager.SendEvent("two", {});
    }
    EXPECT_THAT(processor_->calls,
                ElementsAre("event@Tests.BackEndB waiting", "event one", "event@Tests.BackEndB waiting", "event two"))
        << "handed over at every flush";
    auto restarted = Manager();
    // One record, not two or three: handing an event over in vain neither removes nor duplicates
    // it.
    ASSERT_EQ(restarted.events().size(), 1u);
    processor_->available = {b_};
    // Both managers share one processor, so the calls of the first have to be cleared.
    processor_->calls.clear();
    restarted.SendEvent("three", {});
    EXPECT_THAT(processor_->calls, ElementsAre("event@Tests.BackEndB waiting", "event three"));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(AnalyticsManager::AnalyticsEventCache));
}

TEST_F(AnalyticsManagerTest, OtherTypedCallsForAMissingBackEndArePassedOnNotHeld) {
    up_ = true;
    auto manager = Manager();
    // A list of types becomes one call per type, so the empty lists below produce no call at all.
    // Properties go to the processor even though neither back end is available.
    manager.SetUserProperty(std::vector<ioc::Type>{a_, b_}, "prop", "v");
    manager.SetUserProperty(std::vector<ioc::Type>{}, "none", "v");
    manager.SendEvent(std::vector<ioc::Type>{}, "none", {});
    EXPECT_THAT(processor_->calls, ElementsAre("property@Tests.BackEndA prop v", "property@Tests.BackEndB prop v"));
    EXPECT_THAT(manager.userProperties(), IsEmpty());
}

TEST_F(AnalyticsManagerTest, ValidatingDropsRecordsOfOtherBackEndsOnly) {
    auto manager = Manager();
    manager.SendEvent(a_, "a", {});
    manager.SendEvent(b_, "b", {});
    manager.SendEvent("all", {});
    // A record without a type belongs to no single back end, so "all" stays along with "a", and
    // only "b" is dropped.
    manager.ValidateCacheForTypes({a_});
    // Fresh managers do the reading, which shows that the shortened list was written back to the
    // store.
    ASSERT_EQ(Manager().events().size(), 2u);
    EXPECT_EQ(Manager().events()[0].eventName, "a");
    EXPECT_EQ(Manager().events()[1].eventName, "all");
}

TEST_F(AnalyticsManagerTest, AnUnreadableOrForeignListStartsWithWhatCanBeRead) {
    CustomPlayerPrefs::SetString(AnalyticsManager::AnalyticsEventCache, "not json [");
    // A bad record costs only itself: the unregistered type name drops the first, while a null
    // type marks an untyped record, which is kept.
    CustomPlayerPrefs::SetString(AnalyticsManager::AnalyticsPropertyCache,
                                 R"([{"type":"No.Such.BackEnd","name":"lost","value":""},)"
                                 R"({"type":null,"name":"kept","value":"1"}])");
    auto manager = Manager();
    EXPECT_THAT(manager.events(), IsEmpty());
    ASSERT_EQ(manager.userProperties().size(), 1u);
    EXPECT_EQ(manager.userProperties()[0].name, "kept");
}

}  // namespace
}  // namespace modules::analytics
