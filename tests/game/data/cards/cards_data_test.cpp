/*
 * Checks the card data, and the player progress stored beside it, against the shipped content. The
 * fixture registers the garage, card and tutorial types before a test body runs; the tests then
 * read the card tables through Data::Cards() and the player's state through storages over the
 * shared prefs_. Since the state lives in prefs_, a change made through one object shows through
 * the next one built on the same card. The level formula of built-in cards needs no content, so it
 * is tested without the fixture.
 */
#include "game/data/cards/cards_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/storage/card_storage.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class CardsDataTest : public testsupport::ShippedContentTest {
protected:
    CardsDataTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
    }

    // Each call builds a new storage over the same records, so a second call sees what the first
    // one wrote.
    CardPrefsStorage Progress(int maxLevel, bool unlockedByDefault) {
        return CardPrefsStorage(CardType::Emp, "emp_card", maxLevel, unlockedByDefault, false, true, prefs_);
    }
};

TEST_F(CardsDataTest, EveryCardHasItsAssets) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(CardsDataExtension::GetAllCardsCount(*cards), 34);
    for (CardType card : CardsDataExtension::AllCardTypes()) {
        const CardData* data = cards->GetCardData(card);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->maxLevel, cards->maxLevelsByType.at(card));
        EXPECT_EQ(data->cardRarityType, cards->GetCardRarityByType(card));
        EXPECT_NE(data->Rarity(), nullptr);
        ASSERT_NE(cards->GetInGameData(card), nullptr);
        ASSERT_NE(cards->GetUiData(card), nullptr);
        EXPECT_FALSE(cards->GetUiData(card)->title.empty());
        const std::string& icon = cards->GetUiData(card)->icon;
        // The icon is stored without its extension and relative to the resources root.
        EXPECT_TRUE(std::filesystem::is_regular_file(resources_.root() / (icon + ".svg"))) << icon;
        EXPECT_GT(CardsProgress::GetUpgradeStorage(card, prefs_).UpgradeQuantity(), 0);
        // A repeated lookup must give the same object, not a fresh copy.
        EXPECT_EQ(cards->GetCardData(card), data);
    }
    EXPECT_NE(cards->GetCardFeatureData(CardFeatureType::Cooldown), nullptr);
    EXPECT_EQ(CardsDataExtension::GetCardEmitters(*cards, CardType::TurboSlam),
              (std::set<EmitterType>{EmitterType::Turbine}));
}

TEST_F(CardsDataTest, NewPlayerOwnsTheDefaultCards) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    const CardPrefsStorage& turbo = CardsProgress::GetPrefsStorage(CardType::Turbo, prefs_);
    EXPECT_EQ(turbo.Level(), 1);
    EXPECT_TRUE(turbo.IsCollected());
    EXPECT_TRUE(turbo.IsUnlocked());
    EXPECT_FALSE(turbo.IsNew());  // in the first loadout
    EXPECT_TRUE(CardsProgress::GetPrefsStorage(CardType::Shield, prefs_).IsNew());
    EXPECT_FALSE(CardsProgress::GetPrefsStorage(CardType::Drone, prefs_).IsCollected());
    EXPECT_EQ(CardsProgress::GetCollectedCards(prefs_),
              (std::vector<CardType>{CardType::Turbo, CardType::Rocket, CardType::Shield, CardType::Mine}));
    // Four cards are collected but two count as new, because a card of the first loadout, such as
    // Turbo, does not.
    EXPECT_EQ(CardsProgress::GetNewCardsCount(prefs_), 2);
}

TEST_F(CardsDataTest, CardKeptForAfterTheTutorialOpensWithItsEnd) {
    // The fifth argument, false in Progress(), is true here and keeps the card locked until the
    // tutorial ends. One object answers both checks, so IsUnlocked() has to consult the prefs on
    // each call.
    const CardPrefsStorage card(CardType::Emp, "emp_card", 5, false, true, true, prefs_);
    EXPECT_FALSE(card.IsUnlocked());
    MainTutorialChainPrefs::CompleteTutorial(prefs_);
    EXPECT_TRUE(card.IsUnlocked());
}

