#include "game/economy/subscription/subscription_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/standins/store/store_ledger.h"
#include "game/data/data.h"
#include "game/data/other/subscription_data.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_rewards.h"
#include "game/economy/subscription/subscription_storage.h"
#include "modules/advertising/store/store_utilities.h"
#include "tests/game/economy/subscription/subscription_session.h"

namespace game {
namespace {

namespace store = modules::store;
using modules::general::DateTime;
using modules::general::abstraction::SubscriptionType;

class SubscriptionServiceTest : public SubscriptionSessionTest {};

TEST_F(SubscriptionServiceTest, RecordsAreReadInTheirOrderAndKeepTheirStartAndTheirRewardTimeUntilTheEndMovesLater) {
    Start();
    Record(SubscriptionType::None, 5, SubscriptionTypeExtension::DistantFutureTimestamp);
    Record(SubscriptionType::Monthly, 5, 0);  // no record: its end is not set
    Record(SubscriptionType::Weekly, 100, 1000, 900);
    SubscriptionStorage storage(prefs_);
    const auto& units = storage.GetAll();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->Type(), SubscriptionType::Weekly);
    EXPECT_EQ(units[1]->Type(), SubscriptionType::None);

    struct Case {
        std::int64_t expiration;
        std::int64_t given;
    };
    // The same end keeps the reward time; a later one starts the rewards again.
    for (const Case c : {Case{1000, 900}, Case{2000, 0}}) {
        SCOPED_TRACE(c.expiration);
        auto unit = std::make_shared<SubscriptionStorageUnit>(SubscriptionType::Weekly);
        unit->startTimestamp = 555;
        unit->expirationTimestamp = c.expiration;
        storage.CreateOrUpdate(unit);
        const SubscriptionStorageUnit stored = Stored(SubscriptionType::Weekly);
        EXPECT_EQ(stored.startTimestamp, 100) << "a record keeps the time it was first recorded";
        EXPECT_EQ(stored.expirationTimestamp, c.expiration);
        EXPECT_EQ(stored.latestRewardGiveTimestamp, c.given);
    }
    storage.Delete(SubscriptionType::Weekly);
    EXPECT_FALSE(prefs_.HasKey(SubscriptionStorage::GetExpirationPrefsKey(SubscriptionType::Weekly)));
    ASSERT_EQ(storage.GetAll().size(), 1u);
    EXPECT_THROW(SubscriptionTypeExtension::GetPredefinedExpirationTimestamp(SubscriptionType::Weekly),
                 std::out_of_range);
}

// Only the server's clock ends a subscription: a device clock moved either way neither ends nor keeps one, and a
// record is let go of only once the server's clock shows that it ended.
TEST_F(SubscriptionServiceTest, TheServersClockDecidesWhetherASubscriptionRuns) {
    struct Case {
        const char* what;
        std::int64_t server;  // 0: not fetched
        std::int64_t device;
        bool active;
        bool verified;
        bool kept;
    };
    const std::int64_t end = kStartSeconds + 7 * kDay;
    const Case cases[] = {
        {"running, device clock moved past its end", end - 10, end + 30 * kDay, true, true, true},
        {"ended, device clock moved back", end + 10, end - 3 * kDay, false, false, false},
        {"no server time, device before the end", 0, end - 10, true, false, true},
        {"no server time, device after the end", 0, end + 10, false, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kill();
        server_.server = c.server;
        server_.starts = 0;
        clock_.timestamp = c.device;
        Start();
        Record(SubscriptionType::Weekly, kStartSeconds, end);
        const auto active = service_->GetActive();
        ASSERT_EQ(active != nullptr, c.active);
        if (active) {
            EXPECT_EQ(active->Type(), SubscriptionType::Weekly);
            EXPECT_EQ(active->IsVerified(), c.verified);
        }
        EXPECT_EQ(prefs_.HasKey(SubscriptionStorage::GetExpirationPrefsKey(SubscriptionType::Weekly)), c.kept);
        EXPECT_EQ(server_.starts > 0, c.server == 0) << "the server's clock is asked for when not known";
        EXPECT_TRUE(announced_.empty());
    }
    Record(SubscriptionType::Yearly, kStartSeconds, kStartSeconds + 365 * kDay);
    Record(SubscriptionType::None, kStartSeconds, SubscriptionTypeExtension::DistantFutureTimestamp);
    Kill();
    Start();
    EXPECT_EQ(service_->GetActive()->Type(), SubscriptionType::None) << "the unlimited subscription comes first";
}

// A subscription bought now is recorded from the server's clock to the end the store tells, its product counts as
// bought, and the change is announced once before the buyer hears of it; a second purchase meanwhile is refused.
TEST_F(SubscriptionServiceTest, BuyingRecordsTheStoresEndOnceAndRefusesASecondPurchaseMeanwhile) {
    Start();
    std::vector<std::optional<SubscriptionType>> announcedBeforeTheBuyer;
    std::optional<SubscriptionPurchaseResult> first;
    std::optional<SubscriptionPurchaseResult> second;
    service_->Purchase(SubscriptionType::Weekly, [&](const SubscriptionPurchaseResult& result) {
        announcedBeforeTheBuyer = announced_;
        first = result;
    });
    service_->Purchase(SubscriptionType::Monthly, [&](const SubscriptionPurchaseResult& result) { second = result; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->errorType, SubscriptionPurchaseError::AlreadyPurchasing);
    EXPECT_EQ(second->errorMessage, "Already purchasing subscription");
    Play(0.5f);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isSuccess);
    ASSERT_TRUE(first->subscription);
    EXPECT_EQ(first->subscription->Type(), SubscriptionType::Weekly);
    EXPECT_EQ(announcedBeforeTheBuyer, (std::vector<std::optional<SubscriptionType>>{SubscriptionType::Weekly}));

    const auto& purchases = session_->standIn().ledger().purchases();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_TRUE(purchases[0].confirmed);
    const SubscriptionStorageUnit weekly = Stored(SubscriptionType::Weekly);
    EXPECT_EQ(weekly.startTimestamp, kStartSeconds);
    EXPECT_EQ(weekly.expirationTimestamp, purchases[0].expiryTime / 1000);
    EXPECT_TRUE(shop_->itemsRepository().IsPurchased(ShopItemsRepository::GetProductId("diamondweekly")));
    EXPECT_EQ(Stored(SubscriptionType::Monthly).expirationTimestamp, 0) << "the refused purchase was made";

    const SubscriptionPurchaseResult unlimited = Buy(SubscriptionType::None);
    EXPECT_TRUE(unlimited.isSuccess);
    EXPECT_EQ(Stored(SubscriptionType::None).expirationTimestamp, SubscriptionTypeExtension::DistantFutureTimestamp);
}

// A store may answer on a thread of its own: nothing is recorded, announced or told to the buyer there. The next
// frame records the subscription on the main thread, and only then is the store told.
TEST_F(SubscriptionServiceTest, AStoresAnswerIsTakenOnTheMainThreadBeforeTheStoreIsTold) {
    Start();
    std::optional<SubscriptionPurchaseResult> heard;
    service_->Purchase(SubscriptionType::Weekly, [&](const SubscriptionPurchaseResult& result) { heard = result; });
    session_->AnswerOnTheStoresThread();
    EXPECT_FALSE(heard);
    EXPECT_TRUE(announced_.empty());
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, 0);
    const auto paid = [this] { return session_->standIn().ledger().purchases().at(0); };
    EXPECT_FALSE(paid().confirmed) << "the store was told before the game recorded the subscription";

    Play(0.2f);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->isSuccess);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, paid().expiryTime / 1000);
    EXPECT_TRUE(paid().confirmed);
}

