// The store brought up by the start-up queue as the game's content configures it: the advertising id first, then
// the catalogue asset, then the manager, which sells the whole catalogue through the test store.
#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "modules/advertising/store/store_types.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/platform/platform_types.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/modules/framework/startup/queue_configuration.h"
#include "tests/modules/platform/dialog_fixture.h"

namespace modules::store::testing {
namespace {

namespace queue = general::initialization_queue;

TEST(StoreModuleQueue, BringsUpTheContentsCatalogueAndTheManagerInTheirOrder) {
    InstallDevice();
    engine::RegisterResourceTypes(engine::Types());
    general::ioc::RegisterIocTypes(engine::Types());
    general::abstraction::RegisterAbstractionTypes(engine::Types());
    general::RegisterStartupTypes(engine::Types());
    general::RegisterRuntimeTypes(engine::Types());
    platform::RegisterPlatformTypes(engine::Types());
    RegisterStoreTypes(engine::Types());
    general::TargetSettings::UseApplication(&Application());
    engine::MainThreadQueue mainThread;
    testsupport::ContentFolder data;
    auto settings = engine::storage::SettingsStore::Open(data.root());
    // The store is handed over by address, so it is declared before this guard: locals are
    // destroyed in reverse, and the guard goes first.
    const engine::ScopedInstall storeInstalled(&general::CustomPlayerPrefs::UseStore, &settings);
    platform::ReachabilityHandler::Instance().SetNetworkStatus(platform::NetworkStatus::ReachableViaWiFi);
    // The game keeps its content for the process, and the locator keeps the catalogue asset registered.
    static engine::Resources resources(platform::GameContentFolder());
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    const auto* catalogue = resources.Load<StoreSettings>("Store/StoreSettings");
    ASSERT_NE(catalogue, nullptr);
    auto standIn = std::make_shared<desktop::standins::StoreStandIn>(
        data.root(), nullptr, [] { return DateTime(2026, 3, 2, 10, 0, 0, 0, general::DateTimeKind::Utc); },
        desktop::standins::StoreStandIn::CatalogueOf(*catalogue));
    const engine::ScopedInstall purchasingPlatformInstalled(&PurchasingPlatform::Install, standIn);

    queue::InitializationQueueConfiguration configuration;
    auto& bindings = testsupport::BindingsOf(configuration);
    // The manager is listed first though it is to come up last: the order of this list is not the
    // order of starting.
    bindings.push_back({"Modules.Store.StoreManager", {}, {}, queue::SupportedPlarforms::All});
    bindings.push_back({"Modules.Store.StoreSettings", {}, "Store/StoreSettings", queue::SupportedPlarforms::All});
    bindings.push_back({"Modules.General.AdvertisingIdentifierService", {}, {}, queue::SupportedPlarforms::All});
    engine::World world;
    queue::InitializationQueue startUp(general::Services::Container());
    startUp.SetEngineObjects(queue::InitializationQueue::EngineObjects::Of(world));
    bool complete = false;
    startUp.SetOnComplete([&] { complete = true; });
    startUp.SetOnError([](const general::ioc::Object&, queue::InitializationStatus status) {
        ADD_FAILURE() << "a service failed to start: " << static_cast<int>(status);
    });
    // The flag is read straight after this call, so completion has to be reported before Apply
    // returns, with no frame run yet.
    startUp.Apply(configuration);
    ASSERT_TRUE(complete) << "the store reports ready before the purchase service answers";

    const auto manager = general::Services::GetService<iap::IStoreManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isInitialized());
    // Each turn runs the work posted to the main thread, then advances the scheduler by a sixtieth
    // of a second. Three turns are the most the manager may take to become initialised.
    for (int frame = 0; frame < 3; ++frame) {
        mainThread.Drain();
        static_cast<general::Scheduler&>(*general::Scheduler::Instance()).FrameStep(1.0f / 60, 1.0f / 60);
    }
    ASSERT_TRUE(manager->isInitialized());
    const auto items = manager->storeItems();
    // The loop below sees only the items that exist; this count is what catches one dropped from
    // the catalogue.
    ASSERT_EQ(items.size(), catalogue->storeItemsSettings().size());
    for (const auto& item : items) {
        // The product id is the identifier behind a fixed prefix: "noads" gives
        // "com.studio.brakkon.iap.noads".
        EXPECT_EQ(item->productId(), "com.studio.brakkon.iap." + item->identifier());
        EXPECT_TRUE(item->isPriceActual()) << item->identifier();
        EXPECT_GT(item->tierPrice(), 0) << item->identifier();
    }
    for (const char* subscription : {"diamondweekly", "diamondmonthly", "diamondyearly"}) {
        EXPECT_TRUE(manager->GetStoreItem(subscription)->isSubscription()) << subscription;
    }
    EXPECT_TRUE(manager->GetStoreItem("noads")->isNonConsumable());
    EXPECT_TRUE(manager->GetStoreItem("nosubscription")->isNonConsumable());
}

}  // namespace
}  // namespace modules::store::testing
