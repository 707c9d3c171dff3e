/*
 * Builds race rewards from a generator and a finished race, gives them, and reads the outcome back
 * from the balances and the chest context. The fixture supplies zeroed purses, a settable clock
 * and a starting chest order. A test normally calls Finish to record the result, creates the
 * reward, then asks whether it is available and calls Give. Rewards read the shared contexts when
 * they are asked, so several tests change a wave, a slot, the subscription or the clock and
 * question the same reward object again.
 */
#include "game/progression/rewards/race_rewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/economy/currencies/currency_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/subscription.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/rewards/daily_gift_rewards.h"
#include "game/progression/rewards/reward_service.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/chests_give_info.h"
#include "game/types/currency_earn_activity_type.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// Seconds in a day, 24 * 60 * 60. A timestamp divided by it gives the number of the UTC day.
constexpr std::int64_t Day = 86'400;

// The services are default member initialisers, so they are built before the constructor body adds
// the balances. A service that read a balance in its own constructor would find none.
class RaceRewardsTest : public testsupport::ChestServicesTest {
protected:
    RaceRewardsTest() {
        testsupport::RegisterRaceContentTypes();
        contexts_.meta->CreateEntity().isCoins(true);
        contexts_.meta->CreateEntity().isGems(true);
        contexts_.meta->CreateEntity().isGears(true);
        // Balance() reads longValue() without checking that it is there, so each currency needs
        // its zero before a test can look at it.
        for (MetaEntity* balance :
             {contexts_.meta->coinsEntity(), contexts_.meta->gemsEntity(), contexts_.meta->gearsEntity()}) {
            balance->AddLong(0);
        }
        // A fixed moment keeps the tests independent of the machine's clock. A test about days
        // sets its own time over this one.
        time_.timestamp = 1'700'000'000;
        // The chests that the coming places earn, as a new player starts with them.
        contexts_.chest->SetChestsGiveInfo(std::make_shared<ChestsGiveInfo>(Data::Chests()->CreateChestsGiveInfo()));
    }

    // The race just run: its mode, and the player's finish record at a place.
    void Finish(GameMode mode, int place) {
        // The mode and the place live on two separate entities: the active race and the player's
        // record. Each test that uses Finish calls it once, which keeps a single active race and a
        // single player record in the contexts.
        GameEntity& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(mode);
        GameEntity& record = contexts_.game->CreateEntity();
        record.AddPlace(place);
        record.AddRaceResult(RaceResultType{});
        record.isPlayer(true);
    }
    void FillChestSlots() {
        // Saves one chest for each slot from 0 to MaxChestSlots - 1, each with an id of its own,
        // so no slot is left for a chest won later.
        for (int slot = 0; slot < ChestsData::MaxChestSlots; ++slot) {
            chests_.SaveChest(random_.NewGuid(), ChestType::Common, slot, 600, "Data/Chests/Givers/Common", false,
                              ChestSerialized::State::ValidationRequired, true);
        }
    }
    std::int64_t Balance(CurrencyType currency) {
        // Anything that is neither Coin nor Gem falls through to the gears.
        return (currency == CurrencyType::Coin  ? contexts_.meta->coinsEntity()
                : currency == CurrencyType::Gem ? contexts_.meta->gemsEntity()
                                                : contexts_.meta->gearsEntity())
            ->longValue()
            .value;
    }
    // The same settings serve every mode, and the mode decides which of them count. The prize of 7
    // and the regular 30 differ so that a balance shows which of the two was paid: 7, 30 or 37.
    RaceRewardGenerator Generator(RaceRewardGenerator::Mode mode) {
        RaceRewardGenerator generator;
        generator.mode = mode;
        generator.currencyType = CurrencyType::Gem;
        generator.currencyQuantity = 7;
        generator.chestGiverPath = "Data/Chests/Givers/Rare.json";
        generator.regularReward = 30;
        return generator;
    }

    // The inner braces build the one bundle of services that RaceRewards takes. Members are built
    // in the order they are declared, so currencies_ has to stay above prizes_, which receives it.
    RaceRewards rewards_{{contexts_, chests_, prefs_, time_, rank_}};
    CurrencyService currencies_{contexts_, prefs_};
    RewardService prizes_{contexts_, chests_, analytics_, currencies_, prefs_, rank_};
    // The fixed seed makes the ids and draws the same on every run.
    engine::Random random_{3};
};

