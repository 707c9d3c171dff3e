#pragma once

#include <memory>

#include "modules/framework/ioc/service_provider.h"

namespace modules::general::ioc {

class ServiceProviderEngine;

// The framework's dependency-injection container. Modules register their services in it under the concrete type
// and bind them to the interfaces others look them up by; it builds each service with its constructor
// dependencies, keeps singletons and scoped instances, and disposes what it made, newest first. Any thread may use
// it. Destroying the container disposes it.
class ServiceContainer final : public IServiceContainer {
public:
    explicit ServiceContainer(const ServiceContainerOptions& options = ServiceContainerOptions::Default());
    ~ServiceContainer() override;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    std::size_t count() override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    Object GetService(Type type) override;
    std::optional<std::vector<Object>> GetServices(Type elementType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;
    // Disposes what it made and forgets every registration, as a new container would start (tests).
    void Reset();

    static void Describe(engine::TypeBuilder<ServiceContainer>& type) {
        type.Name("Modules.General.Ioc.ServiceContainer").Base<IServiceContainer>();
    }

private:
    std::shared_ptr<ServiceProviderEngine> engine_;
};

}  // namespace modules::general::ioc
