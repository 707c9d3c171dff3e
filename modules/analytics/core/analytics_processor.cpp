/*
 * Starts the analytics back ends and fans each report out to those that came up. InitializeService
 * takes them from the settings, and Initialize gives them the install identity and then the device
 * id before the base class initializes them. AvailableServicesOnCollectionChanged keeps
 * availableAnalyticsServices_ in step with the base class, and that list is what sending,
 * HasService and GetService read. An untyped send goes through ForEachAllowed and a typed one
 * through Typed; both first ask whether the event is blocked for the back end.
 */
#include "modules/analytics/core/analytics_processor.h"

#include <algorithm>
#include <typeindex>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "modules/analytics/core/analytics_clock.h"
#include "modules/analytics/core/common_game_analytics_tracker.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/device_info.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/storage/persistent_storage.h"

namespace modules::analytics {
namespace {

using general::CustomDebug;
using general::services_initialization::AvailableServicesChange;
using Status = general::services_initialization::InitializationStatus;

// The device's store outside the settings, which clearing the game's settings leaves alone.
InstallStorage DevicePersistentStorage() {
    return {[](const std::string& key) { return vessa::storage::PersistentStorage::Get(key); },
            [](const std::string& key, const std::string& value) {
                return vessa::storage::PersistentStorage::Set(key, value);
            }};
}

}  // namespace

void AnalyticsManagerSettings::Describe(engine::TypeBuilder<AnalyticsManagerSettings>& type) {
    type.Name("Modules.Analytics.AnalyticsManagerSettings").Base<abstraction::IAnalyticsManagerSettings>();
}

AnalyticsProcessor::AnalyticsProcessor()
    : AnalyticsProcessor(DevicePersistentStorage(), [] { return general::Services::EventsSamplingService(); }) {}

AnalyticsProcessor::AnalyticsProcessor(InstallStorage installStorage, SamplingLookup sampling)
    : installStorage_(std::move(installStorage)), sampling_(std::move(sampling)) {
    // Passes the base class's result on to onInitialized_. The callback captures this, so the
    // connection must not outlive the processor.
    forwardInitialized_ = ServicesInitializer::OnInitialized([this](Status status) { onInitialized_.Emit(status); });
}

AnalyticsProcessor::~AnalyticsProcessor() = default;

void AnalyticsProcessor::Describe(engine::TypeBuilder<AnalyticsProcessor>& type) {
    type.Name("Modules.Analytics.AnalyticsProcessor")
        .Base<abstraction::IAnalyticsProcessor>()
        .Base<general::initialization_queue::IInitializableService>()
        .Constructor<>();
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(1, ioc::TypeOf<abstraction::IAnalyticsProcessor>()));
}

// typeid on a reference gives the class of the object itself, not the interface, so each concrete
// back end gets its own key in the list.
ioc::Type AnalyticsProcessor::BackEndType(const abstraction::IAnalyticsService& service) {
    return engine::Types().Find(std::type_index(typeid(service)));
}

void AnalyticsProcessor::InitializeService(
    ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
    std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onErrorCallback) {
    const auto settings = ioc::GetService<abstraction::IAnalyticsManagerSettings>(container);
    // Without settings there are no back ends to start: the queue is told of the failure at once
    // and Initialize does not run.
    if (!settings) return onErrorCallback(*this, Status::Failed);
    // Subscribed before Initialize is called, so a result that arrives during that call is still
    // heard. The handler disconnects itself first and so answers the queue once. A Warning goes to
    // the error callback as Failed does; any other status counts as complete.
    queueCompletion_ = ServicesInitializer::OnInitialized([this, onCompleteCallback, onErrorCallback](Status status) {
        queueCompletion_.Disconnect();
        if (status == Status::Warning || status == Status::Failed) {
            onErrorCallback(*this, status);
        } else {
            onCompleteCallback();
        }
    });
    Initialize(settings->services());
}

