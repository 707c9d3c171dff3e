/*
 * Keeps a hash set of subscriptions and starts the matching ones for each published event.
 * Descriptors double as tokens, and the set compares them through Equals and Hash, so a newly
 * built equal descriptor can remove an existing one. A scope forwards its changes to the
 * aggregator and records its own tokens, so that disposing it removes them together. Scopes hold
 * the aggregator by reference, so it must outlive them.
 */
#include "modules/framework/ioc/event_aggregator.h"

namespace modules::general::ioc {
namespace {

std::shared_ptr<ISubscriberDescriptor> AsDescriptor(const SubscriptionToken& token) {
    return std::dynamic_pointer_cast<ISubscriberDescriptor>(token);
}

}  // namespace

bool ComplexSubscriberDescriptor::HandlesEvent(const EventDelivery& delivery) const {
    return delivery.handles(*subscriber_);
}

engine::Task<> ComplexSubscriberDescriptor::PublishEventAsync(const EventDelivery& delivery) const {
    return delivery.offer(*subscriber_, delivery.event);
}

bool ComplexSubscriberDescriptor::Equals(const ISubscriberDescriptor& other) const {
    auto* same = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
    return same && same->subscriber_ == subscriber_;
}

// Built from the same pointer that Equals compares, so equal descriptors hash alike, as the set
// requires.
std::size_t ComplexSubscriberDescriptor::Hash() const { return std::hash<const void*>()(subscriber_.get()); }

std::size_t EventAggregator::subscribersCount() {
    std::lock_guard lock(lock_);
    return subscribers_.size();
}

SubscriptionToken EventAggregator::AddSubscriber(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    if (!descriptor) return nullptr;
    std::lock_guard lock(lock_);
    // If an equal subscription is present, the set keeps the old one, yet the new descriptor still
    // works as a token because removal goes by equality. Adding one object twice leaves one entry,
    // and the first removal ends it.
    subscribers_.insert(descriptor);
    return descriptor;
}

bool EventAggregator::RemoveSubscriber(const SubscriptionToken& token) {
    auto descriptor = AsDescriptor(token);
    if (!descriptor) return false;
    std::lock_guard lock(lock_);
    return subscribers_.erase(descriptor) > 0;
}

bool EventAggregator::RemoveAll(const std::vector<SubscriptionToken>& tokens) {
    std::lock_guard lock(lock_);
    bool removed = false;
    for (const auto& token : tokens) {
        if (auto descriptor = AsDescriptor(token)) removed |= subscribers_.erase(descriptor) > 0;
    }
    return removed;
}

engine::Task<> EventAggregator::Publish(const EventDelivery& delivery) {
    std::vector<engine::Task<>> tasks;
    {
        // Held while handlers start, so changes from other threads wait; the mutex is recursive so
        // that a handler can change subscriptions on this thread.
        std::lock_guard lock(lock_);
        // Copied first: a handler may subscribe or unsubscribe while the others are started.
        std::vector<std::shared_ptr<ISubscriberDescriptor>> matching;
        for (const auto& descriptor : subscribers_) {
            if (descriptor->HandlesEvent(delivery)) matching.push_back(descriptor);
        }
        // The copied pointers keep a descriptor alive if an earlier handler removes it, and it is
        // still offered this event.
        for (const auto& descriptor : matching) {
            auto task = descriptor->PublishEventAsync(delivery);
            if (task.valid()) tasks.push_back(std::move(task));
        }
    }
    if (tasks.empty()) return engine::Task<>::Completed();
    return engine::WhenAll(tasks);
}

std::unique_ptr<IEventAggregatorScope> EventAggregator::CreateScope() { return std::make_unique<Scope>(*this); }

std::size_t EventAggregator::Scope::subscribersCount() {
    std::lock_guard lock(lock_);
    return tokens_.size();
}

SubscriptionToken EventAggregator::Scope::AddSubscriber(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    std::lock_guard lock(lock_);
    auto token = eventAggregator_.AddSubscriber(std::move(descriptor));
    if (auto recorded = AsDescriptor(token)) tokens_.insert(recorded);
    return token;
}

bool EventAggregator::Scope::RemoveSubscriber(const SubscriptionToken& token) {
    const bool removed = eventAggregator_.RemoveSubscriber(token);
    if (auto descriptor = AsDescriptor(token)) {
        std::lock_guard lock(lock_);
        tokens_.erase(descriptor);
    }
    return removed;
}

void EventAggregator::Scope::Dispose() {
    std::lock_guard lock(lock_);
    if (tokens_.empty()) return;
    eventAggregator_.RemoveAll(std::vector<SubscriptionToken>(tokens_.begin(), tokens_.end()));
    // Lets a later call, such as the destructor's after an explicit one, return early.
    tokens_.clear();
}

EventAggregator& EventDispatcher::Aggregator() {
    // Never destroyed: modules may dispatch until the process ends.
    static auto* aggregator = new EventAggregator();
    return *aggregator;
}

}  // namespace modules::general::ioc
