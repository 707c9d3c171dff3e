/*
 * Checks how chest givers turn their slots into rewards, over the shipped content and over small
 * givers built by hand. An opening hands GenerateResult() a league, the player's collection and a
 * seeded random generator, so a draw can be repeated and the rules are checked over ranges of
 * seeds. The collection reads the same prefs_ that the tests change through the card and shell
 * storages, so a card unlocked or a shell added affects the next opening. Other tests cover the
 * content summary, the lookup of givers, the give places and the rule check on card amounts.
 */
#include "game/data/chests/chests_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/shells_storage.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class ChestsDataTest : public testsupport::ShippedContentTest {
protected:
    ChestsDataTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterShellsDataTypes(engine::Types());
        RegisterChestsDataTypes(engine::Types());
    }

    // A chest of one giver, drawn for a player of this league.
    ChestGiverResult Open(const IChestGiver& giver, int league, std::uint64_t seed) {
        // A new generator for each opening makes the result depend on the seed alone, not on
        // earlier draws. The context's last field, which marks a chest as bought, is left at its
        // default.
        engine::Random random(seed);
        return giver.GenerateResult({league, collection_, random});
    }

    // Built on the base fixture's prefs_, which exists before this member does. It is not rebuilt
    // during a test: later changes to cards and shells reach it through the prefs.
    PlayerCollection collection_{prefs_};
};

// Every giver that the shipped content names, opened over many seeds and every league, keeps the rules of a chest.
TEST_F(ChestsDataTest, EveryShippedChestKeepsTheRules) {
    const ChestsData* chests = Data::Chests();
    const CardsData* cards = Data::Cards();
    ASSERT_NE(chests, nullptr);
    // A few more cards than a new player has, some of them collected, so that the weights and the unlocking show.
    for (CardType card : {CardType::AbsorbingShield, CardType::Flash, CardType::Drone, CardType::AtomicRocket}) {
        CardsProgress::GetPrefsStorage(card, prefs_).UnlockCard();
    }
    // Many copies make Turbo a light card in the draw, next to the cards just unlocked without
    // copies.
    CardsProgress::GetPrefsStorage(CardType::Turbo, prefs_).SetQuantity(40);

    // These givers are named by path, while the second loop below adds short ids such as those of
    // the league-based chests. GetChestGiverData() has to resolve both.
    std::vector<std::string> giverIds = {"Data/Chests/Givers/StarterPack", "Data/Chests/Givers/GearsOffer",
                                         "Data/Chests/Givers/LegendaryChestOffer"};
    for (const auto& [type, giver] : chests->baseChestGivers) giverIds.push_back(giver.value);
    for (const auto& [id, path] : chests->leagueBasedChestGiverPathsById) giverIds.push_back(id);

    std::set<CardType> cardsSeen;
    for (const std::string& id : giverIds) {
        const IChestGiver& giver = chests->GetChestGiverData(id);
        for (std::uint64_t seed = 1; seed <= 120; ++seed) {
            // The remainder runs from 0 to 5, so the league runs from 1 to 6 and each league gets
            // 20 of the 120 seeds.
            const int league = 1 + static_cast<int>(seed % 6);
            // Taken for the same league as the opening, since the ranges and the opening time
            // checked below may differ between leagues.
            const ChestData& description = giver.GetChestData(league);
            const ChestGiverResult chest = Open(giver, league, seed);
            SCOPED_TRACE(id + " league " + std::to_string(league) + " seed " + std::to_string(seed));
            EXPECT_EQ(chest.chestType(), giver.GenerateChestType(league));
            EXPECT_EQ(chest.openingTime(), description.timeRemaining);
            // There can be fewer rewards than slots, because a slot with nothing to give is left
            // out instead of yielding an empty reward.
            EXPECT_LE(chest.rewardCards().size(), giver.GetSlots().size());
            std::set<CardType> inThisChest;
            std::set<CurrencyType> currenciesInThisChest;
            for (const auto& reward : chest.rewardCards()) {
                ASSERT_GT(reward->quantity, 0);
                if (const auto* money = dynamic_cast<const MoneyRewardCardResult*>(reward.get())) {
                    // The rewards screen shows each reward on a card of its own: a currency paid twice would show
                    // its amount as two cards.
                    EXPECT_TRUE(currenciesInThisChest.insert(money->currencyType).second) << "a currency given twice";
                    const MinMaxQuantity& range = description.moneyQuantity.at(money->currencyType);
                    if (money->currencyType == CurrencyType::Coin) {
                        EXPECT_EQ(money->quantity % 100, 0);
                        // Coins are rounded down to whole hundreds but never below 100. A range
                        // starting at 250 may therefore pay 200, and one starting at 50 pays at
                        // least 100, as the division alone would give 0.
                        EXPECT_GE(money->quantity, std::max(100, range.min / 100 * 100));
                    } else {
                        EXPECT_GE(money->quantity, range.min);
                    }
                    // A coin range that ends below 100 still pays 100, so the upper bound is
                    // raised in the same way.
                    EXPECT_LE(money->quantity, std::max(100, range.max));
                } else if (const auto* card = dynamic_cast<const AbilityRewardCardResult*>(reward.get())) {
                    EXPECT_TRUE(CardsProgress::GetPrefsStorage(card->abilityType, prefs_).IsUnlocked());
                    EXPECT_TRUE(inThisChest.insert(card->abilityType).second) << "a card given twice";
                    const MinMaxQuantity& range =
                        description.chestAbilities.rangeQuantityCards.at(cards->GetCardRarityByType(card->abilityType));
                    EXPECT_GE(card->quantity, range.min);
                    EXPECT_LE(card->quantity, range.max);
                    cardsSeen.insert(card->abilityType);
                } else {
                    const auto* shell = dynamic_cast<const ShellRewardCardResult*>(reward.get());
                    ASSERT_NE(shell, nullptr);
                    // A chest with a shell of its own gives that very object, hence the comparison
                    // of pointers. Otherwise the shell is made for the player: a single one, for a
                    // car that is already unlocked.
                    if (description.chestShell) {
                        EXPECT_EQ(shell, description.chestShell.get());
                    } else {
                        EXPECT_EQ(shell->quantity, 1);
                        EXPECT_TRUE(CarsProgress::GetPrefsStorage(shell->shell.carType, prefs_).IsUnlocked());
                    }
                }
            }
        }
    }
    // Both cards were locked for a new player and were unlocked above. Without these checks the
    // loop would also pass if unlocking a card never brought it into a chest.
    EXPECT_TRUE(cardsSeen.contains(CardType::Drone));
    EXPECT_TRUE(cardsSeen.contains(CardType::AtomicRocket));
}

