#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/tasks.h"

namespace modules::general::ioc {

// The mark of an event class that the framework publishes. A derived event may name the event it extends with
// `using BaseEvent = Parent;`, so that a subscriber object handling the parent also hears it.
class IEvent {
public:
    virtual ~IEvent() = default;
};

// What a subscription returns; giving it back removes the subscription.
class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};
using SubscriptionToken = std::shared_ptr<ISubscriptionToken>;

// The common root of every subscriber interface, so that one object may handle several event types.
class ISubscriberObject {
public:
    virtual ~ISubscriberObject() = default;
};

// Handles events of type T. The handler runs on the publisher's thread up to its first wait; what it needs of the
// event afterwards it copies first.
template <class T>
class IEventSubscriber : public virtual ISubscriberObject {
public:
    virtual engine::Task<> OnHandleEventAsync(const T& event) = 0;
};

// A handler function that can be removed again by giving the same callback (copies are the same callback).
template <class T>
class EventCallback {
public:
    EventCallback() = default;
    EventCallback(std::function<engine::Task<>(const T&)> call)
        : call_(call ? std::make_shared<const std::function<engine::Task<>(const T&)>>(std::move(call)) : nullptr) {}

    engine::Task<> operator()(const T& event) const { return (*call_)(event); }
    explicit operator bool() const noexcept { return call_ != nullptr; }
    const void* identity() const noexcept { return call_.get(); }

private:
    std::shared_ptr<const std::function<engine::Task<>(const T&)>> call_;
};

// One event on its way to the subscribers: its exact type and how to offer it to a subscriber object.
struct EventDelivery {
    std::type_index type;
    const void* event;
    // Whether an object handles this event type or one of its base events, and starting the nearest such handler.
    bool (*handles)(ISubscriberObject& subscriber);
    engine::Task<> (*offer)(ISubscriberObject& subscriber, const void* event);
};

namespace detail {

template <class T>
bool Handles(ISubscriberObject& subscriber) {
    if (dynamic_cast<IEventSubscriber<T>*>(&subscriber)) return true;
    if constexpr (requires { typename T::BaseEvent; }) {
        static_assert(std::is_base_of_v<typename T::BaseEvent, T>);
        return Handles<typename T::BaseEvent>(subscriber);
    } else {
        return false;
    }
}

template <class T>
engine::Task<> Offer(ISubscriberObject& subscriber, const void* event) {
    if (auto* handler = dynamic_cast<IEventSubscriber<T>*>(&subscriber)) {
        return handler->OnHandleEventAsync(*static_cast<const T*>(event));
    }
    if constexpr (requires { typename T::BaseEvent; }) {
        using Base = typename T::BaseEvent;
        return Offer<Base>(subscriber, static_cast<const Base*>(static_cast<const T*>(event)));
    } else {
        return {};
    }
}

}  // namespace detail

template <class T>
EventDelivery DeliveryOf(const T* event) {
    return EventDelivery{typeid(T), event, &detail::Handles<T>, &detail::Offer<T>};
}

// A subscription as the aggregator keeps it; it is also the token handed back.
class ISubscriberDescriptor : public ISubscriptionToken {
public:
    virtual bool HandlesEvent(const EventDelivery& delivery) const = 0;
    virtual engine::Task<> PublishEventAsync(const EventDelivery& delivery) const = 0;
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual std::size_t Hash() const = 0;

    // Whether a publication of T reaches this subscription.
    template <class T>
    bool HandlesEvent() const {
        return HandlesEvent(DeliveryOf<T>(nullptr));
    }
};

// A subscription to one event type, which can be handed such an event directly.
template <class T>
class ISingleEventSubscriberDescriptor : public ISubscriberDescriptor {
public:
    using ISubscriberDescriptor::PublishEventAsync;
    virtual engine::Task<> PublishEventAsync(const T& event) const = 0;
};

