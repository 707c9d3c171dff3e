#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/standins/platform/native_library_stand_in.h"
#include "desktop/standins/store/store_stand_in.h"
#include "engine/base/application.h"
#include "engine/base/main_thread.h"
#include "engine/storage/settings_store.h"
#include "modules/advertising/store/purchase_results.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_manager.h"
#include "modules/advertising/store/store_utilities.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/platform/application_state.h"
#include "modules/platform/native_library.h"
#include "modules/platform/platform_contracts.h"
#include "tests/engine/resources/content_fixture.h"

namespace modules::store::testing {

using general::DateTime;

// The true time at which the tests' sessions start, and a day of it.
inline const DateTime kStart(2026, 3, 2, 10, 0, 0, 0, general::DateTimeKind::Utc);
inline constexpr std::int64_t kDay = DateTime::kTicksPerDay;

inline const engine::ApplicationInfo& Application() {
    static const engine::ApplicationInfo application = [] {
        engine::ApplicationInfo info;
        info.identifier = "com.studio.brakkon";
        info.name = "Brakkon";
        info.version = "1.4.0";
        return info;
    }();
    return application;
}

// The device's native side, one for the test program as on a device.
inline void InstallDevice() {
    static const auto device = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
    if (platform::NativeLibrary::Current() != device) platform::NativeLibrary::Install(device);
}

// The true time as a test sets it, whatever the device clock says.
class TrueTime final : public platform::IServerTimeChecker {
public:
    explicit TrueTime(DateTime now) : now(now) {}
    DateTime CheckedDate() const override { return now; }
    DateTime RealUtcTime() const override { return now; }
    DateTime now;
};

class FixedAdvertisingId final : public platform::IAdvertisingIdentifier {
public:
    void GetAdvertisingIdentifier(std::function<void(const std::string&)> callback, bool) override {
        callback("ad-id-1");
    }
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int, bool) override { co_return std::string("ad-id-1"); }
    void Initialize() override {}
};

// A purchase service that only names its store, for the catalogue's rules.
class NamedStore final : public IPurchasingModule {
public:
    explicit NamedStore(StoreType type) : type_(type) {}
    StoreType storeType() const override { return type_; }
    void Initialize(std::weak_ptr<IStoreListener>, const ConfigurationBuilder&) override {}

private:
    StoreType type_;
};

inline StoreItemSettings Item(std::string id, ProductType type, int tier = 1,
                              iap::SubscriptionType period = iap::SubscriptionType::None) {
    StoreItemSettings item;
    item.id = std::move(id);
    item.itemType = type;
    item.priceTier = tier;
    item.subscriptionType = period;
    return item;
}

// A small catalogue: a coin pack, the no-ads item and a weekly subscription.
inline std::vector<StoreItemSettings> SmallCatalogue() {
    return {Item("coins_pack_1", ProductType::Consumable, 1), Item("noads", ProductType::NonConsumable, 4),
            Item("diamondweekly", ProductType::Subscription, 5, iap::SubscriptionType::Weekly)};
}

// One start of the game's store over a data folder: the saved settings, the test store with its ledger, and the
// store manager, stepped frame by frame as the game steps them. Destroying it without Close() is a kill: the
// settings keep what the last frame saved.
class StoreSession {
public:
    StoreSession(const std::filesystem::path& folder, DateTime trueNow,
                 desktop::standins::DialogLayer* dialogs = nullptr,
                 std::vector<StoreItemSettings> catalogue = SmallCatalogue())
        : settings_(engine::storage::SettingsStore::Open(folder)), trueTime_(std::make_shared<TrueTime>(trueNow)) {
        InstallDevice();
        general::TargetSettings::UseApplication(&Application());
        general::CustomPlayerPrefs::UseStore(&settings_);
        platform::ReachabilityHandler::Instance().SetNetworkStatus(platform::NetworkStatus::ReachableViaWiFi);
        auto storeSettings = std::make_shared<StoreSettings>();
        storeSettings->SetStoreItemsSettings(std::move(catalogue));
        standIn_ = std::make_shared<desktop::standins::StoreStandIn>(
            folder, dialogs, [time = trueTime_] { return time->now; },
            desktop::standins::StoreStandIn::CatalogueOf(*storeSettings));
        PurchasingPlatform::Install(standIn_);
        manager_ = std::make_shared<StoreManager>();
        const auto error =
            manager_->Initialize(storeSettings, std::make_shared<FixedAdvertisingId>(), trueTime_, nullptr, nullptr);
        EXPECT_FALSE(error) << error.value_or("");
        Frames();
    }
    ~StoreSession() {
        PurchasingPlatform::Install(nullptr);
        StoreUtilities::SetServerTimeChecker(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // Frames of the game: the main thread's queue and the modules' scheduler run, then the settings are saved as at
    // a frame's end.
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            mainThread_.Drain();
            static_cast<general::Scheduler&>(*general::Scheduler::Instance()).FrameStep(1.0f / 60, 1.0f / 60);
            settings_.Save();
        }
    }

    // The store's answers waiting now, given on a thread of the store's own, as a device's store may give them; the
    // game's frames do not run meanwhile.
    void AnswerOnTheStoresThread() {
        std::thread store([this] { mainThread_.Drain(); });
        store.join();
    }

    StoreManager& manager() { return *manager_; }
    desktop::standins::StoreStandIn& standIn() { return *standIn_; }
    TrueTime& trueTime() { return *trueTime_; }

    // Buys and answers each outcome with `handled`; the results heard.
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> Buy(const std::string& id, bool handled,
                                                               const std::string& placement = {}) {
        std::vector<std::shared_ptr<iap::IPurchaseItemResult>> results;
        manager_->PurchaseItem(
            id,
            [&results, handled](const auto& result) {
                results.push_back(result);
                return handled;
            },
            placement, nullptr);
        Frames();
        return results;
    }

private:
    engine::MainThreadQueue mainThread_;
    engine::storage::SettingsStore settings_;
    std::shared_ptr<TrueTime> trueTime_;
    std::shared_ptr<desktop::standins::StoreStandIn> standIn_;
    std::shared_ptr<StoreManager> manager_;
};

}  // namespace modules::store::testing