// A new player's only car has the Turbo and the Rocket built in, so no chest gives their copies, which would count
// for nothing, and the content summary does not count on them; a car without the Turbo makes its copies worth giving.
TEST_F(ChestsDataTest, ACardBuiltIntoEveryOwnedCarIsNotGiven) {
    FixedChestGiverData giver;
    ChestGiverSlotEntity common{RewardEntityType::AbilityCard};
    common.cardRarityType = RarityType::Common;
    giver.slots.resize(1);
    giver.slots[0].entitiesSlot = {common};
    giver.chestData.chestAbilities.rangeQuantityCards[RarityType::Common] = {1, 1};
    // With this flag the draw takes cards only from limitAbilitiesPool, so each case below can
    // state exactly which cards compete.
    giver.chestData.shouldUseLimitedAbilitiesPool = true;
    // Gathers every card given over 100 seeds. The giver is captured by reference, so a pool
    // changed between calls takes effect, and chests without rewards add nothing, which lets the
    // set come out empty. The cast needs no check because the only slot holds an ability card.
    const auto given = [&] {
        std::set<CardType> types;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            const ChestGiverResult chest = Open(giver, 1, seed);
            for (const auto& reward : chest.rewardCards()) {
                types.insert(static_cast<const AbilityRewardCardResult&>(*reward).abilityType);
            }
        }
        return types;
    };
    // Turbo and Rocket are built into the only car, which leaves Mine as the one card worth
    // giving.
    giver.chestData.limitAbilitiesPool = {CardType::Turbo, CardType::Rocket, CardType::Mine};
    EXPECT_EQ(given(), std::set<CardType>{CardType::Mine});
    giver.chestData.limitAbilitiesPool = {CardType::Turbo, CardType::Rocket};
    EXPECT_EQ(given(), std::set<CardType>{});
    // The summary has to agree with the draw: a position that can give this player nothing adds
    // nothing to the total.
    EXPECT_EQ(giver.GetContentDescription(1, collection_).commonCount(), 0);
    // The second car has Rocket but not Turbo. Rocket is now built into both cars and stays out,
    // while Turbo is missing from one and becomes worth giving. Mine is no longer in the pool.
    ShellsStorage::Player(prefs_).AddShells(
        {Shell{"hot_rod", CarType::HotRod, RarityType::Common, 1, {CardType::Rocket, CardType::Mine}}});
    EXPECT_EQ(given(), std::set<CardType>{CardType::Turbo});
}

