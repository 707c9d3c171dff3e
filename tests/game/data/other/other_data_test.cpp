/*
 * Reads the content folder that ships with the game and checks that its smaller tables
 * (currencies, fuel, rating, subscription, shakes, buttons, notifications) are complete enough for
 * the code that asks them. The fixture registers the data types and makes its Resources the
 * current one, and the tests then reach each table through the Data accessors, which take no
 * folder and so depend on that installation. Two tests go past the tables: one looks for icon
 * files on disk, the other for product ids in the store catalogue's text.
 */
#include "game/data/other/currency_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/button_animation_data.h"
#include "game/data/other/fuel_data.h"
#include "game/data/other/notifications_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/other/rate_data.h"
#include "game/data/other/shakes_data.h"
#include "game/data/other/subscription_data.h"
#include "game/model/enumerations.h"
#include "game/types/shake_type.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

class ShippedOtherDataTest : public testing::Test {
protected:
    ShippedOtherDataTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        engine::Resources::SetCurrent(&resources_);
    }
    // resources_ is destroyed right after this body runs, so the current pointer must be cleared
    // here or it would dangle into the next test.
    ~ShippedOtherDataTest() override { engine::Resources::SetCurrent(nullptr); }

    // Must stay above resources_: members are built in declaration order, and resources_ is built
    // from this path.
    const std::filesystem::path root_ = testsupport::SourceFolder() / "content";
    engine::Resources resources_{root_};
};

// Every currency the game pays has its look and name; a place beyond the table pays nothing, so the table must
// cover a full race and pay less for each lower place.
TEST_F(ShippedOtherDataTest, CurrenciesReadForEveryBalance) {
    const CurrencyData* data = Data::Currency();
    ASSERT_NE(data, nullptr);
    for (const CurrencyType type : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Gear}) {
        // Icon paths are stored relative to the content folder and without an extension.
        EXPECT_TRUE(std::filesystem::exists(root_ / (data->GetCurrencyIcon(type) + ".svg")))
            << data->GetCurrencyIcon(type);
        EXPECT_FALSE(data->GetNameCurrencyType(type).empty());
        EXPECT_FALSE(data->GetDescriptionCurrencyType(type).empty());
    }
    EXPECT_EQ(data->GetNameCurrencyType(CurrencyType::Gem), "Gems");
    // None has no entry, and asking for it throws instead of giving an empty path.
    EXPECT_THROW(data->GetCurrencyIcon(CurrencyType::None), std::out_of_range);
    // An empty list counts as sorted, so the order check below would pass on it.
    ASSERT_FALSE(data->defaultCoinsForPlace.empty());
    // Walked from the last place to the first, the pay must never fall: 300, 200, 100 reads back
    // as 100, 200, 300.
    EXPECT_TRUE(std::is_sorted(data->defaultCoinsForPlace.rbegin(), data->defaultCoinsForPlace.rend()));
}

TEST_F(ShippedOtherDataTest, FuelAndRateAreSet) {
    ASSERT_NE(Data::Fuel(), nullptr);
    EXPECT_GT(Data::Fuel()->maxFuel, 0);
    EXPECT_GT(Data::Fuel()->constantCountFuelByAds, 0);
    ASSERT_NE(Data::RateData(), nullptr);
    EXPECT_GT(Data::RateData()->firstPlaceRaceCountForFirstShow, 0);
}

// The subscription sells through the store's catalogue ids, and every shake the race asks for has a value.
TEST_F(ShippedOtherDataTest, SubscriptionAndShakesAreComplete) {
    const SubscriptionData* subscription = Data::Subscription();
    ASSERT_NE(subscription, nullptr);
    EXPECT_EQ(subscription->SubscriptionShellType(), CarType::Delorean);
    EXPECT_GT(subscription->gemsPerDay, 0);
    std::ifstream catalogue(root_ / "Store/StoreSettings.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
    for (const std::string& id : subscription->shopItemIds) {
        // The catalogue is searched as plain text, so an id is found only when written with
        // exactly one space after the colon.
        EXPECT_NE(text.find("\"id\": \"" + id + "\""), std::string::npos) << id;
    }
    const ShakesData* shakes = Data::Shakes();
    ASSERT_NE(shakes, nullptr);
    // Steps through the enumeration by number, so a new kind is covered only if its value lies
    // between these two.
    for (int kind = static_cast<int>(ShakeType::EnemyDestroyed); kind <= static_cast<int>(ShakeType::OverchargedShield);
         ++kind) {
        EXPECT_TRUE(shakes->shakes.contains(static_cast<ShakeType>(kind))) << kind;
    }
    ASSERT_NE(Data::ButtonAnimationData(), nullptr);
    EXPECT_EQ(Data::ButtonAnimationData()->buttonsDelays.size(), 5u);
    EXPECT_NE(Data::Ads(), nullptr);
}

// Every shop that sends reminders has its wording, and a draw covers all wordings of a message.
TEST_F(ShippedOtherDataTest, NotificationMessagesCoverTheirKinds) {
    const NotificationMessagesData* data = Data::NotificationsData();
    ASSERT_NE(data, nullptr);
    engine::Random random(11);
    for (const ShopType shop : data->shopTypesForNotifications) {
        // A listed shop without a description type makes at() throw, which also fails the test.
        EXPECT_FALSE(
            data->GetMessage(LocalNotificationType::Shop, data->shopDescriptionTypes.at(shop), random).title.empty());
    }
    std::set<std::string> titles;
    for (int i = 0; i < 64; ++i) {
        titles.insert(
            data->GetMessage(LocalNotificationType::Daily, LocalNotificationDescriptionType::Daily, random).title);
    }
    // The set drops repeated titles, so the sizes match only if each wording was drawn at least
    // once in the 64 draws and no two share a title.
    EXPECT_EQ(titles.size(),
              data->messages.at(LocalNotificationType::Daily).at(LocalNotificationDescriptionType::Daily).size());
    EXPECT_THROW(data->GetMessage(LocalNotificationType::Fuel, LocalNotificationDescriptionType::Boss, random),
                 std::out_of_range);
    // A kind that is listed with no wordings gives a blank message, whereas the unlisted pair
    // above throws.
    NotificationMessagesData empty;
    empty.messages[LocalNotificationType::Fuel][LocalNotificationDescriptionType::FuelFull] = {};
    EXPECT_TRUE(empty.GetMessage(LocalNotificationType::Fuel, LocalNotificationDescriptionType::FuelFull, random)
                    .title.empty());
    ASSERT_NE(Data::GameNotificationsData(), nullptr);
    EXPECT_GT(Data::GameNotificationsData()->scaleUpNotification.scale.x, 1.0f);
}

}  // namespace
}  // namespace game
