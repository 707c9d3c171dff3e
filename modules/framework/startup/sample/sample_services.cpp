#include "modules/framework/startup/sample/sample_services.h"

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/framework/startup/sample/test_initialization_queue.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::initialization_queue::sample {

void IServiceA::Describe(engine::TypeBuilder<IServiceA>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.IServiceA");
}
void IServiceB::Describe(engine::TypeBuilder<IServiceB>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.IServiceB");
}
void IServiceC::Describe(engine::TypeBuilder<IServiceC>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.IServiceC");
}

ServiceA::ServiceA() { CustomDebug::Log("ServiceA created"); }
void ServiceA::Test() { CustomDebug::Log("ServiceA"); }
void ServiceA::InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                                 std::function<void(IInitializableService&, InitializationStatus)>) {
    CustomDebug::Log("ServiceA initialized");
    onComplete();
}
void ServiceA::Describe(engine::TypeBuilder<ServiceA>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.ServiceA")
        .Base<IServiceA>()
        .Base<IInitializableService>()
        .Constructor<>()
        .Attribute(InitQueueServiceAttribute(10, ioc::TypeOf<IServiceA>()));
}

void ServiceAMock::Test() { CustomDebug::Log("ServiceAMock"); }
void ServiceAMock::InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                                     std::function<void(IInitializableService&, InitializationStatus)>) {
    onComplete();
}
void ServiceAMock::Describe(engine::TypeBuilder<ServiceAMock>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.ServiceAMock")
        .Base<IServiceA>()
        .Base<IInitializableService>()
        .Constructor<>()
        .Attribute(InitQueueServiceAttribute(10, ioc::TypeOf<IServiceA>()));
}

ServiceB::ServiceB() { CustomDebug::Log("ServiceB created"); }
void ServiceB::Test() { CustomDebug::Log("ServiceB"); }
void ServiceB::InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                                 std::function<void(IInitializableService&, InitializationStatus)>) {
    CustomDebug::Log("ServiceB initialized");
    onComplete();
}
void ServiceB::Describe(engine::TypeBuilder<ServiceB>& type) {
    type.Name("Modules.General.InitializationQueue.Sample.ServiceB")
        .Base<IServiceB>()
        .Base<IInitializableService>()
        .Constructor<>()
        .Attribute(InitQueueServiceAttribute(1, ioc::TypeOf<IServiceB>()));
}

std::string ServiceC::objectName() const { return node().name(); }
void ServiceC::InitializeService(ioc::IServiceContainer&, std::function<void()> onComplete,
                                 std::function<void(IInitializableService&, InitializationStatus)>) {
    CustomDebug::Log("ServiceC registered");
    onComplete();
}
void ServiceC::Describe(engine::TypeBuilder<ServiceC>& type) {
    type.Name("ServiceC")
        .Base<engine::Script>()
        .Base<IServiceC>()
        .Base<IInitializableService>()
        .Attribute(InitQueueServiceAttribute(-1, ioc::TypeOf<IServiceC>()));
}

void RegisterSampleTypes(engine::TypeRegistry& types) {
    RegisterStartupTypes(types);
    types.Add<IServiceA>();
    types.Add<IServiceB>();
    types.Add<IServiceC>();
    types.Add<ServiceA>();
    types.Add<ServiceAMock>();
    types.Add<ServiceB>();
    engine::AddScriptType<ServiceC>(types);
    engine::AddScriptType<TestInitializationQueue>(types);
}

}  // namespace modules::general::initialization_queue::sample