// A small giver of the tests' own, for the rules that the shipped chests do not single out. The player also owns a car
// with no card built in, so that copies of every card count.
class SmallChestTest : public ChestsDataTest {
protected:
    // The base constructor has already registered the shell types when this runs. The empty list
    // at the end of the shell is its built-in cards.
    SmallChestTest() {
        ShellsStorage::Player(prefs_).AddShells({Shell{"bare", CarType::HotRod, RarityType::Common, 1, {}}});
    }

    // The entities of a slot are alternatives: an opening draws one of them by weight, so a slot
    // gives at most one reward.
    static ChestGiverSlot Slot(std::vector<ChestGiverSlotEntity> entities) {
        ChestGiverSlot slot;
        slot.entitiesSlot = std::move(entities);
        return slot;
    }
    // The default weight of 0 does not switch an entity off, as the draw counts it as 1.
    static ChestGiverSlotEntity Money(CurrencyType currency, int weight = 0) {
        return {RewardEntityType::Money, weight, currency};
    }
    static ChestGiverSlotEntity Card(RarityType rarity, int weight = 0) {
        ChestGiverSlotEntity entity{RewardEntityType::AbilityCard, weight};
        entity.cardRarityType = rarity;
        return entity;
    }

    // Tests fill this in and change it between openings; each opening works from its current
    // fields.
    FixedChestGiverData giver_;
};

TEST_F(SmallChestTest, CoinsComeInWholeHundredsAndOtherMoneyAsDrawn) {
    // A coin draw between 50 and 150 rounds down to 0 or 100, and the minimum of 100 makes both
    // pay 100. Gems have the same range but keep the drawn number, so 60 seeds must show many
    // different amounts.
    giver_.slots = {Slot({Money(CurrencyType::Coin)}), Slot({Money(CurrencyType::Gem)})};
    giver_.chestData.moneyQuantity = {{CurrencyType::Coin, {50, 150}}, {CurrencyType::Gem, {50, 150}}};
    std::set<int> gems;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const ChestGiverResult chest = Open(giver_, 1, seed);
        ASSERT_EQ(chest.rewardCards().size(), 2u);
        EXPECT_EQ(chest.rewardCards()[0]->quantity, 100);
        gems.insert(chest.rewardCards()[1]->quantity);
    }
    EXPECT_GT(gems.size(), 20u);
    giver_.chestData.moneyQuantity[CurrencyType::Coin] = {250, 250};
    // The range allows only 250, which rounds down to 200 even though that is below the range's
    // minimum.
    EXPECT_EQ(Open(giver_, 1, 1).rewardCards()[0]->quantity, 200);
}

TEST_F(SmallChestTest, AnAlternativeWithoutWeightCountsAsWeightOne) {
    // Weights 0 and 1 should act as 1 and 1, about 200 draws each out of 400. The limit of 140
    // leaves room for chance, while a weight of 0 taken literally would leave the coins at none.
    giver_.slots = {Slot({Money(CurrencyType::Coin, 0), Money(CurrencyType::Gem, 1)})};
    giver_.chestData.moneyQuantity = {{CurrencyType::Coin, {100, 100}}, {CurrencyType::Gem, {1, 1}}};
    std::map<int, int> drawn;
    // The amounts differ on purpose: 100 means that the coins were drawn and 1 that the gem was,
    // so the quantity alone identifies the alternative.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) ++drawn[Open(giver_, 1, seed).rewardCards()[0]->quantity];
    EXPECT_GT(drawn[100], 140);
    EXPECT_GT(drawn[1], 140);
}

