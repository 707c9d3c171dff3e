#include "game/economy/offers/offers_service.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class Clock final : public ITimeService {
public:
    float DeltaTime() const override { return 0; }
    float UnscaledDeltaTime() const override { return 0; }
    float FixedDeltaTime() const override { return 0; }
    float RealtimeSinceStartup() const override { return 0; }
    float GameTime() const override { return 0; }
    std::int64_t Timestamp() const override { return now; }
    void SetTimeScale(float) override {}
    void ResetDeltaTime() override {}
    std::int64_t now = 1000;
};

class ServerClock final : public ITimeValidationService {
public:
    engine::Signal<ITimeValidationService&, std::int64_t>& OnServerTimestampRefreshed() override { return refreshed_; }
    engine::Signal<ITimeValidationService&>& OnServerTimestampRefreshFailed() override { return failed_; }
    bool IsServerTimestampFetched() const override { return server != 0; }
    void StartTimeValidation() override {}
    std::int64_t ServerTimestamp() const override { return server; }
    std::int64_t server = 0;

private:
    engine::Signal<ITimeValidationService&, std::int64_t> refreshed_;
    engine::Signal<ITimeValidationService&> failed_;
};

class OffersServiceTest : public testsupport::ServiceTest {
protected:
    OffersServiceTest() {
        RegisterOffersTypes(engine::Types());
    }
    Clock clock_;
    InternetService internet_{contexts_, clock_};
    ShopService shop_{contexts_, prefs_, internet_};
    OffersService offers_{contexts_, shop_, prefs_};
};

TEST_F(OffersServiceTest, GivenOffersAndGroupsAreKeptAcrossRestarts) {
    EXPECT_FALSE(offers_.areOffersAvailable());
    offers_.GiveOffer(0.0f, "starter_pack");
    offers_.GiveGroupOffer(3600.0f, {"gears_offer", "legendary_chest_offer"});
    EXPECT_TRUE(offers_.IsActiveOfferValidated("starter_pack"));  // an untimed offer needs no server time

    OffersService again(contexts_, shop_, prefs_);
    const auto& active = again.activeOffers();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->id, "starter_pack");
    EXPECT_EQ(dynamic_cast<const SavedOfferGroup*>(active[0].get()), nullptr);
    const auto* group = dynamic_cast<const SavedOfferGroup*>(active[1].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->id.size(), 36u);
    EXPECT_EQ(group->offerShopItemsIds, (std::vector<std::string>{"gears_offer", "legendary_chest_offer"}));
    ASSERT_EQ(again.savedTimeValidationOfferRequests().size(), 1u);
    EXPECT_EQ(again.savedTimeValidationOfferRequests()[0].offerId, group->id);
    EXPECT_FLOAT_EQ(again.savedTimeValidationOfferRequests()[0].timeToRemove, 3600.0f);
    EXPECT_FALSE(again.IsActiveOfferValidated(group->id));
}

TEST_F(OffersServiceTest, AnUnreadableListStartsEmpty) {
    const std::string broken = "[{\"id\": 5}";
    prefs_.SetData(OffersService::ActiveOffersKey, std::as_bytes(std::span(broken.data(), broken.size())));
    testsupport::ExpectedError damaged("active_offers");
    EXPECT_TRUE(offers_.activeOffers().empty());
}

TEST_F(OffersServiceTest, RemovalTimesAndTheTimedOfferKey) {
    offers_.GiveOffer(0.0f, "noads");
    offers_.GiveOffer(60.0f, "gears_offer");
    EXPECT_EQ(offers_.GetTimedShopOfferKey(), "");
    EXPECT_EQ(offers_.GetActiveOfferRemoveTimestamp("gears_offer"), 0);
    offers_.SetActiveOfferRemoveTimestamp("gears_offer", 5000);
    EXPECT_TRUE(offers_.HasActiveOfferRemoveTimestamp("gears_offer"));
    EXPECT_EQ(offers_.GetActiveOfferRemoveTimestamp("gears_offer"), 5000);
    EXPECT_EQ(offers_.GetTimedShopOfferKey(), "gears_offer");
}

TEST_F(OffersServiceTest, TheBadgeCountsTheFirstRunningOfferOnlyAfterTheAutoPopup) {
    ServerClock server;
    offers_.GiveOffer(0.0f, "noads");
    offers_.GiveGroupOffer(60.0f, {"gears_offer", "legendary_chest_offer"});
    const std::string groupId = offers_.activeOffers()[1]->id;
    offers_.SetActiveOfferRemoveTimestamp(groupId, 2000);
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);

    prefs_.SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 2);  // device clock 1000
    server.server = 2500;  // server time wins over the device clock
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);
    server.server = 1500;
    prefs_.SetBool(OffersService::TimedOffersNotificationShowedKey, true);
    EXPECT_EQ(offers_.GetOffersCountForGameNotifications(server, clock_), 0);
}

TEST_F(OffersServiceTest, OneServerTimeRequestAtATime) {
    offers_.CreateOfferTimeValidationRequest();
    ShopEntity* request = contexts_.shop->offerTimeValidationRequestEntity();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isTimeValidationRequested());
    offers_.CreateOfferTimeValidationRequest();
    EXPECT_EQ(contexts_.shop->offerTimeValidationRequestEntity(), request);
}

}  // namespace
}  // namespace game
