#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/standins/store/store_ledger.h"
#include "engine/types/type_registry.h"
#include "game/core/internet/internet_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/meta.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_manager.h"
#include "modules/advertising/store/store_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/application_state.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/server_clock.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/support/temporary_folder.h"

namespace game {

// The game's subscriptions over a data folder, started and killed as the game is: the saved settings, the test store
// with its ledger and the store manager, the shop's products, and the server's clock that the test sets.
class SubscriptionSessionTest : public testsupport::ShippedContentTest {
protected:
    using DateTime = modules::general::DateTime;
    using SubscriptionType = modules::general::abstraction::SubscriptionType;

    static constexpr std::int64_t kDay = 86400;
    inline static const DateTime kStart{2026, 3, 2, 10, 0, 0, 0, modules::general::DateTimeKind::Utc};
    inline static const std::int64_t kStartSeconds = kStart.ToUnixMilliseconds() / 1000;

    SubscriptionSessionTest() {
        RegisterShopDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        engine::Types().Add<modules::general::abstraction::in_app_purchase::IStoreManager>();
        modules::store::RegisterStoreTypes(engine::Types());
        clock_.realtime = 1;
        server_.server = kStartSeconds;
        contexts_.meta->isGems(true);
        contexts_.meta->gemsEntity()->AddLong(0);
    }
    ~SubscriptionSessionTest() override { Kill(); }

    // A start of the game at the true time `now`, with the shipped catalogue: the shop waits for every product of
    // its content before it knows its prices.
    void Start(DateTime now = kStart) {
        Start(now, resources_.Load<modules::store::StoreSettings>("Store/StoreSettings")->storeItemsSettings());
    }
    void Start(DateTime now, std::vector<modules::store::StoreItemSettings> catalogue) {
        session_.emplace(folder_.path(), now, nullptr, std::move(catalogue));
        modules::general::Services::CreateServiceSingleton<
            modules::general::abstraction::in_app_purchase::IStoreManager, modules::store::StoreManager>(
            std::shared_ptr<modules::store::StoreManager>(std::shared_ptr<void>(), &session_->manager()));
        shop_ = std::make_unique<ShopService>(contexts_, prefs_, internet_);
        service_ = std::make_unique<SubscriptionServiceImpl>(contexts_, prefs_, *shop_, clock_, server_, internet_,
                                                             nullptr, nullptr);
        changed_ = service_->OnActiveSubscriptionChanged().Connect(
            [this](ISubscriptionService&, const std::shared_ptr<const ISubscription>& subscription) {
                announced_.push_back(subscription ? subscription->Type() : std::optional<SubscriptionType>());
            });
    }
    // As a kill would: nothing more is saved than the last frame saved.
    void Kill() {
        changed_.Disconnect();
        service_.reset();
        shop_.reset();
        modules::general::Services::Reset();
        session_.reset();
    }
    // Frames of the game for so many seconds of game time; each ends with the settings saved.
    void Play(float seconds) {
        constexpr float kFrame = 1.0f / 10;
        for (float played = 0; played < seconds; played += kFrame) {
            clock_.realtime += kFrame;
            session_->Frames(1);
            static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance())
                .FrameStep(kFrame - 1.0f / 60, kFrame - 1.0f / 60);
        }
    }

    SubscriptionPurchaseResult Buy(SubscriptionType type) {
        std::optional<SubscriptionPurchaseResult> heard;
        service_->Purchase(type, [&](const SubscriptionPurchaseResult& result) { heard = result; });
        Play(0.5f);
        EXPECT_TRUE(heard) << "the purchase never ended";
        return heard.value_or(SubscriptionPurchaseResult{});
    }

    // A purchase in the store's ledger, as a purchase on another device or one whose game was killed leaves it.
    void Ledger(const char* product, std::int64_t days, bool confirmed) {
        desktop::standins::StoreLedger ledger(folder_.path());
        desktop::standins::LedgerPurchase purchase;
        purchase.transactionId = ledger.NextTransactionId();
        purchase.productId = product;
        purchase.type = modules::store::ProductType::Subscription;
        purchase.purchaseTime = kStart.ToUnixMilliseconds();
        purchase.expiryTime = purchase.purchaseTime + days * kDay * 1000;
        purchase.confirmed = confirmed;
        ASSERT_TRUE(ledger.Add(purchase));
    }

    SubscriptionStorageUnit Stored(SubscriptionType type) {
        SubscriptionStorage storage(prefs_);
        const auto unit = storage.GetUnitByType(type);
        return unit ? *unit : SubscriptionStorageUnit(type);
    }
    // A record as the game kept it, in a started game that has not read its records yet.
    void Record(SubscriptionType type, std::int64_t start, std::int64_t expiration, std::int64_t given = 0) {
        prefs_.SetLong(SubscriptionStorage::GetStartPrefsKey(type), start);
        prefs_.SetLong(SubscriptionStorage::GetExpirationPrefsKey(type), expiration);
        prefs_.SetLong(SubscriptionStorage::GetLatestRewardGiveTimestampPrefsKey(type), given);
    }
    // The device's network, as the platform tells it.
    static void Network(bool reachable) {
        modules::platform::ReachabilityHandler::Instance().SetNetworkStatus(
            reachable ? modules::platform::NetworkStatus::ReachableViaWiFi
                      : modules::platform::NetworkStatus::NotReachable);
    }
    std::int64_t Gems() const { return contexts_.meta->gemsEntity()->longValue().value; }

    testsupport::TemporaryFolder folder_;
    std::optional<modules::store::testing::StoreSession> session_;
    testsupport::StepTime clock_;
    testsupport::ServerClock server_;
    InternetService internet_{contexts_, clock_};
    std::unique_ptr<ShopService> shop_;
    std::unique_ptr<SubscriptionServiceImpl> service_;
    engine::Connection changed_;
    std::vector<std::optional<SubscriptionType>> announced_;
};

}  // namespace game