// Two slots of the same rarity never repeat a card; once the rarity's cards are all given, a slot gives nothing,
// and so does money without a range.
TEST_F(SmallChestTest, NoCardRepeatsAndEmptySlotsAreLeftOut) {
    // Three slots but two rewards: no range is set for Gear, so the third slot drops out.
    giver_.slots = {Slot({Card(RarityType::Common)}), Slot({Card(RarityType::Common)}),
                    Slot({Money(CurrencyType::Gear)})};
    giver_.chestData.chestAbilities.rangeQuantityCards[RarityType::Common] = {2, 2};
    giver_.chestData.shouldUseLimitedAbilitiesPool = true;
    giver_.chestData.limitAbilitiesPool = {CardType::Turbo, CardType::Rocket};
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const ChestGiverResult chest = Open(giver_, 1, seed);
        // Stops the test here on a wrong count, since the lines below index both rewards.
        ASSERT_EQ(chest.rewardCards().size(), 2u);
        const auto* first = dynamic_cast<const AbilityRewardCardResult*>(chest.rewardCards()[0].get());
        const auto* second = dynamic_cast<const AbilityRewardCardResult*>(chest.rewardCards()[1].get());
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->abilityType, second->abilityType);
    }
    // The first slot uses up the only card in the pool, so the second slot gives nothing and one
    // reward remains.
    giver_.chestData.limitAbilitiesPool = {CardType::Turbo};
    EXPECT_EQ(Open(giver_, 1, 3).rewardCards().size(), 1u);
    // The pool still has a common card to offer. For Epic it has none, so that rarity cannot be
    // rewarded.
    EXPECT_TRUE(giver_.chestData.CanCardRarityBeRewarded(RarityType::Common, collection_));
    EXPECT_FALSE(giver_.chestData.CanCardRarityBeRewarded(RarityType::Epic, collection_));
}

// The fewer copies a player has gathered of a card, the likelier a chest gives it; a card never had weighs most.
// A new player has no rare card open. A chest of the game gives none then; an offer bought for money gives the rare
// cards that it names, locked ones while no open one is left, never one twice.
TEST_F(SmallChestTest, AnOfferBoughtForMoneyGivesLockedCardsOnlyWhenNoOpenOneIsLeft) {
    giver_.slots = {Slot({Card(RarityType::Rare)}), Slot({Card(RarityType::Rare)})};
    giver_.chestData.chestAbilities.rangeQuantityCards[RarityType::Rare] = {10, 10};
    // Opens the chest through its own context instead of Open(), because it has to set the last
    // field, which tells an offer bought for money from a chest of the game.
    const auto given = [&](bool bought, std::uint64_t seed) {
        engine::Random random(seed);
        const ChestGiverResult chest = giver_.GenerateResult({1, collection_, random, bought});
        std::vector<CardType> cards;
        for (const auto& reward : chest.rewardCards()) {
            // An ASSERT cannot stand here: it returns without a value, and this lambda returns the
            // cards.
            EXPECT_EQ(reward->quantity, 10);
            cards.push_back(static_cast<const AbilityRewardCardResult&>(*reward).abilityType);
        }
        return cards;
    };
    // Asks the collection at the moment of the check. Bought cards still count as locked after the
    // opening, because generating a result does not unlock what it contains.
    const auto locked = [&](CardType card) { return !collection_.IsCardUnlocked(card); };
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EXPECT_TRUE(given(false, seed).empty());
        const std::vector<CardType> bought = given(true, seed);
        ASSERT_EQ(bought.size(), 2u);
        EXPECT_NE(bought[0], bought[1]);
        EXPECT_TRUE(std::ranges::all_of(bought, locked));
    }
    // Emp becomes the only open rare card. An ordinary chest fills one slot with it and leaves the
    // other out, while a bought one gives Emp first and then falls back to a locked card.
    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).UnlockCard();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(given(false, seed), std::vector<CardType>{CardType::Emp});
        const std::vector<CardType> bought = given(true, seed);
        ASSERT_EQ(bought.size(), 2u);
        EXPECT_EQ(bought[0], CardType::Emp);
        EXPECT_TRUE(locked(bought[1]));
    }
}

TEST_F(SmallChestTest, CardsWithFewerCopiesComeUpMoreOften) {
    giver_.slots = {Slot({Card(RarityType::Common)})};
    giver_.chestData.chestAbilities.rangeQuantityCards[RarityType::Common] = {1, 1};
    // Turbo gets ten times the copies of Rocket and so a tenth of its weight. The check below asks
    // for a factor of four only, to leave room for chance.
    CardsProgress::GetPrefsStorage(CardType::Turbo, prefs_).SetQuantity(60);
    CardsProgress::GetPrefsStorage(CardType::Rocket, prefs_).SetQuantity(6);
    std::map<CardType, int> drawn;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const ChestGiverResult chest = Open(giver_, 1, seed);
        // The slot should always find a common card; at() throws if a chest comes out empty,
        // instead of reading past the end.
        const auto& reward = *chest.rewardCards().at(0);
        ++drawn[static_cast<const AbilityRewardCardResult&>(reward).abilityType];
    }
    // Weights: Turbo 1, Rocket 10, and the cards never had (Shield, Mine) the shipped limit.
    EXPECT_LT(drawn[CardType::Turbo] * 4, drawn[CardType::Rocket]);
    EXPECT_GT(drawn[CardType::Shield], 0);
    // The four counts add up to all 600 openings, so no common card outside the new player's set
    // was ever drawn.
    EXPECT_EQ(drawn[CardType::Turbo] + drawn[CardType::Rocket] + drawn[CardType::Shield] + drawn[CardType::Mine], 600);
}

