/*
 * Builds daily gifts from their generators and checks what they show, report and pay out, both for
 * the content's own reward days and for generators filled in by hand. A generator turns its mode
 * and fields into a gift through the shared rewards object, which ties together the content draw,
 * the meta context and the reward service; calling Give on the gift then pays it. Card levels and
 * owned cars are kept in the prefs the fixture shares, and a draw depends on them, so each test
 * sets them before it asks for a gift.
 */
#include "game/progression/rewards/daily_gift_rewards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/currencies/currency_service.h"
#include "game/model/meta.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/shells_storage.h"
#include "game/types/currency_earn_activity_type.h"
#include "tests/game/support/chest_services.h"

namespace game {
namespace {

// Adds to the chest services what a gift needs: the garage, card, shell, chest and daily gift data
// types, and the three currency balances.
class DailyGiftRewardsTest : public testsupport::ChestServicesTest {
protected:
    DailyGiftRewardsTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterShellsDataTypes(engine::Types());
        RegisterChestsDataTypes(engine::Types());
        RegisterDailyGiftsDataTypes(engine::Types());
        // Each flag makes the entity of its currency, so it comes before the entity is read. All
        // balances start at 0.
        contexts_.meta->isCoins(true);
        contexts_.meta->coinsEntity()->AddLong(0);
        contexts_.meta->isGems(true);
        contexts_.meta->gemsEntity()->AddLong(0);
        contexts_.meta->isGears(true);
        contexts_.meta->gearsEntity()->AddLong(0);
    }

