/*
 * Starts the service initialization on a content folder whose module list is absent or broken, and
 * checks that the start ends in a window for the player instead of a running game. The test
 * registers the module types, points the resources at a temporary folder and replaces the problem
 * window with a callback that keeps its title and message. Initialize then runs once, and the kept
 * text and the ready event are checked right after it returns. Both cases share one test body and
 * differ only in the file's text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/core_types.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/service_initialization.h"
#include "game/model/contexts.h"
#include "modules/advertising/ads/advertising_types.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/platform_types.h"
#include "tests/engine/render/offscreen_graphics.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// The fields point at string literals, which live as long as the program, so the test framework
// can keep copies of a case without owning any text.
struct Case {
    const char* name;
    const char* file;    // the queue configuration's text, or null for none
    const char* reason;  // a part of what the player is told
};

class QueueConfigurationProblem : public ::testing::TestWithParam<Case> {};

// Without a readable module list the modules never start: the player sees a window that names the file and why,
// and the game is not told that the modules are ready.
TEST_P(QueueConfigurationProblem, IsShownInAWindowAndTheGameDoesNotStart) {
    const Case& c = GetParam();
    testsupport::OffscreenGraphics offscreen;
    RegisterCoreTypes(engine::Types(), offscreen.graphics);
    RegisterGameAnalyticsTypes(engine::Types());
    modules::advertising::RegisterAdvertisingTypes(engine::Types());
    modules::general::abstraction::RegisterAbstractionTypes(engine::Types());
    modules::general::RegisterStartupTypes(engine::Types());
    modules::analytics::RegisterAnalyticsBackendsTypes(engine::Types());
    modules::platform::RegisterPlatformTypes(engine::Types());
    testsupport::TemporaryFolder content;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the resources look at the folder. A null text skips the write and leaves the folder
    // without the file.
    if (c.file) std::ofstream(content.path() / "InitializationQueueConfiguration.json") << c.file;
    engine::Resources resources(content.path());
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    // Both strings are declared before the window callback that captures them by reference, so
    // they outlive its installation.
    std::string title;
    std::string message;
    const engine::ScopedInstall problemWindowInstalled(&ServiceInitialization::UseProblemWindow,
                                                       [&](const std::string& t, const std::string& m) {
                                                           title = t;
                                                           message = m;
                                                       });
    // An expected error has to be in place before the line is logged, so both are declared ahead
    // of Initialize and stay in scope until the test ends.
    testsupport::ExpectedError logged("The game cannot start");
    // The content has no ad network settings either, which the game's ad settings say.
    modules::general::Services::Reset();
    // The settings singleton is shared by the whole process. The reset keeps one case from
    // inheriting what an earlier one left there.
    modules::general::ScriptableSingleton<modules::advertising::KvMaxSettings>::Reset();
    testsupport::ExpectedError noAdNetwork("Need KvMaxSettings");

    Contexts contexts;
    PrefsService prefs(contexts);
    ServiceInitialization initialization;
    bool started = false;
    // The subscription comes before Initialize. Made afterwards, it would miss an event raised
    // during the call, and the flag would stay false whatever happened.
    auto connection = initialization.OnServicesInitialized().Connect([&] { started = true; });
    initialization.Initialize(prefs);

    EXPECT_EQ(title, "Brakkon cannot start");
    EXPECT_NE(message.find("InitializationQueueConfiguration.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_FALSE(started);
}

// The broken text stops right after the colon, where JSON still needs a value and a closing brace.
// The last argument names each run after its case, so a failure reads as Missing or NotJson
// instead of an index; such names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Files, QueueConfigurationProblem,
                         ::testing::Values(Case{"Missing", nullptr, "InitializationQueueConfiguration"},
                                           Case{"NotJson", "{\"$type\": ", "InitializationQueueConfiguration"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
