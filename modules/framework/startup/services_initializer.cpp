#include "modules/framework/startup/services_initializer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include "engine/base/thread_pool.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::services_initialization {
namespace {

std::atomic<engine::ThreadPool*> threadPool{nullptr};
std::atomic<int> nextTaskNumber{1};

std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

ServicesInitializer::~ServicesInitializer() = default;

void ServicesInitializer::UseThreadPool(engine::ThreadPool* pool) { threadPool = pool; }

engine::Connection ServicesInitializer::OnInitialized(std::function<void(InitializationStatus)> listener) {
    std::lock_guard lock(initializedLock_);
    return onInitialized_.Connect(std::move(listener));
}

std::vector<std::shared_ptr<IInitializable>> ServicesInitializer::availableServices() const {
    std::lock_guard lock(serviceInitializationLock_);
    return availableServices_;
}

void ServicesInitializer::Initialize(std::span<const std::shared_ptr<IInitializable>> services) {
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        std::lock_guard lock(initializedLock_);
        onInitialized_.Emit(InitializationStatus::None);
        return;
    }
    // Every back end is listed before the first starts, so that one answering at once cannot end the batch.
    std::vector<std::shared_ptr<IInitializable>> batch;
    for (const auto& service : services) {
        if (std::find(batch.begin(), batch.end(), service) != batch.end()) continue;
        std::lock_guard lock(serviceInitializationLock_);
        if (std::find(initializingServices_.begin(), initializingServices_.end(), service) !=
            initializingServices_.end()) {
            continue;
        }
        batch.push_back(service);
        initializingServices_.push_back(service);
    }
    StartBatch(std::move(batch));
}

engine::Task<> ServicesInitializer::StartBatch(std::vector<std::shared_ptr<IInitializable>> batch) {
    const bool consent = Services::PrivacyManager() == nullptr;
    for (const auto& service : batch) {
        std::string taskNumber;
        std::exception_ptr failure;
        // A service that throws on the calling thread fails like one that throws on a worker: otherwise it would
        // never report, and the batch, and the start-up queue behind it, would wait for ever.
        try {
            if (!service->isAsyncInitializationEnabled()) {
                Start(service, consent);
            } else {
                service->PreInitialize();
                engine::ThreadPool* pool = threadPool;
                if (!pool) {
                    Start(service, consent);
                } else {
                    taskNumber = std::to_string(nextTaskNumber++);
                    // Named, not a temporary of the await: g++ 12 destroys such temporaries twice.
                    const engine::Task<> started = pool->Run([this, service, consent] { Start(service, consent); });
                    co_await started;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            CustomDebug::Log("Task " + taskNumber + " Exception Message " + ErrorText(failure) + "with StackTrace ");
            OnServiceInitialized(service, InitializationStatus::Failed);
        }
    }
}

void ServicesInitializer::Start(const std::shared_ptr<IInitializable>& service, bool consent) {
    if (consent) service->SetUserConsent(true);
    {
        std::lock_guard lock(serviceInitializationLock_);
        std::weak_ptr<IInitializable> weak = service;
        serviceConnections_.push_back(
            service->onServiceInitialized().Connect([this, weak](IInitializable&, InitializationStatus status) {
                if (auto reported = weak.lock()) OnServiceInitialized(reported, status);
            }));
    }
    service->Initialize();
}

void ServicesInitializer::RemoveAvailable(const std::shared_ptr<IInitializable>& service) {
    const auto found = std::find(availableServices_.begin(), availableServices_.end(), service);
    if (found == availableServices_.end()) return;
    availableServices_.erase(found);
    AvailableServicesOnCollectionChanged({AvailableServicesChange::Kind::Removed, service});
}

void ServicesInitializer::OnServiceInitialized(const std::shared_ptr<IInitializable>& service,
                                               InitializationStatus status) {
    std::lock_guard lock(serviceInitializationLock_);
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed_ = true;
        CustomDebug::LogError("Service " + ioc::Object(service).type()->name() + " initialized " + "with status " +
                              ToString(status));
        RemoveAvailable(service);
    } else if (status == InitializationStatus::Skipped) {
        RemoveAvailable(service);
    } else {
        availableServices_.push_back(service);
        AvailableServicesOnCollectionChanged({AvailableServicesChange::Kind::Added, service});
    }
    std::erase(initializingServices_, service);
    if (!initializingServices_.empty()) return;
    const auto overall =
        isAnyServiceInitializationFailed_ ? InitializationStatus::Failed : InitializationStatus::Success;
    Scheduler::Instance()->CallMethodWithDelay(SchedulerTarget(this),
                                               SchedulerAction([this, overall] { Report(overall); }), 0, false);
}

void ServicesInitializer::Report(InitializationStatus overall) {
    BeforeInitializationCallback(overall);
    {
        std::lock_guard lock(initializedLock_);
        onInitialized_.Emit(overall);
    }
    AfterInitializationCallback(overall);
}

}  // namespace modules::general::services_initialization