// A purchase the store refused records nothing and says that something went wrong; one that the player called off in
// the store's dialog records nothing either, and is no failure to tell of.
TEST_F(SubscriptionServiceTest, ARefusedOrCalledOffPurchaseRecordsNothing) {
    const struct {
        desktop::standins::StoreAnswer answer;
        SubscriptionPurchaseError error;
        std::optional<std::string> message;
    } cases[] = {
        {desktop::standins::StoreAnswer::Fail, SubscriptionPurchaseError::StoreError, "Something went wrong"},
        {desktop::standins::StoreAnswer::Cancel, SubscriptionPurchaseError::Canceled, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Start();
        session_->standIn().SetAnswer(c.answer);
        const SubscriptionPurchaseResult result = Buy(SubscriptionType::Weekly);
        EXPECT_FALSE(result.isSuccess);
        EXPECT_EQ(result.errorType, c.error);
        EXPECT_EQ(result.errorMessage, c.message);
        EXPECT_EQ(service_->GetActive(), nullptr);
        EXPECT_TRUE(announced_.empty());
        Kill();
    }
}

// The store does one purchase or restore at a time: a purchase tapped while it restores (the purchase history's
// restore starts as the products come in, just when an offer opened at start is tapped) waits for it and is made.
TEST_F(SubscriptionServiceTest, APurchaseTappedWhileTheStoreRestoresIsMadeOnceTheRestoreEnds) {
    Start();
    bool restored = false;
    session_->manager().RestorePurchases([&](const auto&) { restored = true; });
    ASSERT_FALSE(restored) << "the store's restore ended at once; it cannot keep the store busy";
    const SubscriptionPurchaseResult result = Buy(SubscriptionType::Weekly);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(result.isSuccess);
    EXPECT_EQ(result.errorType, SubscriptionPurchaseError::None);
    ASSERT_EQ(session_->standIn().ledger().purchases().size(), 1u);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp,
              session_->standIn().ledger().purchases()[0].expiryTime / 1000);
}

