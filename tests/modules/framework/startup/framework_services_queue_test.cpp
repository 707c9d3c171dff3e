// The framework's own services, brought up by the start-up queue from a configuration that names them as content
// does.
#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/startup_types.h"
#include "tests/modules/framework/startup/queue_configuration.h"

namespace modules::general::initialization_queue {
namespace {

// The whole start-up is expected to finish inside Apply: complete is read straight after it, with
// no frame step or wait between.
TEST(FrameworkServicesQueue, BringsUpTheFrameworkServicesByTheirNames) {
    auto& types = engine::Types();
    // The bindings carry names alone, so the types must be in the registry before Apply looks them
    // up. A name that is not found is logged and skipped, and its service would be missing below.
    ioc::RegisterIocTypes(types);
    RegisterStartupTypes(types);
    RegisterRuntimeTypes(types);
    const auto configuration = testsupport::QueueOf(
        {"Modules.General.StatisticsManager", "Modules.General.Scheduler", "Modules.General.DataStateService"});
    ioc::ServiceContainer container;
    InitializationQueue queue(container);
    bool complete = false;
    queue.SetOnComplete([&] { complete = true; });
    queue.Apply(configuration);
    EXPECT_TRUE(complete);
    // The configuration names classes, while the lookups ask for interfaces, so this also checks
    // the contract under which each service was registered.
    EXPECT_NE(ioc::GetService<IScheduler>(container), nullptr);
    EXPECT_NE(ioc::GetService<IStatisticsManager>(container), nullptr);
    EXPECT_NE(ioc::GetService<IDataStateService>(container), nullptr);
}

}  // namespace
}  // namespace modules::general::initialization_queue