// A subscription of an object that may handle several event types.
class IMultiEventsSubscriberDescriptor : public ISubscriberDescriptor {
public:
    using ISubscriberDescriptor::PublishEventAsync;
    // Starts the object's handler for T (or for T's nearest base event that it handles).
    template <class T>
    engine::Task<> PublishEventAsync(const T& event) const {
        return PublishEventAsync(DeliveryOf<T>(&event));
    }
};

namespace detail {

struct DescriptorHash {
    std::size_t operator()(const std::shared_ptr<ISubscriberDescriptor>& d) const { return d->Hash(); }
};
struct DescriptorEqual {
    bool operator()(const std::shared_ptr<ISubscriberDescriptor>& a,
                    const std::shared_ptr<ISubscriberDescriptor>& b) const {
        return a->Equals(*b);
    }
};
using DescriptorSet = std::unordered_set<std::shared_ptr<ISubscriberDescriptor>, DescriptorHash, DescriptorEqual>;

}  // namespace detail

// A subscriber object of one event type: handles exactly that type.
template <class TEvent>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using ISubscriberDescriptor::HandlesEvent;
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<TEvent>> subscriber)
        : subscriber_(std::move(subscriber)) {}
    bool HandlesEvent(const EventDelivery& delivery) const override { return delivery.type == typeid(TEvent); }
    engine::Task<> PublishEventAsync(const EventDelivery& delivery) const override {
        return PublishEventAsync(*static_cast<const TEvent*>(delivery.event));
    }
    engine::Task<> PublishEventAsync(const TEvent& event) const override {
        return subscriber_->OnHandleEventAsync(event);
    }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return same && same->subscriber_ == subscriber_;
    }
    std::size_t Hash() const override {
        return (17 * 31 + std::hash<const void*>()(subscriber_.get())) * 31 +
               std::type_index(typeid(TEvent)).hash_code();
    }

private:
    std::shared_ptr<IEventSubscriber<TEvent>> subscriber_;
};

// A handler function of one event type.
template <class TEvent>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using ISubscriberDescriptor::HandlesEvent;
    explicit DelegateSubscriberDescriptor(EventCallback<TEvent> subscriber) : subscriber_(std::move(subscriber)) {}
    bool HandlesEvent(const EventDelivery& delivery) const override { return delivery.type == typeid(TEvent); }
    engine::Task<> PublishEventAsync(const EventDelivery& delivery) const override {
        return PublishEventAsync(*static_cast<const TEvent*>(delivery.event));
    }
    engine::Task<> PublishEventAsync(const TEvent& event) const override { return subscriber_(event); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return same && same->subscriber_.identity() == subscriber_.identity();
    }
    std::size_t Hash() const override { return std::hash<const void*>()(subscriber_.identity()); }

private:
    EventCallback<TEvent> subscriber_;
};

// Any object: it hears every event type it has a handler for, a base event's handler included.
class ComplexSubscriberDescriptor final : public IMultiEventsSubscriberDescriptor {
public:
    using IMultiEventsSubscriberDescriptor::PublishEventAsync;
    using ISubscriberDescriptor::HandlesEvent;
    explicit ComplexSubscriberDescriptor(std::shared_ptr<ISubscriberObject> subscriber)
        : subscriber_(std::move(subscriber)) {}
    bool HandlesEvent(const EventDelivery& delivery) const override;
    engine::Task<> PublishEventAsync(const EventDelivery& delivery) const override;
    bool Equals(const ISubscriberDescriptor& other) const override;
    std::size_t Hash() const override;

private:
    std::shared_ptr<ISubscriberObject> subscriber_;
};

