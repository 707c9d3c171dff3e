#include "game/progression/map/app_update_service.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/progression/map/map_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// The default content's map unlocks the Shock card in chapter 2, the School Bus in chapter 4, the Slowdown card and
// the Trailer in chapter 5; the Shield card is the player's from the start.
class AppUpdateServiceTest : public testsupport::ShippedContentTest {
protected:
    AppUpdateServiceTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }

    CardPrefsStorage& Card(CardType card) { return CardsProgress::GetPrefsStorage(card, prefs_); }
    CarPrefsStorage& Car(CarType car) { return CarsProgress::GetPrefsStorage(car, prefs_); }

    MapService map_{contexts_, prefs_};
    AppUpdateService update_{contexts_, prefs_, map_};
};

TEST_F(AppUpdateServiceTest, ANewVersionUnlocksWhatTheReachedChapterGivesAndRunsOnce) {
    ASSERT_EQ(Data::Map()->GetCardUnlockChapter(CardType::Shock), 2);
    ASSERT_EQ(Data::Map()->GetCarUnlockChapter(CarType::SchoolBus), 4);
    prefs_.SetInt(MapService::ChapterNumberKey, 3);
    prefs_.SetInt(MapService::ActualChapterChampionNumberKey, 1);  // the chapter's champion beaten: chapter 4 reached
    ASSERT_TRUE(Card(CardType::Shield).IsUnlocked());
    const int shieldQuantity = Card(CardType::Shield).Quantity();
    ASSERT_FALSE(Card(CardType::Shock).IsUnlocked());
    ASSERT_FALSE(Card(CardType::Slowdown).IsUnlocked());
    ASSERT_FALSE(Car(CarType::SchoolBus).IsUnlocked());

    update_.UpdateIfNeeded("1.0.0");
    EXPECT_TRUE(Card(CardType::Shock).IsUnlocked());
    EXPECT_EQ(Card(CardType::Shock).Quantity(), 1);
    EXPECT_TRUE(Car(CarType::SchoolBus).IsUnlocked());
    EXPECT_FALSE(Card(CardType::Slowdown).IsUnlocked()) << "chapter 5 is not reached";
    EXPECT_FALSE(Car(CarType::Trailer).IsUnlocked());
    EXPECT_EQ(Card(CardType::Shield).Quantity(), shieldQuantity) << "an unlocked card keeps its copies";
    EXPECT_EQ(prefs_.GetString(AppUpdateService::AppVersion, ""), "1.0.0");

    Card(CardType::Shock).SetQuantity(5);
    update_.UpdateIfNeeded("1.0.0");
    EXPECT_EQ(Card(CardType::Shock).Quantity(), 5) << "the same version changes nothing";
}

// A save whose chapter is all won, its boss too, before the map showed the next chapter has reached the next one: its
// boss opened the next chapter's cards for a player who played there.
TEST_F(AppUpdateServiceTest, AChapterAllWonCountsAsTheNextOneReached) {
    ASSERT_EQ(Data::Map()->GetCardUnlockChapter(CardType::Regeneration), 4);
    prefs_.SetInt(MapService::ChapterNumberKey, 3);
    for (const RaceData* race : map_.DataStorage().LoadRaceDatas(3)) map_.FinishStorage().SetRaceFinished(*race);
    ASSERT_EQ(map_.ActualChapterNumber(), 4);

    update_.UpdateIfNeeded("1.0.0");
    EXPECT_TRUE(Card(CardType::Regeneration).IsUnlocked());
    EXPECT_FALSE(Card(CardType::Slowdown).IsUnlocked()) << "chapter 5 is not reached";
}

// A save from an older version past chapter 4's boss is given a copy of every card of the chapters it has reached, 2
// to 5, those that had no chapter in that version among them (the Quick Fix, the Sponge Shield, the Beacon and the
// Flash), and nothing of a later chapter; a card it holds keeps its copies.
TEST_F(AppUpdateServiceTest, ASavePastChapterFourIsGivenEveryCardOfTheChaptersItReached) {
    prefs_.SetString(AppUpdateService::AppVersion, "0.2.0");
    prefs_.SetInt(MapService::ChapterNumberKey, 5);
    Card(CardType::Shock).UnlockCard();
    Card(CardType::Shock).SetQuantity(3);

    update_.UpdateIfNeeded("0.3.0");
    for (const CardType card : {CardType::QuickRepair, CardType::AbsorbingShield, CardType::Beacon, CardType::Flash}) {
        EXPECT_TRUE(Card(card).IsUnlocked()) << static_cast<int>(card);
        EXPECT_EQ(Card(card).Quantity(), 1) << static_cast<int>(card);
    }
    for (const CardType card : CardsDataExtension::AllCardTypes()) {
        const int chapter = Data::Map()->GetCardUnlockChapter(card);
        if (chapter < 2) continue;
        EXPECT_EQ(Card(card).IsUnlocked(), chapter <= 5) << static_cast<int>(card);
    }
    EXPECT_EQ(Card(CardType::Shock).Quantity(), 3);
}

}  // namespace
}  // namespace game