// Every race of the campaign, the champions and the online race gives a reward, shown on the map by one of the
// map's reward icons; a map race's reward is earned by a win only.
TEST_F(RaceRewardsTest, EveryShippedRaceGivesARewardEarnedByWinning) {
    RaceDataStorage storage;
    std::vector<const RaceData*> races;
    // Chapters count from 1 and the last one is included, as are the champion groups below.
    for (int chapter = 1; chapter <= storage.GetMaxChapterNumber(); ++chapter) {
        for (const RaceData* race : storage.LoadRaceDatas(chapter)) races.push_back(race);
    }
    for (int group = 1; group <= Data::Map()->ChampionRaceGroupsCount(); ++group) {
        for (const RaceData* race : storage.LoadChampionRaceDatas(group)) races.push_back(race);
    }
    // The online race belongs to no chapter or champion group, so it is loaded by its own path.
    races.push_back(Data::Load<RaceData>(RaceDataStorage::OnlineRacePath));
    for (const RaceData* race : races) {
        // No race has been finished in the fixture's contexts here, so the quantity and the map
        // icon must be known without any result.
        const auto reward = rewards_.CreateRaceReward(race->RewardGenerator());
        ASSERT_NE(reward, nullptr);
        EXPECT_GE(reward->Quantity(), 1);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the asset name begins with the prefix.
        EXPECT_EQ(reward->MapSidePanelAsset().rfind(RaceRewardGenerator::MapRewardAssetPrefix, 0), 0u);
        if (race->GameMode() == GameMode::Online) continue;
        for (const int place : {1, 2, 4}) {
            // Fresh contexts for each place keep one player record in view. In shared ones the
            // records of places 1, 2 and 4 would pile up and the place would be ambiguous.
            Contexts contexts;
            const RaceRewards rewards{{contexts, chests_, prefs_, time_, rank_}};
            GameEntity& record = contexts.game->CreateEntity();
            record.AddPlace(place);
            record.AddRaceResult(RaceResultType{});
            record.isPlayer(true);
            if (race->GameMode() == GameMode::Pursuit) contexts.pursuit->isWave(true);
            // The pursuit's wave above is never finished, so even first place earns nothing. In
            // the other modes place 1 earns the reward, and places 2 and 4 do not.
            const bool earned = race->GameMode() == GameMode::Pursuit ? false : place == 1;
            EXPECT_EQ(rewards.CreateRaceReward(race->RewardGenerator())->IsRewardAvailable(), earned)
                << static_cast<int>(race->GameMode()) << " " << place;
        }
    }
}

TEST_F(RaceRewardsTest, ACurrencyRaceWonPaysItsAmountAndTheRegularCoins) {
    Finish(GameMode::Default, 1);
    const auto reward = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::Currency));
    ASSERT_TRUE(reward->IsRewardAvailable());
    // The generator does not turn doubling on and there is no subscription yet.
    EXPECT_FALSE(reward->IsDoubleRewardAvailable());
    EXPECT_EQ(reward->AnalyticInfoDoubleRewardJson(), "gems");
    EXPECT_EQ(reward->MapSidePanelAsset(), std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "currency_gems");
    reward->Give();
    EXPECT_EQ(Balance(CurrencyType::Gem), 7);
    EXPECT_EQ(Balance(CurrencyType::Coin), 30);
    // What was earned is noted on the balance entity itself, beside the new total, with an amount
    // and the activity it came from.
    EXPECT_EQ(contexts_.meta->gemsEntity()->analyticsCurrencyEarn().earnAmountValue, 7);
    EXPECT_EQ(contexts_.meta->coinsEntity()->analyticsCurrencyEarn().activityType,
              CurrencyEarnActivityType::MatchResult);

    // A subscriber may double it even where the race does not offer doubling.
    contexts_.subscription->isActiveSubscription(true);
    // The reward is created anew here, after the subscription has started, from the same generator
    // settings.
    EXPECT_TRUE(rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::Currency))->IsDoubleRewardAvailable());
}