// The subscribe and unsubscribe operations shared by the aggregator and its scopes.
class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;
    virtual std::size_t subscribersCount() = 0;
    // Null subscribers give a null token and change nothing; an equal subscription already present stays.
    virtual SubscriptionToken AddSubscriber(std::shared_ptr<ISubscriberDescriptor> descriptor) = 0;
    virtual bool RemoveSubscriber(const SubscriptionToken& token) = 0;

    template <class T>
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber) return nullptr;
        return AddSubscriber(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class T>
    SubscriptionToken AddSubscriber(EventCallback<T> subscriber) {
        if (!subscriber) return nullptr;
        return AddSubscriber(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    SubscriptionToken AddSubscriber(std::shared_ptr<ISubscriberObject> subscriber) {
        if (!subscriber) return nullptr;
        return AddSubscriber(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber)));
    }

    // Removing by the subscriber itself works without its token.
    template <class T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber) return false;
        return RemoveSubscriber(
            SubscriptionToken(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber))));
    }
    template <class T>
    bool RemoveSubscriber(EventCallback<T> subscriber) {
        if (!subscriber) return false;
        return RemoveSubscriber(
            SubscriptionToken(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber))));
    }
    bool RemoveSubscriber(std::shared_ptr<ISubscriberObject> subscriber) {
        if (!subscriber) return false;
        return RemoveSubscriber(
            SubscriptionToken(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber))));
    }
};

// A set of subscriptions of one owner, all removed when it is disposed (or destroyed).
class IEventAggregatorScope : public ISubscribersCollection {
public:
    virtual void Dispose() = 0;
};

// A publish and subscribe hub for typed events. Publishing starts every matching subscriber on the publisher's thread
// and returns a task that finishes when all of them have.
class IEventAggregator : public ISubscribersCollection {
public:
    // A null event gives a finished task. A handler that throws before its first wait ends the publication there
    // and the error reaches the publisher; one that fails later fails the returned task.
    template <class T>
    requires std::is_base_of_v<IEvent, T> engine::Task<> PublishEventAsync(const T* event) {
        if (!event) return engine::Task<>::Completed();
        return Publish(DeliveryOf(event));
    }
    virtual std::unique_ptr<IEventAggregatorScope> CreateScope() = 0;

protected:
    virtual engine::Task<> Publish(const EventDelivery& delivery) = 0;
};

// The framework's event hub. Any thread may subscribe, unsubscribe and publish; a subscriber may change the
// subscriptions from inside its handler.
class EventAggregator final : public IEventAggregator {
public:
    class Scope;

    std::size_t subscribersCount() override;
    SubscriptionToken AddSubscriber(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::AddSubscriber;
    using ISubscribersCollection::RemoveSubscriber;
    std::unique_ptr<IEventAggregatorScope> CreateScope() override;

protected:
    engine::Task<> Publish(const EventDelivery& delivery) override;

private:
    friend class Scope;
    bool RemoveAll(const std::vector<SubscriptionToken>& tokens);

    std::recursive_mutex lock_;
    detail::DescriptorSet subscribers_;
};

class EventAggregator::Scope final : public IEventAggregatorScope {
public:
    explicit Scope(EventAggregator& aggregator) : eventAggregator_(aggregator) {}
    ~Scope() override { Dispose(); }

    std::size_t subscribersCount() override;
    SubscriptionToken AddSubscriber(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::AddSubscriber;
    using ISubscribersCollection::RemoveSubscriber;
    void Dispose() override;

private:
    EventAggregator& eventAggregator_;
    std::recursive_mutex lock_;
    detail::DescriptorSet tokens_;
};

// The process-wide aggregator behind a few static calls, for modules that publish without knowing who listens.
class EventDispatcher {
public:
    template <class T>
    static SubscriptionToken Subscribe(std::function<void(const T&)> callback) {
        return Aggregator().AddSubscriber(EventCallback<T>([callback = std::move(callback)](const T& event) {
            callback(event);
            return engine::Task<>::Completed();
        }));
    }
    // Publishes and does not wait for the subscribers; a null event does nothing.
    template <class T>
    static void Dispatch(const T* event) {
        Aggregator().PublishEventAsync(event);
    }
    static void Unsubscribe(const SubscriptionToken& token) { Aggregator().RemoveSubscriber(token); }

    static EventAggregator& Aggregator();
};

}  // namespace modules::general::ioc