// What the store holds for this player comes back without a tap, 15 s after start, and again 15 s after each failed
// try: a subscription bought on another device, or one whose game was killed between payment and record. Killed
// after the record, the restore finds nothing newer and gives nothing again.
TEST_F(SubscriptionServiceTest, TheBackgroundRestoreRecordsWhatTheStoreHoldsOnceAndTriesAgainAfterAFailure) {
    Ledger("diamondweekly", 7, false);
    Start();
    // The store is up; the network goes before the restore's first try.
    Network(false);
    Play(14.5f);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, 0) << "restored before 15 s";
    Play(1.0f);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, 0) << "restored without a connection";
    Network(true);
    // The shop gives the store two seconds to settle its products before it reads them.
    Play(17.5f);
    const SubscriptionStorageUnit restored = Stored(SubscriptionType::Weekly);
    EXPECT_EQ(restored.expirationTimestamp, kStartSeconds + 7 * kDay) << "not restored 15 s after the failed try";
    EXPECT_EQ(restored.startTimestamp, kStartSeconds);
    EXPECT_EQ(announced_, (std::vector<std::optional<SubscriptionType>>{SubscriptionType::Weekly}));
    ASSERT_NE(service_->GetActive(), nullptr);
    EXPECT_TRUE(session_->standIn().ledger().purchases()[0].confirmed);

    // Killed once the record was kept: the next start's restore leaves the record and its reward time as they are.
    Record(SubscriptionType::Weekly, kStartSeconds, kStartSeconds + 7 * kDay, kStartSeconds + 10);
    Kill();
    announced_.clear();
    Start();
    Play(18.5f);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).latestRewardGiveTimestamp, kStartSeconds + 10);
    EXPECT_TRUE(announced_.empty());
}

TEST_F(SubscriptionServiceTest, AnEndedSubscriptionInTheLedgerIsNotRestored) {
    Ledger("diamondweekly", 7, true);
    Start(DateTime::FromUnixMilliseconds((kStartSeconds + 8 * kDay) * 1000));
    server_.server = kStartSeconds + 8 * kDay;
    Play(18.5f);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, 0);
    EXPECT_EQ(service_->GetActive(), nullptr);
}

// The weekly subscription starts with the 3 free days that its offer promises a player who never had it, and the
// store then renews it by itself a week at a time: a start after the free days finds it renewed. The free days are
// had once, and a month is paid from its first day.
TEST_F(SubscriptionServiceTest, AWeeklySubscriptionRunsItsFreeDaysFirstAndThenRenewsEachWeek) {
    Start();
    ASSERT_TRUE(session_->manager().IsSubscriptionTrialAvailable("diamondweekly"));
    ASSERT_TRUE(Buy(SubscriptionType::Weekly).isSuccess);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, kStartSeconds + 3 * kDay);
    const auto record = session_->manager().GetStoreItem("diamondweekly")->subscriptionInfo();
    EXPECT_TRUE(record->isFreeTrial());
    EXPECT_TRUE(record->isAutoRenewing());

    Kill();
    server_.server = kStartSeconds + 4 * kDay;
    Start(DateTime::FromUnixMilliseconds(server_.server * 1000));
    Play(18.5f);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, kStartSeconds + 10 * kDay);
    ASSERT_NE(service_->GetActive(), nullptr);
    EXPECT_FALSE(session_->manager().GetStoreItem("diamondweekly")->subscriptionInfo()->isFreeTrial());
    EXPECT_FALSE(session_->manager().IsSubscriptionTrialAvailable("diamondweekly"));

    ASSERT_TRUE(Buy(SubscriptionType::Monthly).isSuccess);
    EXPECT_EQ(Stored(SubscriptionType::Monthly).expirationTimestamp, server_.server + 30 * kDay);
}

TEST_F(SubscriptionServiceTest, TheRewardPeriodIsTheDaySinceTheStartThatAMomentFallsIn) {
    struct Case {
        std::int64_t after;
        int period;
    };
    for (const Case c :
         {Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{kDay, 1}, Case{kDay + 1, 2}, Case{2 * kDay + kDay / 2, 3}}) {
        EXPECT_EQ(SubscriptionRewardFactoryImpl::GetRewardPeriod(kStartSeconds, kStartSeconds + c.after), c.period)
            << c.after;
    }
    EXPECT_EQ(SubscriptionRewardFactoryImpl::GetRewardPeriod(kStartSeconds, 0), 0) << "never given";
}

