/*
 * Checks a tree of values addressed by dotted paths, and the service that can write those values
 * through to stored preferences. DataState keeps the values and the listeners for each path.
 * DataStateService adds the store: a read looks in its tree first, then in the store, and then
 * takes the caller's default, while a write reaches the store when its last argument is true. The
 * closing tests cover the shared service instance and the order attributes used at start-up.
 */
#include "modules/framework/runtime/data_state_service.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/statistics_manager.h"

namespace modules::general {
namespace {

struct Seen {
    int oldValue;
    int newValue;
    // Equality lets whole vectors of notifications be compared at once, including their order and
    // number.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The callback keeps a reference to the vector, so the vector must still exist whenever a
// notification runs. std::any_cast throws on anything but an int, so even the first notification
// for a path has to pass an int as its old value, namely 0.
DataState::Callback Record(std::vector<Seen>& seen) {
    return [&seen](const std::any& oldValue, const std::any& newValue) {
        seen.push_back({std::any_cast<int>(oldValue), std::any_cast<int>(newValue)});
    };
}

TEST(DataState, KeepsValuesAndChildrenOfOneNameApart) {
    DataState state;
    state.Set("a.b", 1);
    EXPECT_EQ(state.Get<int>("a.b"), 1);
    int a = -1;
    // Setting a.b creates a as a mere step on the way, and such a node has no value to read.
    EXPECT_FALSE(state.TryGet("a", a));
    state.Set("a", 5);
    EXPECT_EQ(state.Get<int>("a"), 5);
    EXPECT_EQ(state.Get<int>("a.b"), 1);
    // The empty part between two dots is a step of its own, so x..y and x.y are different places.
    state.Set("x..y", std::string("empty middle"));
    EXPECT_EQ(state.Get<std::string>("x..y"), "empty middle");
    // The first value fixes the type of a path. An int is not converted for a float reader, and a
    // float cannot replace it.
    EXPECT_THROW(state.Get<float>("a"), CastError);
    EXPECT_THROW(state.Set("a", 1.5f), CastError);

    // a holds a value, so removing it takes everything below it as well. x, further down, never
    // got a value of its own, so Remove leaves it and x.y alone.
    state.Remove("a");
    EXPECT_FALSE(state.TryGet("a", a));
    EXPECT_FALSE(state.TryGet("a.b", a));

    state.Set("x.y", 2);
    state.Remove("x");
    EXPECT_EQ(state.Get<int>("x.y"), 2);
}

TEST(DataState, CallsTheListenersOfThePathOnEverySet) {
    DataState state;
    std::vector<Seen> first, second, parent;
    state.AddListener("p", Record(first));
    state.AddListener("p", Record(second));
    state.AddListener("q", Record(parent));
    state.Set("p", 3);
    // Setting an equal value still notifies, which gives the entry {3, 3}.
    state.Set("p", 3);
    EXPECT_EQ(first, (std::vector<Seen>{{0, 3}, {3, 3}}));
    EXPECT_EQ(second, first);
    // A change below q is not reported to listeners on q itself.
    state.Set("q.p", 1);
    EXPECT_TRUE(parent.empty());

    // Without a callback to name, one listener goes, and it is the one added first: first stays at
    // two entries while second still receives {3, 4}.
    state.RemoveListener("p");
    state.Set("p", 4);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.back(), (Seen{3, 4}));

    // A listener that adds and removes listeners leaves the running notification alone.
    int added = 0;
    // The callback removes itself and goes on using its captures, so the running notification must
    // hold its own copy of the listeners. The new listener misses the first Set and counts the
    // second, where the outer one is already gone.
    state.AddListener("r", [&](const std::any&, const std::any&) {
        state.RemoveListener("r");
        state.AddListener("r", [&](const std::any&, const std::any&) { ++added; });
    });
    state.Set("r", 1);
    EXPECT_EQ(added, 0);
    state.Set("r", 2);
    EXPECT_EQ(added, 1);
}

TEST(DataState, StopsAWholeGroupOfListeners) {
    DataState state;
    std::vector<Seen> grouped, plain;
    // Listen chooses the group for the AddListener calls that follow, and Stop removes the
    // listeners of that group, whatever their path.
    state.Listen("g");
    state.AddListener("p", Record(grouped));
    state.Listen("default");
    state.AddListener("p", Record(plain));
    state.Stop("g");
    ASSERT_EQ(state.GetListeners("p").size(), 1u);
    EXPECT_EQ(state.GetListeners("p")[0].GroupName, "default");
    state.Set("p", 1);
    EXPECT_TRUE(grouped.empty());
    EXPECT_EQ(plain.size(), 1u);
}

struct Purchase {
    std::string placement;
    int attempts = 0;
    static void Describe(engine::TypeBuilder<Purchase>& type) {
        type.Name("Purchase").Field("placement", &Purchase::placement).Field("attempts", &Purchase::attempts);
    }
};

class DataStateServiceTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Types().Add<Purchase>();
        RegisterRuntimeTypes(engine::Types());
        // The store is attached before a test creates a service, because the service reads and
        // writes through CustomPlayerPrefs.
        CustomPlayerPrefs::UseStore(&store_);
    }
    void TearDown() override { CustomPlayerPrefs::UseStore(nullptr); }

    engine::storage::SettingsStore store_;
};

