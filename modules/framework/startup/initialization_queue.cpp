/*
 * Builds the configured module services and starts them one at a time in rank order. Both ways of
 * adding a service fill services_; Apply makes the objects, sorts them into queue_ and has the
 * outside requests sent, and RunNext moves the front entry to started_ and starts it. Complete
 * registers the service and calls RunNext again, so the chain is driven by the services' own
 * callbacks and continues on whichever thread calls them. The store target and the engine objects
 * are read during Apply, so they must be in place before it.
 */
#include "modules/framework/startup/initialization_queue.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::initialization_queue {
namespace {

const InitQueueServiceAttribute& AttributeOf(ioc::Type type) {
    const auto* attribute = type->FindAttribute<InitQueueServiceAttribute>();
    if (!attribute) {
        throw ArgumentError("Type " + std::string(type->shortName()) +
                            " must implement by InitQueueServiceAttribute attribute!");
    }
    return *attribute;
}

// An engine object handed out as a service: the scene or the content owns it, the service only points at it.
ioc::Object Unowned(void* object, ioc::Type type) {
    // Aliasing an empty shared_ptr gives a pointer without an owner, so dropping the service never
    // deletes the object; the object must outlive its use as a service.
    return ioc::Object::From(std::shared_ptr<void>(std::shared_ptr<void>(), object), type);
}

}  // namespace

InitializationQueue::EngineObjects InitializationQueue::EngineObjects::Of(engine::World& world) {
    EngineObjects objects;
    // Holds the world by reference, so the world must outlive this function.
    objects.instantiateTemplate = [&world](const std::string& address, ioc::Type component) -> ioc::Object {
        auto* resources = engine::Resources::Current();
        const auto* prefab = resources ? resources->Load<engine::Template>(address) : nullptr;
        engine::Node* copy = prefab ? prefab->Instantiate(world) : nullptr;
        if (!copy) return {};
        // The service points into this copy, so a scene load must not take it away.
        world.KeepAcrossLoads(*copy);
        for (std::size_t i = 0; i < copy->scriptCount(); ++i) {
            engine::Script& script = copy->script(i);
            if (script.destroying()) continue;
            const ioc::Object found = Unowned(&script, ioc::TypeOf<engine::Script>());
            if (found.Is(component)) return found;
        }
        return {};
    };
    objects.loadAsset = [](const std::string& address, ioc::Type type) -> ioc::Object {
        auto* resources = engine::Resources::Current();
        const void* asset = resources ? resources->Load(address, *type) : nullptr;
        return asset ? Unowned(const_cast<void*>(asset), type) : ioc::Object();
    };
    return objects;
}

InitQueueServiceAttribute::InitQueueServiceAttribute(int order, ioc::Type bindTo, std::vector<ioc::Type> dependencies)
    : bindTo_(bindTo), dependencies_(std::move(dependencies)), order_(order) {
    std::erase(dependencies_, nullptr);
}

InitializationQueue& InitializationQueue::Instance() {
    // Never destroyed, like the locator's container it registers in.
    static auto* queue = new InitializationQueue(Services::Container());
    return *queue;
}

InitializationQueue::InitializationQueue(ioc::IServiceContainer& container) : defaultContainer_(container) {}

// Not for use while a service is still starting, since its callbacks look up started_ by index.
// Subscribers of the two signals are left in place.
void InitializationQueue::Reset() {
    onComplete_ = nullptr;
    onError_ = nullptr;
    queue_.clear();
    started_.clear();
    services_.clear();
    storeTarget_ = abstraction::AndroidTarget::GooglePlay;
    engineObjects_ = {};
}

InitializationQueue& InitializationQueue::SetOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(
    std::function<void(const ioc::Object& service, InitializationStatus status)> onError) {
    onError_ = std::move(onError);
    return *this;
}

// A binding marked for Google and Amazon is taken for the Amazon target and skipped for Huawei;
// for None and Samsung nothing is taken.
bool InitializationQueue::CheckSeviceSupportPlatform(SupportedPlarforms platforms) const {
    switch (storeTarget_) {
        case abstraction::AndroidTarget::GooglePlay: return HasFlag(platforms, SupportedPlarforms::Google);
        case abstraction::AndroidTarget::Amazon: return HasFlag(platforms, SupportedPlarforms::Amazon);
        case abstraction::AndroidTarget::Huawei: return HasFlag(platforms, SupportedPlarforms::Huawei);
        case abstraction::AndroidTarget::None:
        case abstraction::AndroidTarget::Samsung: return false;
    }
    return false;
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    for (const auto& binding : configuration.serviceBindings()) {
        if (!CheckSeviceSupportPlatform(binding.supportedPlarforms)) continue;
        const engine::TypeInfo* type = engine::Types().Find(binding.serviceClass);
        if (!type) {
            // An unknown class costs only its own service and the rest still start; a known class
            // without the queue attribute throws in Append.
            CustomDebug::LogError("Type " + binding.serviceClass +
                                  " doesn't exists. Check your Initialization Queue Configurator");
            continue;
        }
        ioc::Object asset;
        if (!binding.serviceAsset.empty() && engineObjects_.loadAsset) {
            asset = engineObjects_.loadAsset(binding.serviceAsset, type);
        }
        Append(type, binding.servicePrefab, std::move(asset));
    }
    Apply();
}

