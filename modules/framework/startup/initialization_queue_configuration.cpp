#include "modules/framework/startup/initialization_queue_configuration.h"

#include <algorithm>

#include "engine/types/type_builder.h"

namespace modules::general::initialization_queue {

void Describe(engine::TypeBuilder<SupportedPlarforms>& type) {
    type.Name("Modules.General.InitializationQueue.SupportedPlarforms")
        .Flags()
        .Value("None", SupportedPlarforms::None)
        .Value("iOS", SupportedPlarforms::iOS)
        .Value("Google", SupportedPlarforms::Google)
        .Value("Huawei", SupportedPlarforms::Huawei)
        .Value("Amazon", SupportedPlarforms::Amazon)
        .Value("WebGl", SupportedPlarforms::WebGl)
        .Value("All", SupportedPlarforms::All);
}

void InitializationQueueConfiguration::ServiceBinding::Describe(engine::TypeBuilder<ServiceBinding>& type) {
    type.Name("Modules.General.InitializationQueue.InitializationQueueConfiguration+ServiceBinding");
    type.Field("serviceClass", &ServiceBinding::serviceClass).Required();
    type.Field("servicePrefab", &ServiceBinding::servicePrefab);
    type.Field("serviceAsset", &ServiceBinding::serviceAsset);
    type.Field("supportedPlarforms", &ServiceBinding::supportedPlarforms);
}

void InitializationQueueConfiguration::Describe(engine::TypeBuilder<InitializationQueueConfiguration>& type) {
    type.Name("Modules.General.InitializationQueue.InitializationQueueConfiguration");
    type.Field("serviceBindings", &InitializationQueueConfiguration::serviceBindings_);
    // An empty list would start the game without the module services it runs on (the store, ads, analytics).
    type.Rule([](const InitializationQueueConfiguration& configuration, engine::RuleSink& sink) {
        if (configuration.serviceBindings_.empty()) sink.Fail("serviceBindings", "the list names no module service");
    });
}

const InitializationQueueConfiguration::ServiceBinding* InitializationQueueConfiguration::GetBinding(
    ioc::Type type) const {
    const auto found =
        std::find_if(serviceBindings_.begin(), serviceBindings_.end(),
                     [&](const ServiceBinding& binding) { return binding.serviceClass == type->name(); });
    return found == serviceBindings_.end() ? nullptr : &*found;
}

void InitializationQueueConfiguration::AddBinding(ioc::Type type, std::string servicePrefab, std::string serviceAsset,
                                                  SupportedPlarforms platforms) {
    if (!type) return;
    ServiceBinding binding{type->name(), std::move(servicePrefab), std::move(serviceAsset), platforms};
    const auto existing = std::find_if(serviceBindings_.begin(), serviceBindings_.end(),
                                       [&](const ServiceBinding& b) { return b.serviceClass == binding.serviceClass; });
    if (existing != serviceBindings_.end()) {
        *existing = std::move(binding);
    } else {
        serviceBindings_.push_back(std::move(binding));
    }
}

void InitializationQueueConfiguration::RemoveBinding(ioc::Type type) {
    if (!type) return;
    const auto existing = std::find_if(serviceBindings_.begin(), serviceBindings_.end(),
                                       [&](const ServiceBinding& b) { return b.serviceClass == type->name(); });
    if (existing != serviceBindings_.end()) serviceBindings_.erase(existing);
}

}  // namespace modules::general::initialization_queue