TEST_F(DataStateServiceTest, ADefaultReadGoesIntoTheTreeAndNotTheStore) {
    DataStateService service;
    std::vector<Seen> seen;
    service.AddListener("coins", Record(seen));
    // Reading a missing path puts the default into the tree and notifies listeners as a Set would,
    // from 0 to 10. The later default 99 therefore has no effect.
    EXPECT_EQ(service.Get("coins", 10), 10);
    EXPECT_EQ(seen, (std::vector<Seen>{{0, 10}}));
    EXPECT_FALSE(store_.HasKey("coins"));
    EXPECT_EQ(service.Get("coins", 99), 10);
}

TEST_F(DataStateServiceTest, WrittenThroughValuesComeBackAfterARestart) {
    {
        // The block destroys the service and its tree, so what the next service finds must have
        // come from store_, which belongs to the fixture.
        DataStateService service;
        service.Set("coins", 7, true);
        service.Set("analytics.ratio", 0.5f, true);
        service.Set("switch", true, true);
        service.Set("name", std::string("Ada"), true);
        service.Set("since", DateTime(2025, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), true);
        service.Set("unprocessedPurchasePlacement", Purchase{"shop_gems", 2}, true);
        service.Set("memory_only", 3, false);
    }
    EXPECT_EQ(store_.GetInt("coins"), 7);
    EXPECT_EQ(store_.GetInt("switch"), 1);
    EXPECT_FALSE(store_.HasKey("memory_only"));

    DataStateService restarted;
    EXPECT_EQ(restarted.Get("coins", 0), 7);
    EXPECT_EQ(restarted.Get("analytics.ratio", 0.0f), 0.5f);
    EXPECT_TRUE(restarted.Get("switch", false));
    EXPECT_EQ(restarted.Get("name", std::string()), "Ada");
    EXPECT_EQ(restarted.Get("since", DateTime()), DateTime(2025, 1, 2, 3, 4, 5));
    const auto purchase = restarted.Get("unprocessedPurchasePlacement", Purchase{});
    EXPECT_EQ(purchase.placement, "shop_gems");
    EXPECT_EQ(purchase.attempts, 2);
    // This value was set without writing through, so it is lost with the first service and the
    // default comes back.
    EXPECT_EQ(restarted.Get("memory_only", 0), 0);

    // A new service is needed to see this change, because restarted has already copied switch into
    // its tree. The stored 2 is not 1 and reads as false, despite the default true.
    store_.SetInt("switch", 2);
    DataStateService again;
    EXPECT_FALSE(again.Get("switch", true));
    // again has not read since yet, so the altered text still reaches it and throws.
    store_.SetString("since", "tomorrow");
    EXPECT_THROW(again.Get("since", DateTime()), ArgumentError);
    // Broken object text raises ArgumentError here, while reading such text through
    // CustomPlayerPrefs directly raises JsonError.
    store_.SetString("unprocessedPurchasePlacement", "{broken");
    EXPECT_THROW(again.Get("unprocessedPurchasePlacement", Purchase{}), ArgumentError);

    again.Set("coins", 1, true);
    // Remove clears the tree and the store together. If the stored entry stayed, the next read
    // would bring the value back.
    again.Remove("coins");
    EXPECT_FALSE(store_.HasKey("coins"));
    int coins = -1;
    EXPECT_FALSE(again.TryGet("coins", coins));
    // Paths that were never set are accepted without an exception.
    again.Remove("never");
    again.RemoveListener("never");
}

TEST_F(DataStateServiceTest, TheProcessInstanceIsRegisteredOnce) {
    const auto first = DataStateService::Instance();
    ASSERT_NE(first, nullptr);
    // Asking for the instance also registers it under its interface, so both ways lead to the same
    // object.
    EXPECT_EQ(Services::GetService<IDataStateService>(), first);
    EXPECT_EQ(DataStateService::Instance(), first);
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

TEST(RuntimeServices, TakeTheirPlacesInTheStartUpQueue) {
    RegisterRuntimeTypes(engine::Types());
    using initialization_queue::InitQueueServiceAttribute;
    // A type without the attribute would give 0, so the nonzero numbers below also show that the
    // attribute is present.
    const auto order = [](const engine::TypeInfo& type) {
        const auto* attribute = type.FindAttribute<InitQueueServiceAttribute>();
        return attribute ? attribute->order() : 0;
    };
    EXPECT_EQ(order(engine::TypeOf<DataStateService>()), -667);
    EXPECT_EQ(order(engine::TypeOf<Scheduler>()), -250);
    EXPECT_EQ(order(engine::TypeOf<StatisticsManager>()), -10);
    // The implementation is bound to its interface, so users can ask for IDataStateService without
    // naming the class.
    EXPECT_EQ(engine::TypeOf<DataStateService>().FindAttribute<InitQueueServiceAttribute>()->bindTo(),
              &engine::TypeOf<IDataStateService>());

    // Started by the queue before anything registered one, the service becomes the process-wide one.
    ioc::ServiceContainer container;
    auto service = std::make_shared<DataStateService>();
    bool completed = false;
    service->InitializeService(
        container, [&] { completed = true; }, nullptr);
    EXPECT_TRUE(completed);
    // Holds as long as nothing asked for the instance earlier in this process, since the first
    // service registered is the one that stays.
    EXPECT_EQ(DataStateService::Instance(), service);
}

}  // namespace
}  // namespace modules::general