    // The fixed seed makes every run draw the same content. Members are built in the order
    // declared, so each one stands after those it takes: the draw after the collection and the
    // random source, the rewards last.
    engine::Random random_{1};
    PlayerCollection collection_{prefs_};
    ContentDraw draw_{1, collection_, random_};
    CurrencyService currencies_{contexts_, prefs_};
    RewardService prizes_{contexts_, chests_, analytics_, currencies_, prefs_, rank_};
    DailyGiftRewards rewards_{draw_, *contexts_.meta, prizes_};
};

// Every day of every group makes a gift with an icon, a two-line caption and an analytics record; a day's gift is
// made once, so a drawn car or card stays the same while it is shown.
TEST_F(DailyGiftRewardsTest, EveryShippedDayMakesAGiftThatStaysTheSame) {
    const DailyGiftsData* gifts = Data::DailyGifts();
    ASSERT_NE(gifts, nullptr);
    CardsProgress::GetPrefsStorage(CardType::Turbo, prefs_).SetLevel(1);
    std::size_t days = 0;
    for (int group = 1; group <= gifts->numberGroups; ++group) {
        const auto groupDays = DailyGiftsData::GetRewardDays(group);
        // Each group is one week, so a group with more or fewer than seven days stops the test.
        ASSERT_EQ(groupDays.size(), 7u) << group;
        days += groupDays.size();
        for (const RewardDayInfo* day : groupDays) {
            const IDailyGiftReward* gift = day->dailyGiftGenerator.DailyGiftReward(rewards_);
            ASSERT_NE(gift, nullptr);
            // The same pointer, not just an equal gift: a second request must not draw again, or
            // the player could be given something other than what was shown.
            EXPECT_EQ(day->dailyGiftGenerator.DailyGiftReward(rewards_), gift);
            // A find from the back limited to position 0 tests for a prefix. The next check makes
            // sure that an icon name follows the folder.
            EXPECT_EQ(gift->AssetIcon().rfind(DailyGiftGenerator::PathIcon, 0), 0u);
            EXPECT_GT(gift->AssetIcon().size(), std::string(DailyGiftGenerator::PathIcon).size());
            const std::string caption = gift->Info();
            ASSERT_NE(caption.find('\n'), std::string::npos) << caption;
            // A line break at position 0 would mean an empty first line; in "30\nGEMS" it stands
            // at 2.
            EXPECT_GT(caption.find('\n'), 0u) << caption;
            EXPECT_EQ(gift->AnalyticInfoRewardJson().front(), '{');
            EXPECT_FALSE(gift->AnalyticInfoChestTypeString().empty());
        }
    }
    // The groups from 1 to numberGroups must account for every day, so a day that none of them
    // returns shows up as a difference.
    EXPECT_EQ(DailyGiftsData::GetAllRewardDays().size(), days);
}

// A week builds up: no chest of a new player's week is a lesser chest than one given on an earlier day of it.
TEST_F(DailyGiftRewardsTest, NoChestOfAWeekIsLesserThanAnEarlierOne) {
    // Chests are recognised by caption, and the position in this list is their rank, from 0 for
    // common to 4 for legendary. The captions must match the gifts' texts exactly, and the order
    // carries the meaning.
    const std::vector<std::string> ranked = {"COMMON\nCHEST", "UNCOM\nCHEST", "RARE\nCHEST", "EPIC\nCHEST",
                                             "LEGEND\nCHEST"};
    for (int group = 1; group <= Data::DailyGifts()->numberGroups; ++group) {
        // Starts below the lowest rank so that the first chest of a week passes, and starts anew
        // for each week. After a rare chest (2) another rare one passes, but an uncommon one (1)
        // fails.
        std::ptrdiff_t best = -1;
        int day = 0;
        for (const RewardDayInfo* info : DailyGiftsData::GetRewardDays(group)) {
            ++day;
            const auto rank =
                std::find(ranked.begin(), ranked.end(), info->dailyGiftGenerator.DailyGiftReward(rewards_)->Info());
            // Captions outside the list belong to other kinds of gift and leave the best rank as
            // it is.
            if (rank == ranked.end()) continue;
            EXPECT_GE(rank - ranked.begin(), best) << "week " << group << ", day " << day;
            best = std::max(best, rank - ranked.begin());
        }
    }
}

TEST_F(DailyGiftRewardsTest, CaptionsAndAnalyticsOfEachKind) {
    DailyGiftGenerator gems;
    gems.mode = DailyGiftGenerator::Mode::Currency;
    gems.currencyType = CurrencyType::Gem;
    gems.quantity = 30;
    const IDailyGiftReward& gemGift = *gems.DailyGiftReward(rewards_);
    EXPECT_EQ(gemGift.Info(), "30\nGEMS");
    EXPECT_EQ(gemGift.AssetIcon(), std::string(DailyGiftGenerator::PathIcon) + "Gem");
    EXPECT_EQ(gemGift.AnalyticInfoRewardJson(), R"({"gems":30})");
    EXPECT_EQ(gemGift.AnalyticInfoChestTypeString(), "none");

    DailyGiftGenerator shell;
    shell.mode = DailyGiftGenerator::Mode::Shell;
    shell.shellRarityType = RarityType::Rare;
    const IDailyGiftReward& shellGift = *shell.DailyGiftReward(rewards_);
    EXPECT_EQ(shellGift.Info(), "RARE\nCAR");
    EXPECT_EQ(shellGift.AssetIcon(), std::string(DailyGiftGenerator::PathIcon) + "Shell_Rare");
    // Which car is drawn is left open, so only the start of the record is compared.
    EXPECT_EQ(shellGift.AnalyticInfoRewardJson().rfind(R"({"car_type":)", 0), 0u);

    // A fixed chest's path may carry its file's extension.
    DailyGiftGenerator chest;
    // The extension is dropped from the reported id, and the icon and the type both come out as
    // Epic.
    chest.mode = DailyGiftGenerator::Mode::FixedChest;
    chest.chestGiverPath = "Data/Chests/Givers/Epic.json";
    const IDailyGiftReward& chestGift = *chest.DailyGiftReward(rewards_);
    EXPECT_EQ(chestGift.Info(), "EPIC\nCHEST");
    EXPECT_EQ(chestGift.AssetIcon(), std::string(DailyGiftGenerator::PathIcon) + "Chest_Epic");
    EXPECT_EQ(chestGift.AnalyticInfoRewardJson(), R"({"chest_id":"Data/Chests/Givers/Epic","chest_type":"Epic"})");
    EXPECT_NE(chestGift.AnalyticInfoChestTypeString(), "none");

    // A generator left at its defaults gives no gift, as a null pointer, while currency mode with
    // the currency type left at its default throws.
    DailyGiftGenerator none;
    EXPECT_EQ(none.DailyGiftReward(rewards_), nullptr);
    DailyGiftGenerator fuel;
    fuel.mode = DailyGiftGenerator::Mode::Currency;
    fuel.quantity = 1;
    EXPECT_THROW(fuel.DailyGiftReward(rewards_), std::out_of_range);
}

// A card gift of a rarity the player has collected none of gives a collected common card, and without one, none.
TEST_F(DailyGiftRewardsTest, ACardGiftFallsBackToCommonCards) {
    const CardsData& cards = *Data::Cards();
    const auto commons = CardsProgress::GetCollectedCardsByRarity(RarityType::Common, prefs_);
    ASSERT_FALSE(commons.empty());
    // No epic card is collected at this point, so the draw falls back to one of the commons that a
    // new player already has.
    EXPECT_NE(std::ranges::count(commons, DailyGiftRewards::GetCardType(RarityType::Epic, draw_)), 0);
    // Level 0 counts as not collected, which empties the fallback as well.
    for (CardType card : commons) CardsProgress::GetPrefsStorage(card, prefs_).SetLevel(0);
    EXPECT_EQ(DailyGiftRewards::GetCardType(RarityType::Epic, draw_), CardType::None);
    CardsProgress::GetPrefsStorage(CardType::Drone, prefs_).SetLevel(1);
    EXPECT_EQ(DailyGiftRewards::GetCardType(cards.GetCardRarityByType(CardType::Drone), draw_), CardType::Drone);

    // Only the Drone is collected now, and it is neither legendary nor common, so both steps come
    // up empty. The caption still names the common rarity fallen back to, not the legendary one
    // asked for, and the record keeps the quantity of 4 under None.
    DailyGiftGenerator card;
    card.mode = DailyGiftGenerator::Mode::Card;
    card.cardRarityType = RarityType::Legendary;
    card.quantity = 4;
    const IDailyGiftReward& gift = *card.DailyGiftReward(rewards_);
    EXPECT_EQ(gift.Info(), "COMMON\nCARDS");
    EXPECT_EQ(gift.AnalyticInfoRewardJson(), R"({"None":4})");
}

// A new player's only car has the Turbo and the Rocket built in, so a card gift never gives their copies, which would
// count for nothing, even when they are all the collected cards of the rarity; a car without the Turbo makes its copies
// worth giving.
TEST_F(DailyGiftRewardsTest, ACardGiftGivesNoCardBuiltIntoEveryOwnedCar) {
    // Gathers the results of 50 seeds, because a single draw could miss a wrongly allowed card by
    // chance. Levels and cars are looked up through the collection at each call, so the same
    // lambda serves after every change below.
    const auto drawn = [&](RarityType rarity) {
        std::set<CardType> cards;
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            engine::Random random(seed);
            cards.insert(DailyGiftRewards::GetCardType(rarity, ContentDraw{1, collection_, random}));
        }
        return cards;
    };
    // Clears whatever a new player starts with, so that exactly the three cards below are
    // collected.
    for (CardType card : collection_.CollectedCards()) CardsProgress::GetPrefsStorage(card, prefs_).SetLevel(0);
    for (CardType card : {CardType::Turbo, CardType::Rocket, CardType::Mine}) {
        CardsProgress::GetPrefsStorage(card, prefs_).SetLevel(1);
    }
    EXPECT_EQ(drawn(RarityType::Common), std::set<CardType>{CardType::Mine});
    // No epic card can be given, so the draw falls back to the commons, where the Mine is the only
    // one not built in.
    EXPECT_EQ(drawn(RarityType::Epic), std::set<CardType>{CardType::Mine});
    CardsProgress::GetPrefsStorage(CardType::Mine, prefs_).SetLevel(0);
    // The Turbo and the Rocket are still collected here; being built into the only car is enough
    // to leave nothing to give.
    EXPECT_EQ(drawn(RarityType::Common), std::set<CardType>{CardType::None});
    // The second car carries the Rocket and the Mine but no Turbo. The Rocket is now in both cars
    // and stays out, the Mine stays out as uncollected, and the Turbo can be given.
    ShellsStorage::Player(prefs_).AddShells(
        {Shell{"hot_rod", CarType::HotRod, RarityType::Common, 1, {CardType::Rocket, CardType::Mine}}});
    EXPECT_EQ(drawn(RarityType::Common), std::set<CardType>{CardType::Turbo});
}

TEST_F(DailyGiftRewardsTest, ACurrencyGiftRaisesTheBalanceAndReportsTheEarning) {
    DailyGiftGenerator coins;
    coins.mode = DailyGiftGenerator::Mode::Currency;
    coins.currencyType = CurrencyType::Coin;
    coins.quantity = 500;
    // Starting from 120 rather than 0 shows that the gift is added to the balance and does not
    // replace it: 120 and 500 make 620.
    contexts_.meta->coinsEntity()->ReplaceLong(120);
    coins.DailyGiftReward(rewards_)->Give();
    const MetaEntity& balance = *contexts_.meta->coinsEntity();
    EXPECT_EQ(balance.longValue().value, 620);
    // The earning is reported on the balance's own entity and holds the amount of the gift, 500,
    // not the new total. The check stops the test before a missing report would be read.
    ASSERT_TRUE(balance.hasAnalyticsCurrencyEarn());
    EXPECT_EQ(balance.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::DailyGifts);
    EXPECT_EQ(balance.analyticsCurrencyEarn().earnAmountValue, 500);
}

}  // namespace
}  // namespace game
