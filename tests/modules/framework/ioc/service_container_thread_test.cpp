/*
 * Drives the container and the event aggregator from several threads at once, then checks totals
 * that a doubled build or a lost call would change. Results go to atomics or to a slot owned by
 * one thread, and are read only after all threads have been joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/event_aggregator.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"

namespace modules::general::ioc {
namespace {

// Never reset, so the expected value of 1 holds only while a single test run builds Engine.
std::atomic<int> constructed{0};

struct Engine {
    Engine() { ++constructed; }
    static void Describe(engine::TypeBuilder<Engine>& type) { type.Name("Tests.Engine").Constructor<>(); }
};
struct Car {
    explicit Car(std::shared_ptr<Engine> engine) : engine(std::move(engine)) {}
    std::shared_ptr<Engine> engine;
    static void Describe(engine::TypeBuilder<Car>& type) {
        type.Name("Tests.Car").Constructor<std::shared_ptr<Engine>>();
    }
};

TEST(ServiceContainerThreads, ThreadsAskingAtOnceShareOneSingleton) {
    engine::Types().Add<Engine>();
    engine::Types().Add<Car>();
    ServiceContainer container;
    AddSingletonService<Engine, Engine>(container);
    AddTransientService<Car, Car>(container);
    std::vector<std::shared_ptr<Car>> cars(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing it; the other locals
        // are safe to reference since the threads are joined before they end.
        threads.emplace_back([&, i] {
            auto scope = container.CreateScope();
            for (int round = 0; round < 200; ++round) cars[i] = GetRequiredService<Car>(*scope);
        });
    }
    for (auto& thread : threads) thread.join();
    // 8 threads times 200 rounds resolve 1600 transient cars, all served by one Engine.
    EXPECT_EQ(constructed.load(), 1);
    for (const auto& car : cars) EXPECT_EQ(car->engine, cars.front()->engine);
}

}  // namespace
}  // namespace modules::general::ioc

namespace modules::general::ioc {
namespace {

struct TickEvent : IEvent {};

TEST(EventAggregatorThreads, PublishingWhileOthersSubscribe) {
    EventAggregator aggregator;
    std::atomic<int> heard{0};
    const EventCallback<TickEvent> steady([&](const TickEvent&) {
        ++heard;
        return engine::Task<>::Completed();
    });
    aggregator.AddSubscriber(steady);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            TickEvent tick;
            for (int round = 0; round < 500; ++round) aggregator.PublishEventAsync(&tick);
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < 500; ++round) {
            // The scope ends with each round and takes its subscriber along, so only steady
            // remains to be counted.
            auto scope = aggregator.CreateScope();
            scope->AddSubscriber(
                EventCallback<TickEvent>([](const TickEvent&) { return engine::Task<>::Completed(); }));
        }
    });
    for (auto& thread : threads) thread.join();
    // 4 publishers times 500 rounds; steady was added before they started and hears every one.
    EXPECT_EQ(heard.load(), 2000);
    EXPECT_EQ(aggregator.subscribersCount(), 1u);
}

}  // namespace
}  // namespace modules::general::ioc