TEST_F(SmallChestTest, AFixedShellIsGivenAsItIsAndAShellOfFixedRarityIsMadeNew) {
    ChestGiverSlotEntity fixedRarity{RewardEntityType::Shell};
    fixedRarity.generateWithFixedRarity = true;
    fixedRarity.shellRarityType = RarityType::Epic;
    // Both slots use the same entity, yet each makes a shell of its own, and the rarity is Epic
    // whatever the league would suggest.
    giver_.slots = {Slot({fixedRarity}), Slot({fixedRarity})};
    const ChestGiverResult made = Open(giver_, 2, 9);
    ASSERT_EQ(made.rewardCards().size(), 2u);
    for (const auto& reward : made.rewardCards()) {
        EXPECT_EQ(static_cast<const ShellRewardCardResult&>(*reward).shell.rarityType, RarityType::Epic);
    }

    // Once the chest has a shell of its own, it takes the place of a generated one in every shell
    // slot, and the fixed rarity no longer matters. Both rewards share this one object instead of
    // copying it.
    giver_.chestData.chestShell = std::make_shared<ShellRewardCardResult>();
    giver_.chestData.chestShell->quantity = 1;
    const ChestGiverResult fixed = Open(giver_, 2, 9);
    ASSERT_EQ(fixed.rewardCards().size(), 2u);
    EXPECT_EQ(fixed.rewardCards()[0], giver_.chestData.chestShell);
    EXPECT_EQ(fixed.rewardCards()[1], giver_.chestData.chestShell);
    // The change goes through the shared pointer, so it also reaches the rewards held by the
    // earlier result. A quantity of zero leaves both slots without a reward.
    giver_.chestData.chestShell->quantity = 0;
    EXPECT_TRUE(Open(giver_, 2, 9).rewardCards().empty());
}

// Each position counts once; a position of mixed kinds or card rarities cannot be told in advance and is left out;
// common and uncommon cards count toward the total only.
TEST_F(SmallChestTest, TheContentSummaryCountsEachPositionOnce) {
    ChestGiverSlotEntity shell{RewardEntityType::Shell};
    giver_.slots = {Slot({Money(CurrencyType::Coin), Money(CurrencyType::Gem)}),
                    Slot({shell}),
                    Slot({Card(RarityType::Common)}),
                    Slot({Card(RarityType::Rare), Card(RarityType::Rare)}),
                    Slot({Card(RarityType::Common), Card(RarityType::Rare)}),
                    Slot({Money(CurrencyType::Coin), shell}),
                    Slot({Card(RarityType::Legendary)})};
    giver_.chestData.chestAbilities.rangeQuantityCards = {{RarityType::Common, {5, 9}}, {RarityType::Rare, {2, 4}}};
    // Without an open rare card the rare position would have nothing to give and would drop out of
    // the summary.
    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).UnlockCard();  // a rare card
    const ChestContentDescription description = giver_.GetContentDescription(1, collection_);
    EXPECT_EQ(description.shellsCount(), 1);
    // The terms are the money position, the shell, the common cards and the rare cards. Cards
    // count with the low end of their range, 5 of 5 to 9 and 2 of 2 to 4. Two alternatives of one
    // rarity still make one position, and Coin with Gem are both money, so that position counts
    // too.
    EXPECT_EQ(description.commonCount(), 1 + 1 + 5 + 2);  // the legendary position has nothing to give this player
    // Only the rare cards have an entry of their own; the common ones are in the total alone.
    ASSERT_EQ(description.cardsCountByRarity().size(), 1u);
    EXPECT_EQ(description.cardsCountByRarity().At(RarityType::Rare), 2);
}

