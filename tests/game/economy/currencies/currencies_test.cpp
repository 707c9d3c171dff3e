/*
 * Checks how balances and settings travel between the stored preferences, the meta entities in
 * memory and the services that read them. Initialize fills the entities from the preferences, and
 * Execute writes changed entities back, so each call to Execute here stands for the write-back of
 * one frame. What a test puts into `prefs_` before Initialize plays the part of an earlier run.
 * The last test leaves the preferences aside and reads a reward table from content files written
 * for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/other/other_data_types.h"
#include "game/economy/currencies/currency_persist_system.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/currencies/meta_entity_extension.h"
#include "game/economy/currencies/settings_persist_system.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"
#include "game/types/settings_type.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class MetaTest : public testsupport::ServiceTest {
protected:
    // Both services work on the contexts and preferences of the base class, which is constructed
    // first. The persist systems are left to the tests, because some must fill `prefs_` before
    // Initialize and one builds the systems twice.
    CurrencyService currencies_{contexts_, prefs_};
    VibrationService vibration_{contexts_};
};

TEST_F(MetaTest, KeysNameTheThreeCurrenciesAndNothingElse) {
    EXPECT_EQ(CurrencyService::GetPrefsKey(CurrencyType::Coin), "currency_coins");
    EXPECT_EQ(CurrencyService::GetPrefsKey(CurrencyType::Gem), "currency_gems");
    EXPECT_EQ(CurrencyService::GetPrefsKey(CurrencyType::Gear), "currency_gears");
    EXPECT_THROW(CurrencyService::GetPrefsKey(CurrencyType::None), std::out_of_range);
    // A cast can give the enum a number that has no key, so the lookup must throw for it as it
    // does for None.
    EXPECT_THROW(CurrencyService::GetPrefsKey(static_cast<CurrencyType>(7)), std::out_of_range);
}

TEST_F(MetaTest, AFirstStartMakesThreeEmptyBalancesAndStoresThem) {
    CurrencyPersistSystem system(contexts_, currencies_);
    system.Initialize();
    for (MetaEntity* entity :
         {contexts_.meta->coinsEntity(), contexts_.meta->gemsEntity(), contexts_.meta->gearsEntity()}) {
        // The checks below dereference the pointer, so a missing entity has to end the test here.
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->longValue().value, 0);
        EXPECT_EQ(entity->actualLong().value, 0);
    }
    // Loading a missing balance writes nothing: the zeros reach the preferences only with Execute.
    // The fallback of -1 below tells a stored 0 from a key that is still missing.
    EXPECT_FALSE(prefs_.HasKey("currency_coins"));
    system.Execute();
    EXPECT_EQ(prefs_.GetLong("currency_coins", -1), 0);
    EXPECT_EQ(prefs_.GetLong("currency_gems", -1), 0);
    EXPECT_EQ(prefs_.GetLong("currency_gears", -1), 0);
}

TEST_F(MetaTest, StoredBalancesLoadAndTheLastChangeOfAFrameIsStored) {
    prefs_.SetLong("currency_gems", 40);
    // Too large for 32 bits, so a narrowing anywhere between the preferences and the entity would
    // change it.
    prefs_.SetLong("currency_coins", 1234567890123);
    CurrencyPersistSystem system(contexts_, currencies_);
    system.Initialize();
    // Writes back the loaded values, so that the next Execute has a change made after loading to
    // deal with.
    system.Execute();
    EXPECT_EQ(contexts_.meta->coinsEntity()->longValue().value, 1234567890123);
    MetaEntity& gems = *contexts_.meta->gemsEntity();
    EXPECT_EQ(gems.actualLong().value, 40);

    // Two changes before one Execute: 25 is never stored, only the 0 that the entity holds when
    // the frame is written back.
    gems.ReplaceLong(25);
    gems.ReplaceLong(0);  // spending exactly the balance
    system.Execute();
    EXPECT_EQ(prefs_.GetLong("currency_gems", -1), 0);
    EXPECT_EQ(prefs_.GetLong("currency_coins", -1), 1234567890123);
}

// A damaged or hand-edited balance reads as none, named once: the sound value is stored at once.
TEST_F(MetaTest, ANegativeOrUnreadableStoredBalanceLoadsAsNoneAndIsStoredSo) {
    // Both expectations must stand before Initialize, since the errors are logged while the
    // balances load.
    testsupport::ExpectedError gems("\"currency_gems\" holds -4242, out of 0 to");
    testsupport::ExpectedError gears("\"currency_gears\" holds \"lots\", no number; 0 is taken instead");
    prefs_.SetLong("currency_gems", -4242);
    prefs_.SetString("currency_gears", "lots");
    // A sound balance beside the two damaged ones must still load as it is.
    prefs_.SetLong("currency_coins", 75);
    CurrencyPersistSystem system(contexts_, currencies_);
    system.Initialize();
    EXPECT_EQ(contexts_.meta->gemsEntity()->longValue().value, 0);
    EXPECT_EQ(contexts_.meta->gearsEntity()->actualLong().value, 0);
    EXPECT_EQ(contexts_.meta->coinsEntity()->longValue().value, 75);
    // Execute has not run: loading itself replaced the bad values, unlike a missing key, which
    // waits for the write-back.
    EXPECT_EQ(prefs_.GetLong("currency_gems", -1), 0);
    EXPECT_EQ(prefs_.GetLong("currency_gears", -1), 0);
    EXPECT_EQ(currencies_.GetPersistedCurrency(CurrencyType::Gem), 0) << "read again without an error";
}

TEST_F(MetaTest, AGameStartedAgainInTheProcessReloadsTheSameEntities) {
    {
        // The first pair of systems ends with this block, while the entities they made live on in
        // `contexts_`.
        CurrencyPersistSystem currencies(contexts_, currencies_);
        SettingsPersistSystem settings(contexts_, prefs_, vibration_);
        currencies.Initialize();
        settings.Initialize();
    }
    MetaEntity* coins = contexts_.meta->coinsEntity();
    contexts_.meta->ReplaceMusic(false);
    // The coins entity still holds 0 from the first load, so 70 can come only from reading the
    // preferences again.
    prefs_.SetLong("currency_coins", 70);
    CurrencyPersistSystem currencies(contexts_, currencies_);
    SettingsPersistSystem settings(contexts_, prefs_, vibration_);
    currencies.Initialize();
    settings.Initialize();
    // The entity is reused, not made anew, so a pointer taken before the restart stays good.
    EXPECT_EQ(contexts_.meta->coinsEntity(), coins);
    EXPECT_EQ(coins->longValue().value, 70);
    EXPECT_EQ(coins->actualLong().value, 70);
    EXPECT_TRUE(contexts_.meta->music().isSelected);  // nothing stored it: the stored default comes back
}

TEST_F(MetaTest, ANegativeBalanceIsRefusedAndTheStoredOneKept) {
    CurrencyPersistSystem system(contexts_, currencies_);
    system.Initialize();
    system.Execute();
    contexts_.meta->coinsEntity()->ReplaceLong(30);
    system.Execute();
    // The entity takes the negative value without complaint; the refusal comes only when it is to
    // be stored.
    contexts_.meta->coinsEntity()->ReplaceLong(-5);
    try {
        currencies_.PersistCurrency(CurrencyType::Coin);
        FAIL() << "a negative balance was stored";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Coins value can't be negative");
    }
    // The throw comes before the write, so the store keeps 30 while the entity stays at -5.
    EXPECT_EQ(prefs_.GetLong("currency_coins", -1), 30);
    EXPECT_EQ(contexts_.meta->coinsEntity()->longValue().value, -5);

    // In the frame's write-back the refused balance is reported, and a balance changed beside it is still stored.
    contexts_.meta->gemsEntity()->ReplaceLong(12);
    {
        testsupport::ExpectedError refused("Coins value can't be negative");
        // Here the refusal is logged instead of thrown, which lets the same pass go on to the
        // gems.
        system.Execute();
    }
    EXPECT_EQ(prefs_.GetLong("currency_coins", -1), 30);
    EXPECT_EQ(prefs_.GetLong("currency_gems", -1), 12);
}

TEST_F(MetaTest, TheCurrencyOfAnEntityComesFromItsFlag) {
    CurrencyPersistSystem system(contexts_, currencies_);
    system.Initialize();
    EXPECT_EQ(MetaEntityExtension::GetCurrencyType(*contexts_.meta->coinsEntity()), CurrencyType::Coin);
    EXPECT_EQ(MetaEntityExtension::GetCurrencyType(*contexts_.meta->gemsEntity()), CurrencyType::Gem);
    EXPECT_EQ(MetaEntityExtension::GetCurrencyType(*contexts_.meta->gearsEntity()), CurrencyType::Gear);
    // A new entity carries none of the three currency flags.
    MetaEntity& other = contexts_.meta->CreateEntity();
    try {
        MetaEntityExtension::GetCurrencyType(other);
        FAIL() << "an entity without a currency flag had a currency";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "Can't extract currency type from " + other.ToString());
    }
}

TEST_F(MetaTest, SettingsStartFromTheirDefaultsAndStoreEachChange) {
    SettingsPersistSystem system(contexts_, prefs_, vibration_);
    system.Initialize();
    ASSERT_TRUE(contexts_.meta->hasSounds() && contexts_.meta->hasMusic() && contexts_.meta->hasNotification());
    EXPECT_TRUE(contexts_.meta->sounds().isSelected);
    EXPECT_TRUE(contexts_.meta->music().isSelected);
    EXPECT_FALSE(contexts_.meta->notification().isSelected);
    ASSERT_TRUE(contexts_.meta->hasVibration());
    // Vibration takes its starting value from the service, so it is compared with that and not
    // with a fixed default.
    EXPECT_EQ(contexts_.meta->vibration().isSelected, vibration_.isEnabled());
    EXPECT_EQ(contexts_.meta->musicEntity()->settingsType().type, SettingsType::Music);
    EXPECT_EQ(contexts_.meta->notificationEntity()->settingsType().type, SettingsType::Notification);

    system.Execute();
    // In these reads the fallback is the opposite of the expected value, so a key that was never
    // written fails the check.
    EXPECT_TRUE(prefs_.GetBool(SettingsPersistSystem::SettingsSounds, false));
    contexts_.meta->ReplaceMusic(false);
    contexts_.meta->ReplaceNotification(true);
    contexts_.meta->ReplaceVibration(false);
    system.Execute();
    // Execute also hands the vibration setting on to the service.
    EXPECT_FALSE(vibration_.isEnabled());
    EXPECT_FALSE(prefs_.GetBool(SettingsPersistSystem::SettingsMusic, true));
    EXPECT_TRUE(prefs_.GetBool(SettingsPersistSystem::SettingsNotification, false));
}

TEST_F(MetaTest, StoredSettingsAreRead) {
    // Both stored values are the opposite of their defaults, so a load that ignored them would
    // show. Music is left unset and must fall back to on.
    prefs_.SetBool(SettingsPersistSystem::SettingsSounds, false);
    prefs_.SetBool(SettingsPersistSystem::SettingsNotification, true);
    SettingsPersistSystem system(contexts_, prefs_, vibration_);
    system.Initialize();
    EXPECT_FALSE(contexts_.meta->sounds().isSelected);
    EXPECT_TRUE(contexts_.meta->music().isSelected);
    EXPECT_TRUE(contexts_.meta->notification().isSelected);
}

TEST_F(MetaTest, OnlineCoinsComeFromTheTableByPlace) {
    // The content files name their types in "$type", so the types must be registered before
    // anything is read.
    RegisterModelEnumerations(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterOtherDataTypes(engine::Types());
    testsupport::TemporaryFolder folder;
    std::ofstream(folder.path() / "Data.json") << R"({"$type": "Data", "currency": "Data/Other/CurrencyData"})";
    // An output stream creates no folders, so the path must exist before the table is written.
    std::filesystem::create_directories(folder.path() / "Data/Other");
    std::ofstream(folder.path() / "Data/Other/CurrencyData.json")
        << R"({"$type": "CurrencyData", "defaultCoinsForPlace": [300, 200, 100],
              "currencyIcons": {"Coin": "c", "Gem": "g", "Gear": "r"},
              "names": {"Coin": "Coins", "Gem": "Gems", "Gear": "Gears"}})";
    engine::Resources resources(folder.path());
    // Declared after `resources` and so undone before it is destroyed, which leaves no dangling
    // pointer installed.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    // Places count from 1: place 1 takes the first entry, 300, and place 3 the last, 100. Place 4
    // lies past the table and place 0 before it, and both give 0 instead of reading out of range.
    EXPECT_EQ(currencies_.GetOnlineCoinsForPlace(1), 300);
    EXPECT_EQ(currencies_.GetOnlineCoinsForPlace(3), 100);
    EXPECT_EQ(currencies_.GetOnlineCoinsForPlace(4), 0);
    EXPECT_EQ(currencies_.GetOnlineCoinsForPlace(0), 0);
}

}  // namespace
}  // namespace game
