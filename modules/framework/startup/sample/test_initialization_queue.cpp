#include "modules/framework/startup/sample/test_initialization_queue.h"

#include "engine/types/type_builder.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/sample/sample_services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general::initialization_queue::sample {

void TestInitializationQueue::Describe(engine::TypeBuilder<TestInitializationQueue>& type) {
    type.Name("TestInitializationQueue")
        .Base<engine::Script>()
        .Field("serviceCPrefab", &TestInitializationQueue::serviceCPrefab);
}

void TestInitializationQueue::OnCreated() {
    auto& queue = InitializationQueue::Instance();
    queue.SetEngineObjects(InitializationQueue::EngineObjects::Of(world()));
    queue.AddService<ServiceA>().AddService<ServiceB>().AddService<ServiceC>(serviceCPrefab);
    queue.SetOnComplete(&TestInitializationQueue::OnComplete).SetOnError([](const ioc::Object&, InitializationStatus) {
        CustomDebug::Log("Initialization queue failed!");
    });
    queue.Apply();
}

void TestInitializationQueue::OnComplete() {
    Services::GetRequiredService<IServiceA>()->Test();
    Services::GetRequiredService<IServiceB>()->Test();
    CustomDebug::Log(Services::GetRequiredService<IServiceC>()->objectName());
}

}  // namespace modules::general::initialization_queue::sample
