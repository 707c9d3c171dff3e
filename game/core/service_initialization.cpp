/*
 * Connects the game to its modules at start. Initialize registers four groups of settings as
 * service singletons, gives the ad module's player info the saved settings, looks up the queue's
 * configuration and applies it to the shared initialization queue. When the queue completes, its
 * callback returns to this object, which attaches the ad listeners and then signals that the
 * services are ready. The A/B test data made in the constructor is shared with the registered
 * settings, not copied.
 */
#include "game/core/service_initialization.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/types/type_info.h"
#include "game/core/advertising_ab_test_data.h"
#include "game/core/advertising_necessary_game_data.h"
#include "game/core/custom_ad_placement_type.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/in_game_ab_test_data.h"
#include "modules/advertising/ads/advertising_settings.h"
#include "modules/advertising/ads/editor_advertising_service.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/analytics/core/analytics_processor.h"
#include "modules/analytics/core/purchase_analytics_parameters_implementor.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace game {
namespace {

namespace general = modules::general;
namespace queue = general::initialization_queue;

// Kept in a function so that it exists on first use, whenever UseProblemWindow is called, even
// before there is a ServiceInitialization. It is empty until then, and callers must test it.
std::function<void(const std::string&, const std::string&)>& ProblemWindow() {
    static std::function<void(const std::string&, const std::string&)> show;
    return show;
}

// Builds the two analytics back ends, each with its own settings singleton, and registers them as
// one list. A further back end is added to this list.
void RegisterAnalyticsSettings() {
    using general::abstraction::IAnalyticsManagerSettings;
    using general::abstraction::IAnalyticsService;
    auto settings =
        std::make_shared<modules::analytics::AnalyticsManagerSettings>(std::vector<std::shared_ptr<IAnalyticsService>>{
            std::make_shared<modules::firebase::FirebaseAnalyticsServiceImplementor>(
                &general::ScriptableSingleton<modules::firebase::KvFirebaseSettings>::Instance()),
            std::make_shared<modules::adjust::AdjustAnalyticsServiceImplementor>(
                general::ScriptableSingleton<modules::adjust::KvAdjustSettings>::Instance())});
    // Registered under the interface, which is the type the entry is known by; the concrete class
    // is named only here.
    general::Services::CreateServiceSingleton<IAnalyticsManagerSettings>(
        std::static_pointer_cast<IAnalyticsManagerSettings>(settings));
}

// The pointers passed in are the ones this object holds, so the in-game test data in the list is
// the same object that inGameAbTestData() returns.
void RegisterAbTestSettings(
    const std::shared_ptr<AdvertisingAbTestData>& advertisingAbTestData,
    const std::shared_ptr<InGameAbTestData>& inGameAbTestData,
    const std::shared_ptr<general::abstraction::RemoteAvailabilityAbTestData>& remoteAvailabilityAbTestData) {
    auto settings = std::make_shared<modules::abtest::AbTestServiceSettings>();
    settings->ProjectName = "brakkon";
    // Besides the game's own two, the test data of the modules whose values the game decides: ad revenue, the
    // remote switches and the game's sampling table. The modules' other test data are listed in the content.
    settings->SetTestData({advertisingAbTestData, inGameAbTestData,
                           std::make_shared<modules::analytics::AdRevenueAbTestData>(), remoteAvailabilityAbTestData,
                           std::make_shared<CustomModulesSamplingABTestData>()});
    general::Services::CreateServiceSingleton<modules::abtest::IAbTestServiceSettings>(
        std::static_pointer_cast<modules::abtest::IAbTestServiceSettings>(settings));
}

// The game's ad networks and its ten placements. Each placement reuses its kind's "Default" placement with one rule
// of its own that always passes, so only the advertising module's rules for the kind decide.
void RegisterAdvertisingSettings(const std::shared_ptr<AdvertisingAbTestData>& advertisingAbTestData) {
    using general::abstraction::AdAvailabilityParameter;
    using general::abstraction::AdPlacementModel;
    using general::abstraction::IAdvertisingManagerSettings;
    auto settings = std::make_shared<modules::advertising::AdvertisingManagerSettings>();
    settings->SetAdServices(
        {std::make_shared<modules::advertising::MaxAdvertisingServiceImplementor>(),
         std::make_shared<modules::advertising::EditorAdvertisingServiceImplementor>(
             general::ScriptableSingleton<modules::advertising::AdvertisingEditorSettings>::Instance())});
    // Made without the player's settings; Initialize fetches this same object again through
    // PlayerInfoForAds and supplies them.
    settings->SetAdvertisingInfo(std::make_shared<AdvertisingNecessaryGameData>());
    // The same object also goes to the A/B test service, so both modules work on one set of ad
    // values.
    settings->SetAbTestData({advertisingAbTestData});
    std::vector<AdAvailabilityParameter> parameters;
    std::vector<AdPlacementModel> placements;
    for (const auto& row : CustomAdPlacementType::kRows) {
        // One name ties the pair together: the parameter is registered under it and the placement
        // lists it as its rule. If the two differed, the placement would name a rule that is not
        // there.
        const std::string parameter(row.availabilityParameter);
        parameters.emplace_back(row.module, parameter, [](const std::string&) { return true; });
        placements.emplace_back(row.module, std::string(row.placement), std::vector<std::string>{parameter}, nullptr,
                                std::string(general::abstraction::AdPlacementType::DefaultPlacement));
    }
    settings->SetAdAvailabilityParameters(std::move(parameters));
    settings->SetAdvertisingPlacements(std::move(placements));
    general::Services::CreateServiceSingleton<IAdvertisingManagerSettings>(
        std::static_pointer_cast<IAdvertisingManagerSettings>(settings));
}

void RegisterPurchaseAnalyticsParameters() {
    using general::abstraction::IPurchaseAnalyticsParameters;
    general::Services::CreateServiceSingleton<IPurchaseAnalyticsParameters>(
        std::static_pointer_cast<IPurchaseAnalyticsParameters>(
            std::make_shared<modules::analytics::PurchaseAnalyticsParametersImplementor>()));
}

// The queue's configuration, or null with the reason the player is shown.
const queue::InitializationQueueConfiguration* FindQueueConfiguration(std::string& reason) {
    auto* resources = engine::Resources::Current();
    if (!resources) {
        reason = "no content is open";
        return nullptr;
    }
    // The type asked of Find and the type of the cast must stay the same, since static_cast checks
    // nothing at run time.
    return static_cast<const queue::InitializationQueueConfiguration*>(resources->Find(
        ServiceInitialization::kQueueConfiguration, engine::TypeOf<queue::InitializationQueueConfiguration>(), reason));
}

// What the ad module asks the game about the player, as the game registered it.
AdvertisingNecessaryGameData* PlayerInfoForAds() {
    // Goes through the registered settings instead of keeping a pointer of its own. The result is
    // null before RegisterAdvertisingSettings has run, or when the info is of another class, so
    // each caller tests it.
    const auto settings = general::Services::AdvertisingManagerSettings();
    return settings ? dynamic_cast<AdvertisingNecessaryGameData*>(settings->advertisingInfo().get()) : nullptr;
}

}  // namespace

