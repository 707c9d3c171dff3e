/*
 * Runs the sample script from content to registered services and checks the log it leaves.
 * Instantiating the Sample template starts the queue, which makes, starts and then finds the three
 * services. ServiceC comes from a template of its own, so the test also follows its node after the
 * scene is unloaded.
 */
#include "modules/framework/startup/sample/test_initialization_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/sample/sample_services.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::general::initialization_queue::sample {
namespace {

// The type registrations come before the content is opened, because the templates name their
// scripts by type.
TEST(TestInitializationQueue, BringsUpTheSampleServicesInRankOrderAndFindsThem) {
    engine::RegisterResourceTypes(engine::Types());
    ioc::RegisterIocTypes(engine::Types());
    RegisterSampleTypes(engine::Types());
    testsupport::ContentFolder content;
    content.Write("Prefabs/ServiceC.json", R"({"$type": "Template", "name": "ServiceCObject",
        "scripts": [{"$type": "ServiceC"}]})");
    content.Write("Prefabs/Sample.json", R"({"$type": "Template", "name": "Sample",
        "scripts": [{"$type": "TestInitializationQueue", "serviceCPrefab": "Prefabs/ServiceC"}]})");
    const auto resources = content.Open();
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, resources.get());
    engine::World world;
    world.CreateScene("Sample");
    // Switched on right before the template is instantiated, as the messages compared below are
    // logged during that call.
    engine::log::SetDebugEnabled(true);

    resources->Load<engine::Template>("Prefabs/Sample")->Instantiate(world);

    engine::log::SetDebugEnabled(false);
    std::vector<std::string> lines;
    // The comparison is exact, so an extra or missing message fails the test. The last three lines
    // are the names reported by the services once found.
    for (const auto& line : testsupport::LoggedLines()) lines.push_back(line.message);
    // Made in the order queued, then run by rank: C (-1), B (1), A (10).
    EXPECT_EQ(lines, (std::vector<std::string>{"ServiceA created", "ServiceB created", "ServiceC registered",
                                               "ServiceB initialized", "ServiceA initialized", "ServiceA", "ServiceB",
                                               "ServiceCObject"}));
    EXPECT_TRUE(content.problems.empty());
    // Taken before the unload, to compare the registered service with the script on the surviving
    // node.
    const auto serviceC = Services::GetRequiredService<IServiceC>();
    // The service's object outlives the scene that started the queue.
    EXPECT_TRUE(world.UnloadScene("Sample"));
    world.RunEndOfFrame();
    // The sample's own node goes with its scene, which shows that the unload really removed
    // objects.
    EXPECT_EQ(world.Find("Sample"), nullptr);
    auto* node = world.Find("ServiceCObject");
    ASSERT_NE(node, nullptr);
    // Cast to the interface first, so that both sides point to the same base part of the object.
    EXPECT_EQ(static_cast<IServiceC*>(node->GetScript<ServiceC>()), serviceC.get());
}

}  // namespace
}  // namespace modules::general::initialization_queue::sample