// The order matters to the back ends: install data first, then the device id, and only then their
// initialization. Nothing is initialized until the id arrives. The list is captured by value
// because the callback may run after this method has returned, and the processor itself must still
// exist by then.
void AnalyticsProcessor::Initialize(std::vector<std::shared_ptr<abstraction::IAnalyticsService>> analyticsServices) {
    const auto data = GetInstallData();
    CustomDebug::Log("Install Data: uid " + data.uid + ", date " + data.date);
    for (const auto& service : analyticsServices) service->SetInstallData(data);
    general::DeviceInfo::RequestDeviceId([this, analyticsServices](const std::string& id) {
        for (const auto& service : analyticsServices) service->SetDeviceId(id);
        const std::vector<std::shared_ptr<general::services_initialization::IInitializable>> initializables(
            analyticsServices.begin(), analyticsServices.end());
        ServicesInitializer::Initialize(initializables);
    });
}

// Returns the stored pair when both halves are there, so the identity stays the same from run to
// run. A stored uid with an empty date is not completed: a new uid replaces it along with the new
// date.
abstraction::InstallData AnalyticsProcessor::GetInstallData() {
    const std::string uidKey(InstallUidKey);
    const std::string dateKey(InstallDateKey);
    abstraction::InstallData data{installStorage_.get(uidKey), installStorage_.get(dateKey)};
    if (!data.uid.empty() && !data.date.empty()) return data;
    // Half an identity is no identity: both are made anew.
    const auto now = AnalyticsClock::UtcNow();
    engine::Random random(static_cast<std::uint64_t>(now.ticks()));
    data.uid = random.NewGuid().ToString();
    data.date = FormatGeneralDateTime(now);
    installStorage_.set(uidKey, data.uid);
    installStorage_.set(dateKey, data.date);
    return data;
}

void AnalyticsProcessor::AfterInitializationCallback(Status status) {
    ServicesInitializer::AfterInitializationCallback(status);
    // Runs whatever the status is, and after the base class has done its own part.
    CommonGameAnalyticsTracker::Initialize();
}

void AnalyticsProcessor::AvailableServicesOnCollectionChanged(const AvailableServicesChange& change) {
    ServicesInitializer::AvailableServicesOnCollectionChanged(change);
    const auto service = std::dynamic_pointer_cast<abstraction::IAnalyticsService>(change.service);
    if (!service) return;
    const ioc::Type type = BackEndType(*service);
    // The list holds one entry per type. A second back end of a listed type is ignored and the
    // first stays; a removal goes by type too, not by instance. Services that are not analytics
    // back ends were left to the base class above.
    const auto entry = std::find_if(availableAnalyticsServices_.begin(), availableAnalyticsServices_.end(),
                                    [&](const auto& e) { return e.first == type; });
    if (change.kind == AvailableServicesChange::Kind::Added) {
        if (entry == availableAnalyticsServices_.end()) availableAnalyticsServices_.emplace_back(type, service);
    } else if (entry != availableAnalyticsServices_.end()) {
        availableAnalyticsServices_.erase(entry);
    }
}

std::shared_ptr<abstraction::IAnalyticsService> AnalyticsProcessor::Find(ioc::Type type) const {
    const auto entry = std::find_if(availableAnalyticsServices_.begin(), availableAnalyticsServices_.end(),
                                    [&](const auto& e) { return e.first == type; });
    return entry == availableAnalyticsServices_.end() ? nullptr : entry->second;
}

std::shared_ptr<abstraction::IAnalyticsService> AnalyticsProcessor::GetService(ioc::Type type) {
    auto service = Find(type);
    if (!service)
        CustomDebug::LogWarning("Service with type " + (type ? type->name() : std::string("null")) + " is empty");
    return service;
}

// Uses Find rather than GetService, so asking about an absent back end logs no warning.
// AnalyticsManager asks this for typed records on each flush.
bool AnalyticsProcessor::HasService(ioc::Type type) { return Find(type) != nullptr; }

