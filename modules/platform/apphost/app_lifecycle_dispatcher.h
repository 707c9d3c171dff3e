#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/platform/apphost/app_host_plugins_hub.h"

namespace modules::vessa {

// Hears the application's launch, resume, pause and quit from the host.
class IAppLifecycleHandler {
public:
    virtual ~IAppLifecycleHandler() = default;
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

using AppLifecycleHandler = std::shared_ptr<IAppLifecycleHandler>;

// A handler with its place: higher layers first, inside a layer the lower order first.
struct AppLifecycleHandlerDescriptor {
    AppLifecycleHandler handler;
    AppHostLayer layer = AppHostLayer::Application;
    std::int32_t order = 0;
};

using AppLifecycleHandlerEntry = std::shared_ptr<const AppLifecycleHandlerDescriptor>;

class IAppLifecycleDispatcher {
public:
    virtual ~IAppLifecycleDispatcher() = default;
    virtual std::size_t count() const = 0;
    virtual void Add(AppLifecycleHandlerEntry descriptor) = 0;
    virtual void Remove(const AppLifecycleHandlerEntry& descriptor) = 0;
    virtual void Remove(const AppLifecycleHandler& handler) = 0;
    virtual bool Contains(const AppLifecycleHandlerEntry& descriptor) const = 0;
    virtual bool Contains(const AppLifecycleHandler& handler) const = 0;
    // The handler's descriptor, or none.
    virtual AppLifecycleHandlerEntry TryGetDescriptor(const AppLifecycleHandler& handler) const = 0;

    // Make a descriptor, add it and return it.
    AppLifecycleHandlerEntry Add(AppLifecycleHandler handler, AppHostLayer layer = AppHostLayer::Application,
                                 std::int32_t order = 0);
    AppLifecycleHandlerEntry Add(AppLifecycleHandler handler, std::int32_t order) {
        return Add(std::move(handler), AppHostLayer::Application, order);
    }
};

// The registered lifecycle handlers in their order, walked forwards (launch, resume) or backwards (pause, quit).
// Changes asked for during a walk wait until it ends: removals first, then additions, each in the order asked. Used
// from the main thread only.
class AppLifecycleDispatcher final : public IAppLifecycleDispatcher {
public:
    using IAppLifecycleDispatcher::Add;

    std::size_t count() const override { return descriptors_.size(); }
    // A second descriptor for a handler already registered is ignored.
    void Add(AppLifecycleHandlerEntry descriptor) override;
    void Remove(const AppLifecycleHandlerEntry& descriptor) override;
    void Remove(const AppLifecycleHandler& handler) override;
    bool Contains(const AppLifecycleHandlerEntry& descriptor) const override;
    bool Contains(const AppLifecycleHandler& handler) const override;
    AppLifecycleHandlerEntry TryGetDescriptor(const AppLifecycleHandler& handler) const override;

    using Action = std::function<void(IAppLifecycleHandler&)>;
    // An error of the action ends these two walks and reaches the caller; what was asked for during it stays queued
    // for the next walk that completes.
    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Goes on after an error of the action, appending it to `errors`.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& errors);

private:
    enum class Direction { Forward, Backward, BackwardSafely };
    void Walk(Direction direction, const Action& action, std::vector<std::exception_ptr>* errors);
    void AddNow(AppLifecycleHandlerEntry descriptor);
    void RemoveNow(const AppLifecycleHandlerEntry& descriptor);

    std::vector<AppLifecycleHandlerEntry> descriptors_;
    std::optional<std::vector<AppLifecycleHandlerEntry>> descriptorsToAdd_;
    std::optional<std::vector<AppLifecycleHandlerEntry>> descriptorsToRemove_;
    bool isSorted_ = true;
    bool isInProgress_ = false;
};

}  // namespace modules::vessa
