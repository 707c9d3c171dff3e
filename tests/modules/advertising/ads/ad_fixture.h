/*
 * Supplies in-memory doubles for an ad network, the player and the A/B data, and a fixture that
 * runs a real AdvertisingManager over them. A test sets plain fields on the doubles, the manager
 * reads them through the overridden interfaces, and what it shows comes back as placement names in
 * the shown lists. The fixture points process-wide hooks (preferences store, manager clock) at its
 * own members, so it must outlive whatever uses them. Start builds the manager and then steps the
 * shared scheduler once, and tests ask about placements after that.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/settings_store.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/advertising/ads/advertising_manager.h"
#include "modules/advertising/ads/advertising_types.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/modules/analytics/core/recording_processor.h"

namespace modules::advertising::testing {

using general::services_initialization::IInitializable;

class FakeInterstitial final : public InterstitialModuleImplementor {
public:
    using InterstitialModuleImplementor::InterstitialModuleImplementor;
    // Stays as the test sets it: showing an ad does not clear it, so an availability that turns
    // false while this is true comes from a rule and not from a used-up ad.
    bool loaded = false;
    std::vector<std::string> shown;
    bool isInterstitialAvailable() const override { return loaded; }
    // Records the request and reports nothing back. A test that needs the show or hide event
    // raises it itself with InvokeOnAdShow or InvokeOnAdHide.
    void ShowInterstitial(const std::string& placement) override { shown.push_back(placement); }
};

class FakeRewardedVideo final : public RewardedVideoModuleImplementor {
public:
    using RewardedVideoModuleImplementor::RewardedVideoModuleImplementor;
    bool loaded = false;
    std::vector<std::string> shown;
    bool isVideoAvailable() const override { return loaded; }
    void ShowVideo(const std::string& placement) override { shown.push_back(placement); }
};

class FakeBanner final : public BannerModuleImplementor {
public:
    using BannerModuleImplementor::BannerModuleImplementor;
    bool loaded = false;
    std::vector<std::string> shown;
    bool isBannerAvailable() const override { return loaded; }
    void ShowBanner(const std::string& placement) override { shown.push_back(placement); }
    // Leaves no trace, so a hide has to be observed through the controller's answer.
    void HideBanner() override {}
};

// An ad network with one ad of each kind, which comes up at once.
class FakeNetwork final : public IAdvertisingService {
public:
    // The ad modules receive a reference to a service that is still being constructed.
    // initialized_ is declared last and does not exist yet here, so a module's constructor must
    // not connect to it.
    FakeNetwork()
        : interstitial(std::make_shared<FakeInterstitial>(*this)),
          video(std::make_shared<FakeRewardedVideo>(*this)),
          banner(std::make_shared<FakeBanner>(*this)) {}

    std::shared_ptr<FakeInterstitial> interstitial;
    std::shared_ptr<FakeRewardedVideo> video;
    std::shared_ptr<FakeBanner> banner;

    bool isSupportedByCurrentPlatform() const override { return true; }
    std::string serviceName() const override { return "fake"; }
    // Hands out shares of the same three objects the public fields hold, so a flag set through a
    // field is seen by whoever took the module from this list.
    std::vector<std::shared_ptr<abstraction::IEventAds>> supportedAdsModules() const override {
        return {banner, interstitial, video};
    }
    engine::Signal<IInitializable&, general::services_initialization::InitializationStatus>& onServiceInitialized()
        override {
        return initialized_;
    }
    bool isAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports success during the call itself. A listener has to be connected beforehand, and the
    // order in which a test calls this on several networks is the order in which they come up.
    void Initialize() override {
        initialized_.Emit(*this, general::services_initialization::InitializationStatus::Success);
    }

    static void Describe(engine::TypeBuilder<FakeNetwork>& type) { type.Name("Tests.FakeNetwork"); }

private:
    engine::Signal<IInitializable&, general::services_initialization::InitializationStatus> initialized_;
};

// What the game tells the ad module about the player, set by the test.
class FakePlayer final : public abstraction::IAdvertisingNecessaryInfo {
public:
    // The fields are read afresh on each query, so a test may change them after the manager has
    // started. Changing one emits none of the signals below.
    bool subscription = false;
    bool noAds = false;
    bool personalDataDeleted = false;
    // The rule cases lean on this value: an interstitial minimum of 10 refuses the player, and a
    // minimum of 9 lets the player through.
    std::int32_t level = 10;

    bool isSubscriptionActive() const override { return subscription; }
    bool isNoAdsActive() const override { return noAds; }
    engine::Signal<>& onPurchasesListUpdate() override { return purchases_; }
    bool isPersonalDataDeleted() const override { return personalDataDeleted; }
    engine::Signal<>& onPersonalDataDeletingDetect() override { return deleted_; }
    std::int32_t currentPlayerLevel() const override { return level; }
    engine::Signal<std::int32_t>& onPlayerLevelUpdate() override { return level_; }

private:
    engine::Signal<> purchases_;
    engine::Signal<> deleted_;
    engine::Signal<std::int32_t> level_;
};

// The game's A/B object: the in-game values and the reward schedule.
struct GameAdvertisingAbTestData final : DefaultAdvertisingTestData, abstraction::IAbTestRewardSettingsData {
    // The expected results depend on these numbers. With a banner minimum of 2000 the default
    // player at level 10 gets no banner while level 2001 does, and the delay of 8 is what Pass(8)
    // waits out.
    GameAdvertisingAbTestData() {
        minLevelForBannerShowing_ = 2000;
        delayBetweenInterstitials_ = 8;
        delayBetweenInactivityInterstitials_ = 40;
    }
    // Empty unless a test fills it; the getter returns a copy, so later changes here do not reach
    // a list already taken.
    std::vector<abstraction::RvPlacementAbTestData> rewards;
    std::vector<abstraction::RvPlacementAbTestData> GetRewardsSettings() override { return rewards; }
};

// The rules and placements that the game registers at start-up: one always-passing rule per placement, and the
// placement built on its kind's "Default".
inline void AddGamePlacements(AdvertisingManagerSettings& settings) {
    struct Entry {
        const char* placement;
        const char* rule;
        AdModule module;
    };
    static constexpr Entry entries[] = {
        {"result_chest", "CustomAdPlacementType.ResultChest", AdModule::RewardedVideo},
        {"shop_gems", "CustomAdPlacementType.ShopGems", AdModule::RewardedVideo},
        {"double_reward", "CustomAdPlacementType.DoubleReward", AdModule::RewardedVideo},
        {"shop_coins", "CustomAdPlacementType.ShopCoins", AdModule::RewardedVideo},
        {"reward_screen", "CustomAdPlacementType.RewardScreen", AdModule::RewardedVideo},
        {"daily_gifts", "CustomAdPlacementType.DailyGifts", AdModule::RewardedVideo},
        {"fuel_refill", "CustomAdPlacementType.FuelRefill", AdModule::RewardedVideo},
        {"chest_timer", "CustomAdPlacementType.ChestTimer", AdModule::Interstitial},
        {"shop_chest", "CustomAdPlacementType.ShopChest", AdModule::Interstitial},
        {"shop_cards", "CustomAdPlacementType.ShopCards", AdModule::Interstitial},
    };
    // Rules and placements are joined by name alone: the string registered as a rule must be the
    // same one its placement lists. "chest_timer", for instance, lists
    // "CustomAdPlacementType.ChestTimer", which is added in the same pass of the loop.
    std::vector<AdAvailabilityParameter> rules;
    std::vector<AdPlacementModel> placements;
    for (const auto& entry : entries) {
        rules.emplace_back(entry.module, entry.rule, [](const std::string&) { return true; });
        placements.emplace_back(entry.module, entry.placement, std::vector<std::string>{entry.rule}, nullptr,
                                std::string(abstraction::AdPlacementType::DefaultPlacement));
    }
    settings.SetAdAvailabilityParameters(std::move(rules));
    settings.SetAdvertisingPlacements(std::move(placements));
}

inline void StepScheduler() {
    // The cast result is dereferenced without a check, so the installed scheduler has to be a
    // general::Scheduler.
    std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(0.016f, 0.016f);
}

// A manager over the given networks and A/B data, with the game's placements, on a settings store of its own and a
// clock that the test moves.
class AdManagerFixture {
public:
    AdManagerFixture() {
        RegisterAdvertisingTypes(engine::Types());
        engine::Types().Add<FakeNetwork>();
        // The store and the clock are handed over by address and by a captured this, so a fixture
        // must not be copied or moved once built. Building a second one redirects both hooks to
        // the newer fixture.
        general::CustomPlayerPrefs::UseStore(&store_);
        analytics::testing::Device();
        analytics::testing::LocatorProcessor();
        AdvertisingManager::UseClock([this] { return now; });
    }
    // Members are destroyed after this body, store_ first because it is declared last. Both hooks
    // must therefore be withdrawn here, or they would refer to dead objects. A manager still held
    // at this point is destroyed later, with neither hook in place.
    ~AdManagerFixture() {
        AdvertisingManager::UseClock(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // Starts the manager; the game's A/B object unless others are given.
    void Start(std::vector<std::shared_ptr<IAdvertisingService>> networks,
               std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData = {}) {
        // The default object is added just for an empty list. A caller that passes its own list
        // and still wants abTest has to include it.
        if (abTestData.empty()) abTestData.push_back(abTest);
        AdvertisingManagerSettings settings;
        AddGamePlacements(settings);
        manager = std::make_shared<AdvertisingManager>();
        manager->Initialize(std::move(networks), player, std::move(abTestData), settings.adAvailabilityParameters(),
                            settings.advertisingPlacements());
        StepScheduler();
    }

    // The manager's clock reads now on each call, so the move takes effect at the next question
    // without restarting anything.
    void Pass(double seconds) { now = now.AddSeconds(seconds); }

    // A fixed starting time keeps delay checks independent of the machine's clock.
    general::DateTime now{2026, 12, 28, 12, 0, 0};
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<GameAdvertisingAbTestData> abTest = std::make_shared<GameAdvertisingAbTestData>();
    std::shared_ptr<AdvertisingManager> manager;

private:
    engine::storage::SettingsStore store_;
};

}  // namespace modules::advertising::testing