bool AnalyticsProcessor::IsEventSendingAvailable(ioc::Type type, const std::string& eventName) {
    // Looked up on first need and again on each call until it is found, then kept. While there is
    // no sampling service, or when the type is null, nothing is blocked.
    if (!eventsSamplingService_) eventsSamplingService_ = sampling_();
    if (!eventsSamplingService_ || !type) return true;
    const std::string& moduleName = type->name();
    if (!eventsSamplingService_->IsBlockingEventsEnabledForModule(moduleName)) return true;
    const auto blocked = eventsSamplingService_->FindBlockedEventsListForModule(moduleName);
    return std::find(blocked.begin(), blocked.end(), eventName) == blocked.end();
}

// The block list is read per back end: an event blocked for A but not for B still reaches B. With
// no back end available, the call does nothing.
template <class Send>
void AnalyticsProcessor::ForEachAllowed(const std::string& eventName, Send send) {
    // A copy: a back end that reports again while it is being sent to must not move the walk.
    const auto services = availableAnalyticsServices_;
    for (const auto& [type, service] : services) {
        if (IsEventSendingAvailable(type, eventName)) send(*service);
    }
}

// The block test comes before the search, so a blocked event ends silently even if its back end is
// absent. An allowed event without a back end is logged as an error and not kept; holding events
// for later is up to AnalyticsManager.
template <class Send>
void AnalyticsProcessor::Typed(ioc::Type type, const std::string& eventName, std::string_view failure, Send send) {
    if (!IsEventSendingAvailable(type, eventName)) return;
    if (const auto service = Find(type)) return send(*service);
    CustomDebug::LogError(std::string(failure) + (type ? type->name() : std::string("null")) + ". " +
                          "Service is not available");
}

void AnalyticsProcessor::SendEvent(const std::string& eventName, const abstraction::EventParameters& parameters) {
    ForEachAllowed(eventName, [&](abstraction::IAnalyticsService& s) { s.SendEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendEvent(ioc::Type type, const std::string& eventName,
                                   const abstraction::EventParameters& parameters) {
    // The text is only the start of the message: Typed adds the type's name, or "null", and the
    // reason.
    Typed(type, eventName, "Can't send event to service with type ",
          [&](abstraction::IAnalyticsService& s) { s.SendEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendConversionEvent(const std::string& eventName,
                                             const abstraction::ConversionParameters& parameters) {
    ForEachAllowed(eventName, [&](abstraction::IAnalyticsService& s) { s.SendConversionEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendConversionEvent(ioc::Type type, const std::string& eventName,
                                             const abstraction::ConversionParameters& parameters) {
    Typed(type, eventName, "Can't send conversion event to service with type ",
          [&](abstraction::IAnalyticsService& s) { s.SendConversionEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                                             const std::string& adIdentifier, float revenue,
                                             const std::string& sessionId) {
    ForEachAllowed(eventName, [&](abstraction::IAnalyticsService& s) {
        s.SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    });
}

void AnalyticsProcessor::SendImpressionEvent(ioc::Type type, const std::string& eventName,
                                             const std::string& impressionJsonData, const std::string& adIdentifier,
                                             float revenue, const std::string& sessionId) {
    Typed(type, eventName, "Can't send impression event to service with type ", [&](abstraction::IAnalyticsService& s) {
        s.SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    });
}

// The property name takes the place of the event name in the block test, so a name on a module's
// blocked list stops a property as well as an event.
void AnalyticsProcessor::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    ForEachAllowed(propertyName,
                   [&](abstraction::IAnalyticsService& s) { s.SetUserProperty(propertyName, propertyValue); });
}

void AnalyticsProcessor::SetUserProperty(ioc::Type type, const std::string& propertyName,
                                         const std::string& propertyValue) {
    Typed(type, propertyName, "Can't set property in service with type ",
          [&](abstraction::IAnalyticsService& s) { s.SetUserProperty(propertyName, propertyValue); });
}

}  // namespace modules::analytics