// One day's gems once a day, counted on the server's clock from the subscription's first record: days missed are not
// paid afterwards, a moved device clock gives nothing more, and without the server's clock nothing is due.
TEST_F(SubscriptionServiceTest, ASubscriberGetsOneDaysGemsOnceADayOnTheServersClock) {
    const int perDay = Data::Subscription()->gemsPerDay;
    ASSERT_GT(perDay, 0);
    server_.server = kStartSeconds + 2 * kDay + 1;
    clock_.timestamp = kStartSeconds + 5 * kDay;
    Start();
    Record(SubscriptionType::Weekly, kStartSeconds, kStartSeconds + 7 * kDay);
    const auto reward = service_->RewardFactory().TryCreate();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Quantity(), perDay);
    reward->Give();
    EXPECT_EQ(Gems(), perDay);
    EXPECT_EQ(Stored(SubscriptionType::Weekly).latestRewardGiveTimestamp, server_.server);
    EXPECT_EQ(service_->RewardFactory().TryCreate(), nullptr) << "a second reward the same day";

    server_.server = kStartSeconds + 3 * kDay + 1;
    ASSERT_NE(service_->RewardFactory().TryCreate(), nullptr) << "the next day's reward";
    server_.server = 0;
    EXPECT_EQ(service_->RewardFactory().TryCreate(), nullptr) << "due without the server's clock";
}

// The history is read once a process, however many ask while it is read; before that nobody may ask what it says.
TEST_F(SubscriptionServiceTest, ThePurchaseHistoryIsReadOnceForEveryoneWaiting) {
    Start();
    ISubscriptionHistory& history = service_->History();
    EXPECT_THROW(history.WasPurchasedEarlier(SubscriptionType::Weekly), std::logic_error);
    Network(false);
    clock_.realtime += 1;
    std::vector<SubscriptionHistoryFetchStatus> heard;
    history.Fetch([&](SubscriptionHistoryFetchStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard, std::vector{SubscriptionHistoryFetchStatus::NoInternet});
    EXPECT_FALSE(history.IsFetched());

    Network(true);
    clock_.realtime += 1;
    history.Fetch([&](SubscriptionHistoryFetchStatus status) { heard.push_back(status); });
    history.Fetch([&](SubscriptionHistoryFetchStatus status) { heard.push_back(status); });
    Play(3.0f);
    EXPECT_EQ(heard, (std::vector{SubscriptionHistoryFetchStatus::NoInternet, SubscriptionHistoryFetchStatus::Success,
                                  SubscriptionHistoryFetchStatus::Success}));
    EXPECT_TRUE(history.IsFetched());
    EXPECT_FALSE(history.WasPurchasedEarlier(SubscriptionType::Weekly)) << "a new player has bought nothing before";
    ASSERT_TRUE(Buy(SubscriptionType::Weekly).isSuccess);
    EXPECT_TRUE(history.WasPurchasedEarlier(SubscriptionType::Weekly));
    EXPECT_FALSE(history.WasPurchasedEarlier(SubscriptionType::Monthly));
}

// The full offer's badges say what the catalogue's prices save: a longer period, against the weekly price over the same
// time, saves at least the share its badge names, and less than two points more (at $59.99 a year saved 77% under
// "Save 70%").
TEST_F(SubscriptionServiceTest, TheFullOffersSavingsAreThoseOfTheCataloguesPrices) {
    std::map<std::string, float, std::less<>> prices;
    for (const auto& item : resources_.Load<modules::store::StoreSettings>("Store/StoreSettings")->storeItemsSettings())
        prices[item.id] = modules::store::StoreUtilities::GetTierPrice(item.priceTier);
    const float week = prices.at(SubscriptionProductIds::ShopItemId(SubscriptionType::Weekly));
    const std::map<SubscriptionType, float> weeks = {{SubscriptionType::Monthly, 52.0f / 12},
                                                     {SubscriptionType::Yearly, 52}};
    int badges = 0;
    for (const auto& [type, badge] : SubscriptionPopups::ProfitsByType) {
        const std::string_view text = badge;
        if (!text.starts_with("Save ")) continue;
        SCOPED_TRACE(text);
        ++badges;
        const float said = std::stof(std::string(text.substr(5)));
        const float price = prices.at(SubscriptionProductIds::ShopItemId(type));
        const float saved = 100 * (1 - price / (week * weeks.at(type)));
        EXPECT_GE(saved, said);
        EXPECT_LT(saved, said + 2);
    }
    EXPECT_EQ(badges, 2);
}

}  // namespace
}  // namespace game