InitializationQueue& InitializationQueue::AddService(ioc::Type serviceType, std::string servicePrefab,
                                                     ioc::Object serviceAsset) {
    Append(serviceType, std::move(servicePrefab), std::move(serviceAsset));
    return *this;
}

void InitializationQueue::Append(ioc::Type serviceType, std::string servicePrefab, ioc::Object serviceAsset) {
    const auto& attribute = AttributeOf(serviceType);
    services_.push_back(InitializableService{
        attribute.bindTo(), attribute.order(), std::move(serviceAsset), std::move(servicePrefab), serviceType, {}});
}

// A prefab takes precedence and has no fallback: if it cannot be made, the result is empty and
// Apply leaves the service out. An asset that failed to load, by contrast, falls through to the
// parameterless constructor.
ioc::Object InitializationQueue::Create(const InitializableService& entry) const {
    if (!entry.servicePrefab.empty()) {
        if (!engineObjects_.instantiateTemplate) return {};
        return engineObjects_.instantiateTemplate(entry.servicePrefab, entry.serviceType);
    }
    if (entry.serviceAsset) return entry.serviceAsset;
    for (const auto& constructor : entry.serviceType->constructors()) {
        if (constructor.parameters.empty()) return ioc::Object::From(constructor.invoke({}), entry.serviceType);
    }
    throw InvalidOperationError("No parameterless constructor defined for type '" + entry.serviceType->name() + "'.");
}

void InitializationQueue::Apply() {
    queue_.clear();
    // Every object is made before the first service starts, in the order configured.
    for (const auto& entry : services_) {
        ioc::Object object = Create(entry);
        if (!object) continue;
        // Queued as a copy, so services_ keeps the plain configuration and the queue can be built
        // from it again.
        InitializableService queued = entry;
        queued.registerable = std::move(object);
        queue_.push_back(std::move(queued));
    }
    // Lower ranks start first and equal ones keep their configured order: ranks 5, -10, 5 become
    // -10, the first 5, the second 5.
    std::stable_sort(queue_.begin(), queue_.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    // With nothing to start, no Complete call will come to report the end, so it is reported here.
    if (queue_.empty()) {
        if (onComplete_) onComplete_();
        return;
    }
    // This loop has to end before RunNext, which takes entries off queue_.
    for (const auto& entry : queue_) {
        if (auto service = entry.registerable.As<IOutsideRequestService>()) service->SendOutsideRequest();
    }
    RunNext();
}

void InitializationQueue::RunNext() {
    started_.push_back(std::move(queue_.front()));
    queue_.erase(queue_.begin());
    // The callbacks keep this index and look the entry up when they are called, possibly long
    // after this method has returned.
    const std::size_t place = started_.size() - 1;
    const InitializableService& entry = started_[place];
    onServicePreInit_.Emit(entry.registerable);
    if (auto service = entry.registerable.As<IInitializableService>()) {
        service->InitializeService(
            defaultContainer_, [this, place] { Complete(started_[place]); },
            [this, place](IInitializableService&, InitializationStatus status) { Fail(started_[place], status); });
    } else {
        Complete(entry);
    }
}

void InitializationQueue::Complete(const InitializableService& entry) {
    // Registered before the next service starts, so that one can already find it in the container;
    // a null bindTo skips the registration but not the rest of the chain.
    if (entry.bindTo) {
        ioc::CreateService(defaultContainer_, entry.serviceType)
            .SetImplementationInstance(entry.registerable)
            .BindTo(entry.bindTo, ioc::ServiceBindingOptions::None)
            .AsSingleton();
    }
    onServicePostInit_.Emit();
    if (!queue_.empty()) {
        RunNext();
    } else if (onComplete_) {
        onComplete_();
    }
}

void InitializationQueue::Fail(const InitializableService& entry, InitializationStatus status) {
    if (onError_) onError_(entry.registerable, status);
    // Only a warning lets the queue go on, with the service registered as usual; after another
    // status nothing more is started and onComplete_ is not called.
    if (status == InitializationStatus::Warning) Complete(entry);
}

}  // namespace modules::general::initialization_queue
