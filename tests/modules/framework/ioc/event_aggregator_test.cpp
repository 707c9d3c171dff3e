/*
 * Checks how events travel from a publisher to subscribers, both through EventAggregator and
 * through the static EventDispatcher. A subscriber can be an object with several handlers, a
 * handler for one event type or a callback, and the form decides whether derived events reach it.
 * Adding returns a token that can later remove the subscription, and a scope removes its own
 * subscriptions when disposed. The publication's task gathers the handlers' tasks, while an
 * exception thrown directly by a handler leaves the publishing call itself.
 */
#include "modules/framework/ioc/event_aggregator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace modules::general::ioc {
namespace {

struct LapEvent : IEvent {
    int lap = 0;
};
// BaseEvent puts the base type within reach of templates, which cannot list the bases of a class
// by themselves.
struct FinalLapEvent : LapEvent {
    using BaseEvent = LapEvent;
};
struct PitStopEvent : IEvent {};
struct FlagEvent : IEvent {};

// Hears laps, and through its lap handler also final laps.
struct LapCounter : IEventSubscriber<LapEvent>, IEventSubscriber<PitStopEvent> {
    // The returned task is already complete, so this handler never holds a publication up.
    engine::Task<> OnHandleEventAsync(const LapEvent& event) override {
        laps.push_back(event.lap);
        return engine::Task<>::Completed();
    }
    engine::Task<> OnHandleEventAsync(const PitStopEvent&) override {
        ++pitStops;
        return engine::Task<>::Completed();
    }
    std::vector<int> laps;
    int pitStops = 0;
};

// Makes a new callback at each call, and two of them are unequal even when they share a counter.
// The callback keeps a reference to count, which must outlive the subscription.
EventCallback<LapEvent> Counting(int& count) {
    return EventCallback<LapEvent>([&count](const LapEvent&) {
        ++count;
        return engine::Task<>::Completed();
    });
}

TEST(EventAggregator, DerivedEventsReachOnlyObjectsWhoseHandlerTakesTheBase) {
    EventAggregator aggregator;
    auto counter = std::make_shared<LapCounter>();
    int delegateCalls = 0;
    // The pointer type chooses the kind of subscription: as ISubscriberObject the counter is
    // offered events for all its handlers, as IEventSubscriber<LapEvent> just for that one event
    // type.
    aggregator.AddSubscriber(std::shared_ptr<ISubscriberObject>(counter));
    aggregator.AddSubscriber(std::shared_ptr<IEventSubscriber<LapEvent>>(std::make_shared<LapCounter>()));
    aggregator.AddSubscriber(Counting(delegateCalls));

    FinalLapEvent last;
    last.lap = 5;
    // Published as a FinalLapEvent. The object hears it through its LapEvent handler, but the
    // callback for LapEvent is left out because the type is not exactly its own.
    EXPECT_TRUE(aggregator.PublishEventAsync(&last).succeeded());
    EXPECT_EQ(counter->laps, std::vector<int>{5});
    EXPECT_EQ(delegateCalls, 0);

    LapEvent lap;
    lap.lap = 2;
    aggregator.PublishEventAsync(&lap);
    PitStopEvent stop;
    aggregator.PublishEventAsync(&stop);
    EXPECT_EQ(counter->laps, (std::vector<int>{5, 2}));
    EXPECT_EQ(counter->pitStops, 1);
    // A plain LapEvent matches the callback's type exactly, so this is its first call.
    EXPECT_EQ(delegateCalls, 1);
}

TEST(EventAggregator, DescriptorsTellWhichEventsTheyHandleAndTakeThemDirectly) {
    auto counter = std::make_shared<LapCounter>();
    // Two descriptors over one counter: the simple one answers for exactly LapEvent, the complex
    // one also for events whose base has a handler.
    const SimpleSubscriberDescriptor<LapEvent> simple(counter);
    const ComplexSubscriberDescriptor complex(counter);
    EXPECT_TRUE(simple.HandlesEvent<LapEvent>());
    EXPECT_FALSE(simple.HandlesEvent<FinalLapEvent>());
    EXPECT_TRUE(complex.HandlesEvent<FinalLapEvent>());
    EXPECT_FALSE(complex.HandlesEvent<FlagEvent>());

    LapEvent lap;
    lap.lap = 3;
    // The events go through the descriptor interfaces and straight to the counter, with no
    // aggregator in between.
    const ISingleEventSubscriberDescriptor<LapEvent>& single = simple;
    single.PublishEventAsync(lap);
    FinalLapEvent last;
    last.lap = 4;
    const IMultiEventsSubscriberDescriptor& multi = complex;
    multi.PublishEventAsync(last);
    multi.PublishEventAsync(PitStopEvent{});
    EXPECT_EQ(counter->laps, (std::vector<int>{3, 4}));
    EXPECT_EQ(counter->pitStops, 1);
}

TEST(EventAggregator, EqualSubscriptionsAreKeptOnce) {
    EventAggregator aggregator;
    auto counter = std::make_shared<LapCounter>();
    const std::shared_ptr<IEventSubscriber<LapEvent>> asLaps = counter;
    const auto first = aggregator.AddSubscriber(asLaps);
    // The same object under the same interface is no second subscription, so the count stays at 1.
    const auto second = aggregator.AddSubscriber(asLaps);
    EXPECT_EQ(aggregator.subscribersCount(), 1u);
    // The second token stands for the same subscription as the first. Once it has removed it, the
    // first token finds nothing left.
    EXPECT_TRUE(aggregator.RemoveSubscriber(second));
    EXPECT_FALSE(aggregator.RemoveSubscriber(first));

    int calls = 0;
    const auto callback = Counting(calls);
    aggregator.AddSubscriber(callback);
    EXPECT_FALSE(aggregator.RemoveSubscriber(Counting(calls)));  // another function, though it does the same
    EXPECT_TRUE(aggregator.RemoveSubscriber(callback));
    // The counter was only ever added as a lap subscriber, and that one is gone, so there is
    // nothing to remove under this interface.
    EXPECT_FALSE(aggregator.RemoveSubscriber(std::shared_ptr<ISubscriberObject>(counter)));
    // A null subscriber is not stored and yields a null token; removing with an empty token just
    // returns false.
    EXPECT_EQ(aggregator.AddSubscriber(std::shared_ptr<ISubscriberObject>()), nullptr);
    EXPECT_FALSE(aggregator.RemoveSubscriber(SubscriptionToken()));
    EXPECT_EQ(aggregator.subscribersCount(), 0u);
}

TEST(EventAggregator, DisposingAScopeRemovesItsSubscriptions) {
    EventAggregator aggregator;
    int calls = 0;
    // Added outside the scope, so it must survive the scope's disposal.
    aggregator.AddSubscriber(Counting(calls));
    auto scope = aggregator.CreateScope();
    scope->AddSubscriber(Counting(calls));
    scope->AddSubscriber(Counting(calls));
    const auto removable = Counting(calls);
    scope->AddSubscriber(removable);
    scope->AddSubscriber(std::shared_ptr<ISubscriberObject>(std::make_shared<LapCounter>()));
    EXPECT_TRUE(scope->RemoveSubscriber(removable));
    // Four were added through the scope and one removed, leaving 3. The aggregator counts those
    // and its own one, which makes 4.
    EXPECT_EQ(scope->subscribersCount(), 3u);
    EXPECT_EQ(aggregator.subscribersCount(), 4u);
    scope->Dispose();
    // Disposing again changes nothing: the aggregator still keeps its own subscription.
    scope->Dispose();
    EXPECT_EQ(scope->subscribersCount(), 0u);
    EXPECT_EQ(aggregator.subscribersCount(), 1u);
}

TEST(EventAggregator, PublicationWaitsForEveryHandler) {
    EventAggregator aggregator;
    // Lets the test decide when the first handler's task ends.
    engine::TaskSource<> slow;
    aggregator.AddSubscriber(EventCallback<LapEvent>([&](const LapEvent&) { return slow.task(); }));
    // A handler may also return a default-made Task, which the publication has to cope with.
    aggregator.AddSubscriber(EventCallback<LapEvent>([](const LapEvent&) { return engine::Task<>(); }));
    LapEvent lap;
    const auto published = aggregator.PublishEventAsync(&lap);
    EXPECT_FALSE(published.done());
    // The slow handler ends in an error, which shows up as the failure of the publication's own
    // task.
    slow.SetError(std::make_exception_ptr(std::runtime_error("puncture")));
    EXPECT_TRUE(published.failed());

    // A null event counts as published. The type must be spelled out, as nullptr gives nothing to
    // deduce it from.
    EXPECT_TRUE(aggregator.PublishEventAsync<LapEvent>(nullptr).succeeded());
    PitStopEvent unheard;
    EXPECT_TRUE(aggregator.PublishEventAsync(&unheard).succeeded());
}

TEST(EventAggregator, HandlerThatThrowsEndsThePublicationAndMayChangeSubscriptions) {
    EventAggregator aggregator;
    int calls = 0;
    const auto counting = Counting(calls);
    // The return type has to be written, since a body that only throws would be deduced as void.
    // The handler also removes another subscription while the publication is still under way,
    // which must be allowed.
    aggregator.AddSubscriber(EventCallback<LapEvent>([&](const LapEvent&) -> engine::Task<> {
        aggregator.RemoveSubscriber(counting);
        throw std::runtime_error("engine fire");
    }));
    aggregator.AddSubscriber(counting);
    LapEvent lap;
    // Whichever handler starts first, the throwing one leaves the other unheard from then on.
    EXPECT_THROW(aggregator.PublishEventAsync(&lap), std::runtime_error);
    // The counting callback was removed before the throw, so the throwing one is what remains.
    EXPECT_EQ(aggregator.subscribersCount(), 1u);
    EXPECT_LE(calls, 1);
    aggregator.AddSubscriber(counting);  // subscribing again after the failure works: the lock was released
    EXPECT_EQ(aggregator.subscribersCount(), 2u);
}

TEST(EventDispatcher, DispatchesToSubscribersUntilUnsubscribed) {
    std::vector<int> heard;
    // The dispatcher is static and outlives the test, while the callback refers to the local list,
    // so it must be unsubscribed before the test ends.
    const auto token = EventDispatcher::Subscribe<LapEvent>([&](const LapEvent& event) { heard.push_back(event.lap); });
    LapEvent lap;
    lap.lap = 3;
    EventDispatcher::Dispatch(&lap);
    EventDispatcher::Dispatch<LapEvent>(nullptr);
    EventDispatcher::Unsubscribe(token);
    // A token that has already been used is harmless here.
    EventDispatcher::Unsubscribe(token);
    EventDispatcher::Dispatch(&lap);
    EXPECT_EQ(heard, std::vector<int>{3});
}

}  // namespace
}  // namespace modules::general::ioc