TEST_F(CardsDataTest, CollectionShowsUnlockedThenCollectedThenByChapter) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).UnlockCard();  // unlocked, no copies yet
    const auto chapter = [](CardType card) {
        return card == CardType::Turbo ? 2 : card == CardType::Shield || card == CardType::Drone ? 1 : 0;
    };
    const auto ordered = CardsProgress::GetCollectionOrderedCards(prefs_, chapter);
    ASSERT_EQ(ordered.size(), CardsDataExtension::AllCardTypes().size());
    // Rocket and Mine are collected in chapter 0, Shield in 1 and Turbo in 2. Emp has chapter 0
    // too, but without copies it follows all the collected cards.
    EXPECT_EQ(
        std::vector<CardType>(ordered.begin(), ordered.begin() + 5),
        (std::vector<CardType>{CardType::Rocket, CardType::Mine, CardType::Shield, CardType::Turbo, CardType::Emp}));
    // Among the locked cards the chapter still decides: Drone's comes after every card of chapter 0.
    EXPECT_EQ(ordered.back(), CardType::Drone);
}

// The two cards split the shell's level plus one, and the first takes the odd level: a shell of
// level 4 has 5 to share, so 3 and 2.
TEST(BuiltInCardLevel, TheFirstTwoBuiltInCardsShareTheShellsLevelsPlusOne) {
    struct Case {
        int shellLevel, first, second;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{3, 2, 2}, Case{4, 3, 2}, Case{5, 3, 3}, Case{0, 1, 0}}) {
        EXPECT_EQ(BuiltInCardLevel(c.shellLevel, 0, 10), c.first) << c.shellLevel;
        EXPECT_EQ(BuiltInCardLevel(c.shellLevel, 1, 10), c.second) << c.shellLevel;
        EXPECT_EQ(BuiltInCardLevel(c.shellLevel, 2, 10), c.first) << "a third card repeats the first's";
    }
    EXPECT_EQ(BuiltInCardLevel(5, 0, 2), 2) << "held at the card's highest level";
    EXPECT_EQ(BuiltInCardLevel(-4, 0, 10), 0) << "never below 0";
}

TEST_F(CardsDataTest, LevelAndCopiesStayInBounds) {
    CardPrefsStorage card = Progress(5, false);
    card.SetQuantity(3);  // the first copies collect the card
    EXPECT_EQ(card.Level(), 1);
    EXPECT_EQ(card.Quantity(), 3);
    card.SetLevel(9);
    EXPECT_EQ(card.Level(), 5);
    card.SetLevel(-1);
    EXPECT_EQ(card.Level(), 0);
    card.SetQuantity(4);  // holding copies already, the card stays uncollected
    EXPECT_EQ(card.Level(), 0);
    card.SetQuantity(-5);
    EXPECT_EQ(card.Quantity(), 0);
    // The fallback of 99 shows that zero was really written, since an absent record would return
    // 99.
    EXPECT_EQ(prefs_.GetInt("quantity_emp_card", 99), 0);

    EXPECT_FALSE(card.IsUnlocked());
    prefs_.SetInt("card_is_unlocked_emp_card", 0);  // any record unlocks
    EXPECT_TRUE(Progress(5, false).IsUnlocked());
}

TEST_F(CardsDataTest, UpgradeSpendsCopiesUpToTheTop) {
    CardPrefsStorage card = Progress(3, true);
    // Each step is a number of copies and a price. The first step leads from level 1 to 2, and
    // levels outside the table use the nearest step: 0 the first, 7 the last.
    CardUpgradeStorage upgrade(card, {{2, 10}, {5, 40}}, 3);
    EXPECT_EQ(upgrade.GetUpgradeQuantityFromLevel(0), 2);
    EXPECT_EQ(upgrade.GetUpgradeQuantityFromLevel(1), 2);
    EXPECT_EQ(upgrade.GetUpgradeQuantityFromLevel(7), 5);
    int upgrades = 0;
    card.SetQuantity(1);
    upgrade.TryUpgrade([&] { ++upgrades; });
    EXPECT_EQ(upgrades, 0);
    // The card is already at level 1 from its first copy, so only the copies change here. The
    // upgrade then spends 2 of the 8 and leaves 6 at level 2.
    card.SetQuantity(8);
    upgrade.TryUpgrade([&] { ++upgrades; });
    EXPECT_EQ(card.Level(), 2);
    EXPECT_EQ(card.Quantity(), 6);
    EXPECT_EQ(upgrade.UpgradePrice(), 40);
    upgrade.TryUpgrade([&] { ++upgrades; });
    EXPECT_EQ(card.Level(), 3);
    card.SetQuantity(50);
    upgrade.TryUpgrade([&] { ++upgrades; });  // at the top: nothing spent
    EXPECT_EQ(card.Quantity(), 50);
    EXPECT_EQ(upgrades, 2);
}

}  // namespace
}  // namespace game