// The test data exists from construction on, so inGameAbTestData() can be read before Initialize.
ServiceInitialization::ServiceInitialization()
    : advertisingAbTestData_(std::make_shared<AdvertisingAbTestData>()),
      inGameAbTestData_(std::make_shared<InGameAbTestData>()),
      remoteAvailabilityAbTestData_(std::make_shared<general::abstraction::RemoteAvailabilityAbTestData>()) {}

ServiceInitialization::~ServiceInitialization() {
    // The registered ad settings are shared and can live longer than this object, so their pointer
    // to the preferences is cleared here, while the preferences still exist.
    if (AdvertisingNecessaryGameData* player = PlayerInfoForAds()) player->UseSettings(nullptr);
}

void ServiceInitialization::UseProblemWindow(std::function<void(const std::string&, const std::string&)> show) {
    // Replaces any earlier window; an empty function goes back to logging only.
    ProblemWindow() = std::move(show);
}

void ServiceInitialization::Initialize(PrefsService& prefs) {
    // All settings are registered before the queue is applied, so that modules find them as they
    // start.
    RegisterAnalyticsSettings();
    RegisterAbTestSettings(advertisingAbTestData_, inGameAbTestData_, remoteAvailabilityAbTestData_);
    RegisterAdvertisingSettings(advertisingAbTestData_);
    RegisterPurchaseAnalyticsParameters();
    // Must follow RegisterAdvertisingSettings: before it there is no player info, and the
    // preferences would be passed over without a word.
    if (AdvertisingNecessaryGameData* player = PlayerInfoForAds()) player->UseSettings(&prefs);

    std::string reason;
    const auto* configuration = FindQueueConfiguration(reason);
    // Leaves before the queue is touched, so OnServicesInitialized is not raised on this path.
    // Without open content the message ends in "(InitializationQueueConfiguration.json) could not
    // be read: no content is open".
    if (!configuration) {
        const std::string message = fmt::format(
            "The game cannot start: its module list ({}.json) could not be read: {}", kQueueConfiguration, reason);
        engine::log::Error("ServiceInitialization", message);
        // Tested first, since calling an empty std::function throws.
        if (ProblemWindow()) ProblemWindow()("Brakkon cannot start", message);
        return;
    }
    auto& initializationQueue = queue::InitializationQueue::Instance();
    // Both callbacks are set before Apply, so that a queue that completes within that call still
    // reports. The callback holds a plain pointer to this object while the queue is a singleton,
    // so this object has to live until the queue is through.
    initializationQueue.SetOnComplete([this] { OnInitQueueComplete(); });
    // An error is only logged here; it neither raises the signal nor shows the problem window.
    initializationQueue.SetOnError([](const general::ioc::Object&, queue::InitializationStatus status) {
        general::CustomDebug::LogError(fmt::format("Error has occured while initialization: {}", ToString(status)));
    });
    initializationQueue.Apply(*configuration);
}

void ServiceInitialization::OnInitQueueComplete() {
    // The listeners come first, so that progress caused by a handler of the signal below already
    // reaches the ad module.
    if (AdvertisingNecessaryGameData* player = PlayerInfoForAds()) player->InitListeners();
    onServicesInitialized_.Emit();
}

}  // namespace game
