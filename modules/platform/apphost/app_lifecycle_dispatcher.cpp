#include "modules/platform/apphost/app_lifecycle_dispatcher.h"

#include <algorithm>

namespace modules::vessa {

AppLifecycleHandlerEntry IAppLifecycleDispatcher::Add(AppLifecycleHandler handler, AppHostLayer layer,
                                                      std::int32_t order) {
    auto descriptor = std::make_shared<const AppLifecycleHandlerDescriptor>(
        AppLifecycleHandlerDescriptor{.handler = std::move(handler), .layer = layer, .order = order});
    Add(descriptor);
    return descriptor;
}

void AppLifecycleDispatcher::Add(AppLifecycleHandlerEntry descriptor) {
    if (!descriptor) return;
    if (isInProgress_) {
        if (!descriptorsToAdd_) descriptorsToAdd_.emplace();
        descriptorsToAdd_->push_back(std::move(descriptor));
        return;
    }
    AddNow(std::move(descriptor));
}

void AppLifecycleDispatcher::AddNow(AppLifecycleHandlerEntry descriptor) {
    if (Contains(descriptor->handler)) return;
    descriptors_.push_back(std::move(descriptor));
    isSorted_ = false;
}

void AppLifecycleDispatcher::Remove(const AppLifecycleHandlerEntry& descriptor) {
    if (!descriptor) return;
    if (isInProgress_) {
        if (!descriptorsToRemove_) descriptorsToRemove_.emplace();
        descriptorsToRemove_->push_back(descriptor);
        return;
    }
    RemoveNow(descriptor);
}

void AppLifecycleDispatcher::RemoveNow(const AppLifecycleHandlerEntry& descriptor) {
    if (std::erase(descriptors_, descriptor) != 0) isSorted_ = false;
}

void AppLifecycleDispatcher::Remove(const AppLifecycleHandler& handler) {
    if (auto descriptor = TryGetDescriptor(handler)) Remove(descriptor);
}

bool AppLifecycleDispatcher::Contains(const AppLifecycleHandlerEntry& descriptor) const {
    return std::ranges::find(descriptors_, descriptor) != descriptors_.end();
}

bool AppLifecycleDispatcher::Contains(const AppLifecycleHandler& handler) const {
    return TryGetDescriptor(handler) != nullptr;
}

AppLifecycleHandlerEntry AppLifecycleDispatcher::TryGetDescriptor(const AppLifecycleHandler& handler) const {
    const auto found =
        std::ranges::find_if(descriptors_, [&](const auto& descriptor) { return descriptor->handler == handler; });
    return found == descriptors_.end() ? nullptr : *found;
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) { Walk(Direction::Forward, action, nullptr); }

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) { Walk(Direction::Backward, action, nullptr); }

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& errors) {
    Walk(Direction::BackwardSafely, action, &errors);
}

void AppLifecycleDispatcher::Walk(Direction direction, const Action& action, std::vector<std::exception_ptr>* errors) {
    if (!action) return;
    isInProgress_ = true;
    if (!isSorted_) {
        std::ranges::stable_sort(descriptors_, [](const auto& a, const auto& b) {
            if (a->layer != b->layer) return a->layer > b->layer;
            return a->order < b->order;
        });
        isSorted_ = true;
    }
    if (direction == Direction::Forward) {
        for (const auto& descriptor : descriptors_) action(*descriptor->handler);
    } else {
        for (auto descriptor = descriptors_.rbegin(); descriptor != descriptors_.rend(); ++descriptor) {
            if (!errors) {
                action(*(*descriptor)->handler);
                continue;
            }
            try {
                action(*(*descriptor)->handler);
            } catch (...) {
                errors->push_back(std::current_exception());
            }
        }
    }
    if (auto removals = std::exchange(descriptorsToRemove_, std::nullopt)) {
        for (const auto& descriptor : *removals) RemoveNow(descriptor);
    }
    if (auto additions = std::exchange(descriptorsToAdd_, std::nullopt)) {
        for (auto& descriptor : *additions) AddNow(std::move(descriptor));
    }
    isInProgress_ = false;
}

}  // namespace modules::vessa