TEST_F(ChestsDataTest, ALeagueBasedChestFollowsTheLeagueOfEachCall) {
    // One giver object serves every league: the league comes with each call, so answers for
    // different leagues may follow one another in any order.
    const IChestGiver& giver = Data::Chests()->GetChestGiverData("league_chest");
    EXPECT_EQ(giver.GenerateChestType(1), ChestType::Common);
    EXPECT_EQ(giver.GenerateChestType(6), ChestType::Legendary);
    EXPECT_EQ(Open(giver, 6, 1).chestType(), ChestType::Legendary);
    EXPECT_EQ(Open(giver, 2, 1).openingTime(), giver.GetChestData(2).timeRemaining);
    // The shipped chest has no contents for league 7, and the lookup throws instead of falling
    // back to the nearest league.
    EXPECT_THROW(giver.GenerateChestType(7), std::out_of_range);
}

TEST_F(ChestsDataTest, AnUnknownGiverIsAnErrorOfTheData) {
    testsupport::ExpectedError missing("Data/Chests/Givers/Nothing");
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well.
    try {
        Data::Chests()->GetChestGiverData("Data/Chests/Givers/Nothing");
        // Reached only if the lookup returns; without this line the test would pass when nothing
        // is thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Can't load ChestGiverData at path Data/Chests/Givers/Nothing");
    }
}

TEST_F(ChestsDataTest, ANewPlayersGiveInformationCopiesEveryPlace) {
    const ChestsData* chests = Data::Chests();
    const ChestsGiveInfo info = chests->CreateChestsGiveInfo();
    ASSERT_EQ(info.chestsGivePlaces.size(), chests->chestsGivePlaces.size());
    // The data is keyed by place number, starting at 1, while the copy is a list starting at 0, so
    // index 0 holds place 1.
    EXPECT_EQ(info.chestsGivePlaces[0].place, 1);
    EXPECT_EQ(info.chestsGivePlaces[0].giveChests, chests->chestsGivePlaces.at(1));
    ASSERT_EQ(info.chestsGivePlaceCycles.size(), chests->chestsGivePlaceCycles.size());
    EXPECT_EQ(chests->GetCopyChestsGivePlaceCycles(1).size(), chests->chestsGivePlaceCycles.at(1).size());
    // A place without cycles gives an empty list, not an exception.
    EXPECT_TRUE(chests->GetCopyChestsGivePlaceCycles(9).empty());
}

// Collects the names of the fields that break a rule, in the order of the reports, and ignores the
// messages. Each name is copied into a string because the view need not outlive the call.
struct FieldsSink : engine::RuleSink {
    std::vector<std::string> fields;
    void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
};

// A card position whose rarity the chest gives no amount of would fail only when the chest is opened, so the content
// check reports it for the fixed chest and for each league's chest.
TEST_F(ChestsDataTest, TheContentCheckWantsAnAmountForEveryCardRarityAChestCanGive) {
    ChestData chest;
    chest.chestAbilities.rangeQuantityCards[RarityType::Common] = {1, 2};
    ChestGiverSlot slot;
    // The gem position has no money range, yet nothing is reported for it: the rule looks only at
    // the rarities of card positions.
    slot.entitiesSlot = {{.rewardEntityType = RewardEntityType::Money, .moneyType = CurrencyType::Gem},
                         {.rewardEntityType = RewardEntityType::AbilityCard, .cardRarityType = RarityType::Common}};
    FixedChestGiverData fixed;
    fixed.slots = {slot};
    fixed.chestData = chest;
    LeagueBasedChestGiverData byLeague;
    byLeague.slots = {slot};
    byLeague.leaguesChestContents = {{1, chest}, {2, chest}};
    FieldsSink good;
    engine::TypeOf<FixedChestGiverData>().CheckRules(&fixed, good);
    engine::TypeOf<LeagueBasedChestGiverData>().CheckRules(&byLeague, good);
    EXPECT_TRUE(good.fields.empty());

    slot.entitiesSlot.push_back(
        {.rewardEntityType = RewardEntityType::AbilityCard, .cardRarityType = RarityType::Epic});
    // The givers hold copies of the slot, so the epic card added above reaches them only when the
    // slots are assigned again.
    fixed.slots = {slot};
    byLeague.slots = {slot};
    FieldsSink broken;
    engine::TypeOf<FixedChestGiverData>().CheckRules(&fixed, broken);
    engine::TypeOf<LeagueBasedChestGiverData>().CheckRules(&byLeague, broken);
    // Epic has no amount in the chest. The fixed giver reports it once and the league-based one
    // once for each of its two leagues, which makes three reports in the order of the checks.
    EXPECT_EQ(broken.fields, (std::vector<std::string>{"chestData", "leaguesChestContents", "leaguesChestContents"}));
}

}  // namespace
}  // namespace game