// The result's total line counts every coin the race pays: a coin prize's with the regular coins, none of another
// currency's, and what it counts is what the purse grows by.
TEST_F(RaceRewardsTest, TheCoinsInAllAreWhatTheRacePaysInCoins) {
    Finish(GameMode::Default, 1);
    // With a prize of 7 and regular coins of 30, a coin prize makes 7 + 30 = 37, while gems or
    // gears leave only the 30.
    for (const auto& [currency, coinsInAll] :
         {std::pair{CurrencyType::Coin, 37}, std::pair{CurrencyType::Gem, 30}, std::pair{CurrencyType::Gear, 30}}) {
        RaceRewardGenerator generator = Generator(RaceRewardGenerator::Mode::Currency);
        generator.currencyType = currency;
        // The factory's return type does not offer CoinsInAll, so the reward is cast down. The
        // cast gives null if the reward does not pay regular coins, which the next line catches.
        const auto reward = std::dynamic_pointer_cast<RaceRewardRegularCoins>(rewards_.CreateRaceReward(generator));
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->CoinsInAll(), coinsInAll) << static_cast<int>(currency);
        // The purse keeps growing through the loop, to 37, then 67, then 97, so only the
        // difference tells what one reward paid.
        const std::int64_t before = Balance(CurrencyType::Coin);
        reward->Give();
        EXPECT_EQ(Balance(CurrencyType::Coin) - before, coinsInAll) << static_cast<int>(currency);
    }
    const auto chest = std::dynamic_pointer_cast<RaceRewardRegularCoins>(
        rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::FixedChest)));
    ASSERT_NE(chest, nullptr);
    // The prize is a chest, so the total holds the regular 30 alone and neither the chest nor the
    // generator's 7 adds to it.
    EXPECT_EQ(chest->CoinsInAll(), 30);
}

// A daily gift taken in the frame that pays a race joins the race's coins in the one earning reported.
TEST_F(RaceRewardsTest, ARaceRewardAndADailyGiftInOneFrameAreReportedTogether) {
    Finish(GameMode::Default, 1);
    // The prize is 7 gems, so the coin purse gets only the regular 30 before the gift's 500
    // arrives.
    rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::Currency))->Give();
    DailyGiftGenerator gift;
    gift.mode = DailyGiftGenerator::Mode::Currency;
    gift.currencyType = CurrencyType::Coin;
    gift.quantity = 500;
    const PlayerCollection collection(prefs_);
    const ContentDraw draw{1, collection, random_};
    gift.DailyGiftReward(DailyGiftRewards(draw, *contexts_.meta, prizes_))->Give();
    const MetaEntity& coins = *contexts_.meta->coinsEntity();
    EXPECT_EQ(coins.longValue().value, 530);
    EXPECT_EQ(coins.analyticsCurrencyEarn().earnAmountValue, 530);
    // The amounts add up, 30 + 500 = 530, but one earning holds one activity: the later source
    // replaces MatchResult.
    EXPECT_EQ(coins.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::DailyGifts);
}

TEST_F(RaceRewardsTest, APursuitIsEarnedByOutlastingItsWavesWhateverThePlace) {
    Finish(GameMode::Pursuit, 3);
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    wave.isWave(true);
    const auto reward = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::Currency));
    EXPECT_FALSE(reward->IsRewardAvailable());
    // The same reward object changes its answer, so availability is worked out at each call and
    // not fixed when the reward is created. Place 3 does not matter.
    wave.isFinished(true);
    EXPECT_TRUE(reward->IsRewardAvailable());
}

// A chest goes into a free slot; with every slot taken it waits for a video, or opens at once for a subscriber and in
// a boss race.
TEST_F(RaceRewardsTest, AFixedChestGoesWhereTheSlotsAndTheRaceLetIt) {
    Finish(GameMode::Duel, 1);
    auto reward = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::FixedChest));
    EXPECT_EQ(reward->MapSidePanelAsset(), std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "chest_rare");
    // The panel follows the slots as they are now: with one free, the chest can be claimed.
    EXPECT_EQ(reward->Asset(), Data::Assets()->claimChestPanel);
    reward->Give();
    // The giver's id is the generator's path without its .json ending.
    EXPECT_EQ(contexts_.chest->resultClaimedChest().chestGiverId, "Data/Chests/Givers/Rare");
    EXPECT_EQ(Balance(CurrencyType::Coin), 30);

    // Clears the first Give's result and the saved chests, so that the slots are filled from an
    // empty state and a later check cannot pass on what is left over.
    contexts_.chest->RemoveResultClaimedChest();
    prefs_.DeleteKey(ChestsService::OpeningChestsKey);
    FillChestSlots();
    reward->Give();
    EXPECT_TRUE(contexts_.chest->hasResultVideoChest());
    EXPECT_EQ(reward->Asset(), Data::Assets()->adsChestPanel);

    contexts_.subscription->isActiveSubscription(true);
    reward->Give();
    EXPECT_TRUE(contexts_.chest->hasResultOpenedChest());
    EXPECT_EQ(reward->Asset(), Data::Assets()->openChestPanel);
    // The subscription is still active, yet the panel becomes the boss's: the race's mode comes
    // before the subscriber's panel, and no new Give is needed for it.
    contexts_.game->activeRaceEntity()->ReplaceGameMode(GameMode::Boss);
    EXPECT_EQ(reward->Asset(), Data::Assets()->bossChestPanel);
}

