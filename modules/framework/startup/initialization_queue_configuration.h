#pragma once

#include <string>
#include <vector>

#include "modules/framework/ioc/object.h"

namespace modules::general::initialization_queue {

// The store platforms a queued service applies to.
enum class SupportedPlarforms { None = 0, iOS = 1, Google = 2, Huawei = 4, Amazon = 8, WebGl = 16, All = 31 };

inline bool HasFlag(SupportedPlarforms set, SupportedPlarforms flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
void Describe(engine::TypeBuilder<SupportedPlarforms>& type);

// Which module services the game starts, as content: each service class by its qualified name, with the template
// that holds it or the settings asset that is it, and the platforms it applies to. Without it the game does not
// start.
class InitializationQueueConfiguration {
public:
    struct ServiceBinding {
        std::string serviceClass;
        std::string servicePrefab;  // address of a template whose instance carries the service, or empty
        std::string serviceAsset;   // address of a settings asset that is the service, or empty
        SupportedPlarforms supportedPlarforms = SupportedPlarforms::All;

        static void Describe(engine::TypeBuilder<ServiceBinding>& type);
    };

    const std::vector<ServiceBinding>& serviceBindings() const { return serviceBindings_; }

    // The first binding of that class, or null.
    const ServiceBinding* GetBinding(ioc::Type type) const;
    // Authoring: overwrites the binding of that class, or appends one.
    void AddBinding(ioc::Type type, std::string servicePrefab, std::string serviceAsset, SupportedPlarforms platforms);
    void RemoveBinding(ioc::Type type);

    static void Describe(engine::TypeBuilder<InitializationQueueConfiguration>& type);

private:
    std::vector<ServiceBinding> serviceBindings_;
};

}  // namespace modules::general::initialization_queue