// Every slot is free and there is no subscription, so the boss mode alone makes the chest open
// instead of being claimed.
TEST_F(RaceRewardsTest, ABossAlwaysOpensItsChestAtOnce) {
    Finish(GameMode::Boss, 1);
    rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::FixedChest))->Give();
    EXPECT_TRUE(contexts_.chest->hasResultOpenedChest());
    EXPECT_FALSE(contexts_.chest->hasResultClaimedChest());
}

// The first online win of a UTC day pays extra coins; the next one that day does not, the first of the next does.
TEST_F(RaceRewardsTest, TheDailyWinPaysOncePerUtcDayAndNoRegularCoins) {
    Finish(GameMode::Online, 1);
    // Day 20'000 less its last minute, so adding 60 seconds later lands exactly on the start of
    // day 20'001.
    time_.timestamp = 20'000 * Day + Day - 60;  // 23:59
    const auto first = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::LeagueBasedChest));
    EXPECT_EQ(first->MapSidePanelAsset(), std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "unknown");
    first->Give();
    // This cast is unchecked. It holds only because a league based chest in an online race is
    // created as a RaceRewardOnlineDailyWin.
    const auto& daily = static_cast<const RaceRewardOnlineDailyWin&>(*first);
    EXPECT_TRUE(daily.WasGiven());
    const std::int64_t coins = Balance(CurrencyType::Coin);
    EXPECT_EQ(coins, daily.GetExtraCoins());
    // The generator still carries 30 regular coins, so a purse of 150 and not 180 shows that they
    // are left out.
    EXPECT_EQ(coins, 150) << "the first place of the first league";
    EXPECT_TRUE(contexts_.chest->hasResultClaimedChest());

    const auto again = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::LeagueBasedChest));
    again->Give();
    EXPECT_FALSE(static_cast<const RaceRewardOnlineDailyWin&>(*again).WasGiven());
    EXPECT_EQ(Balance(CurrencyType::Coin), coins);

    time_.timestamp += 60;  // 00:00 of the next day
    // The reward that paid nothing a minute earlier is asked again, so the day is taken from the
    // clock at the call and not stored at creation.
    EXPECT_TRUE(static_cast<const RaceRewardOnlineDailyWin&>(*again).IsDailyWinAvailable());
}

TEST_F(RaceRewardsTest, WithEverySlotTakenAnOnlinePlaceMayStillEarnTheAdvertisementChest) {
    Finish(GameMode::Online, 1);
    FillChestSlots();
    const auto reward = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::LeagueBasedChest));
    EXPECT_TRUE(reward->IsRewardAvailable());
    reward->Give();
    EXPECT_EQ(contexts_.chest->resultVideoChest().chestGiverId,
              Data::Chests()->baseChestGivers.at(ChestType::Advertisement).value);
    // A generator left at its defaults creates no reward at all, so callers have to expect null.
    EXPECT_EQ(rewards_.CreateRaceReward(RaceRewardGenerator()), nullptr);
}

// The fourth place's chest has no slot to go to and no video to be offered for: nothing is earned or promised.
TEST_F(RaceRewardsTest, WithEverySlotTakenAPlaceWithoutTheAdvertisementChestEarnsNothing) {
    Finish(GameMode::Online, 4);
    FillChestSlots();
    const auto reward = rewards_.CreateRaceReward(Generator(RaceRewardGenerator::Mode::LeagueBasedChest));
    EXPECT_FALSE(reward->IsRewardAvailable());
    // Give is called although nothing is available: it must then leave no video, claimed or opened
    // chest behind.
    reward->Give();
    EXPECT_FALSE(contexts_.chest->hasResultVideoChest());
    EXPECT_FALSE(contexts_.chest->hasResultClaimedChest());
    EXPECT_FALSE(contexts_.chest->hasResultOpenedChest());
}

}  // namespace
}  // namespace game
