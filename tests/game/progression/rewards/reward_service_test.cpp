/*
 * Credits lists of prizes and the contents of chests through RewardService, then checks the three
 * places where they show: the player's saved progress, the analytics context, and the UI entities
 * with the game state that open the reward screen. The small builders above the fixture make
 * single prizes for the lists. The fixture starts in the hangar with zeroed balances, and that
 * starting state is what the service must remember as the screen to return to. The last test needs
 * no services and checks only how a reward's source is turned into an earning activity.
 */
#include "game/progression/rewards/reward_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/economy/currencies/currency_service.h"
#include "game/model/analytics.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/chests/chests_types.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/achievement_type.h"
#include "game/types/chest_serialized.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/game_state.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using RewardType = RewardService::RewardType;

std::shared_ptr<BaseRewardCardResult> Money(CurrencyType currency, int quantity) {
    auto money = std::make_shared<MoneyRewardCardResult>();
    money->currencyType = currency;
    money->quantity = quantity;
    return money;
}

// The quantity is a number of copies, which is added to what the player already holds of that
// card.
std::shared_ptr<BaseRewardCardResult> Card(CardType card, int quantity) {
    auto copies = std::make_shared<AbilityRewardCardResult>();
    copies->abilityType = card;
    copies->quantity = quantity;
    return copies;
}

// A shell prize names its car, and crediting it also makes that car the player's, as the purchase
// test checks.
std::shared_ptr<BaseRewardCardResult> ShellOf(CarType car) {
    auto shell = std::make_shared<ShellRewardCardResult>();
    shell->shell = Shell{"", car, RarityType::Rare, 1, {}};
    shell->quantity = 1;
    return shell;
}

// currencies_ is passed to rewards_, so it must stay declared first. Both are built before the
// constructor body runs, and so before the balances exist.
class RewardServiceTest : public testsupport::ChestServicesTest {
protected:
    RewardServiceTest() {
        testsupport::RegisterRewardContentTypes();
        RegisterModelEnumerations(engine::Types());
        RegisterChestsTypes(engine::Types());
        // Setting the flag on the context itself makes the single entity that coinsEntity()
        // returns below. The zero is then added to it, so that the tests can read longValue() at
        // once.
        contexts_.meta->isCoins(true);
        contexts_.meta->isGems(true);
        contexts_.meta->isGears(true);
        for (MetaEntity* balance :
             {contexts_.meta->coinsEntity(), contexts_.meta->gemsEntity(), contexts_.meta->gearsEntity()}) {
            balance->AddLong(0);
        }
        // The service replaces this state with Reward and keeps the old one as the target screen,
        // so a test can tell where the player will be sent back to.
        contexts_.game->SetGameState(GameState::HangarMain);
    }

    // Every match adds the same name, so what counts is the size of the result: the number of
    // events sent under that name.
    std::vector<std::string> EventsNamed(const std::string& name) {
        std::vector<std::string> found;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (entity->hasFirebaseEvent() && entity->firebaseEvent().name == name) found.push_back(name);
        }
        return found;
    }
    // Each entity found is one list to be shown, so two chests opened together appear as two
    // entities and not as one longer list.
    std::vector<engine::ecs::Ref<UiEntity>> RewardLists() {
        std::vector<engine::ecs::Ref<UiEntity>> lists;
        contexts_.ui->GetGroup(UiMatcher::Rewards()).GetEntities(lists);
        return lists;
    }

    CurrencyService currencies_{contexts_, prefs_};
    RewardService rewards_{contexts_, chests_, analytics_, currencies_, prefs_, rank_};
};

// Every kind of prize becomes the player's, and the screen shows a shell first, then cards from the rarest down,
// then money.
TEST_F(RewardServiceTest, APurchasedListIsCreditedReportedAndShownInOrder) {
    const CardsData& cards = *Data::Cards();
    // Taking the front card relies on the shipped data having at least one card of each of these
    // rarities.
    const CardType rare = cards.GetCardsByRarity(RarityType::Rare).front();
    const CardType common = cards.GetCardsByRarity(RarityType::Common).front();
    // A new player may already own copies and shells, so the checks below compare with these
    // counts and not with zero.
    const int rareBefore = CardsProgress::GetPrefsStorage(rare, prefs_).Quantity();
    const std::size_t shellsBefore = ShellsStorage::Player(prefs_).SavedShells().size();
    RewardService::RewardInfo info;
    info.rewardType = RewardType::InGamePurchase;
    info.currencyType = CurrencyType::Gem;
    info.currencyAmount = 80;

    // The prizes are handed over as coins, rare card, common card, shell. They must be shown as
    // shell, rare, common, coins, so an unsorted list would fail.
    rewards_.AddRewards({Money(CurrencyType::Coin, 120), Card(rare, 3), Card(common, 2), ShellOf(CarType::Bee)}, info,
                        AchievementType::Daily);

    const MetaEntity& coins = *contexts_.meta->coinsEntity();
    EXPECT_EQ(coins.longValue().value, 120);
    EXPECT_EQ(currencies_.GetPersistedCurrency(CurrencyType::Coin), 120);  // stored in this frame, with the rest
    // The activity comes from the reward type in info: InGamePurchase is reported as
    // InAppPurchase.
    EXPECT_EQ(coins.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::InAppPurchase);
    EXPECT_EQ(CardsProgress::GetPrefsStorage(rare, prefs_).Quantity(), rareBefore + 3);
    const std::vector<Shell>& shells = ShellsStorage::Player(prefs_).SavedShells();
    ASSERT_EQ(shells.size(), shellsBefore + 1);
    EXPECT_FALSE(shells.back().id.empty());
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(CarType::Bee, prefs_).IsCollected());
    // One event for each of the four prizes, whatever its kind and however many copies it holds.
    EXPECT_EQ(EventsNamed("unlock_content").size(), 4u);

    const auto lists = RewardLists();
    ASSERT_EQ(lists.size(), 1u);
    const RewardService::Rewards& shown = *lists[0]->rewards().value;
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(RewardService::GetRewardEntityType(shown[0].get()), RewardEntityType::Shell);
    // The shell on the screen carries the id of the one just saved, so both mean the same shell.
    // The cast is unchecked and relies on the type test in the line before.
    EXPECT_EQ(static_cast<const ShellRewardCardResult&>(*shown[0]).shell.id, shells.back().id);
    EXPECT_EQ(static_cast<const AbilityRewardCardResult&>(*shown[1]).abilityType, rare);
    EXPECT_EQ(static_cast<const AbilityRewardCardResult&>(*shown[2]).abilityType, common);
    EXPECT_EQ(RewardService::GetRewardEntityType(shown[3].get()), RewardEntityType::Money);
    // A purchased list may replace shells and does not show all cards at once. Lists from a chest
    // carry the opposite flags.
    EXPECT_TRUE(lists[0]->isAllowReplaceShells());
    EXPECT_FALSE(lists[0]->isRewardsShowAllCards());

    EXPECT_EQ(contexts_.game->gameState().state, GameState::Reward);
    std::vector<engine::ecs::Ref<UiEntity>> targets;
    contexts_.ui->GetGroup(UiMatcher::TargetOpenedScreen()).GetEntities(targets);
    ASSERT_EQ(targets.size(), 1u);
    // The state in which the list was added, set by the fixture, is kept as the screen to open
    // afterwards, and the achievement type given to AddRewards travels on the same entity.
    EXPECT_EQ(targets[0]->targetOpenedScreen().value, GameState::HangarMain);
    EXPECT_EQ(targets[0]->targetOpenedAchievement().value, AchievementType::Daily);
}

// A list of no source is credited all the same, and reported nowhere.
TEST_F(RewardServiceTest, AListOfNoSourceIsCreditedWithoutReports) {
    // An empty entry in the list is passed over and does not stop the gears beside it. The default
    // info stands for a list without a source.
    rewards_.AddRewards({Money(CurrencyType::Gear, 9), nullptr}, {});
    EXPECT_EQ(contexts_.meta->gearsEntity()->longValue().value, 9);
    EXPECT_TRUE(EventsNamed("unlock_content").empty());
    EXPECT_FALSE(contexts_.analytics->hasChestOpenFinish());
}

// Each giver fills its own chest; the screen changes once. A shop chest reports where it came from, a hangar chest
// (no placement) only what it held.
TEST_F(RewardServiceTest, ChestsAreFilledPerGiverAndReportTheirPlacement) {
    rewards_.AddRewardsFromChest(ChestPlacementType::Shop, false, "",
                                 {"Data/Chests/Givers/Common", "Data/Chests/Givers/Rare"});
    const auto lists = RewardLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0]->isRewardsShowAllCards());
    EXPECT_FALSE(lists[0]->isAllowReplaceShells());
    // One event for each giver, so two here.
    EXPECT_EQ(EventsNamed("chest_get").size(), 2u);
    EXPECT_TRUE(contexts_.analytics->hasChestOpenNow());
    // Shop chests are not saved in a slot and have no id to report, unlike the hangar chest below,
    // which reports its own.
    EXPECT_EQ(contexts_.analytics->chestOpenFinish().chestId, "none");
    EXPECT_EQ(contexts_.game->gameState().state, GameState::Reward);
    std::vector<engine::ecs::Ref<UiEntity>> targets;
    contexts_.ui->GetGroup(UiMatcher::TargetOpenedScreen()).GetEntities(targets);
    // Two lists were added, but only one target screen may exist, or the way back would be
    // ambiguous.
    EXPECT_EQ(targets.size(), 1u);

    // A counting chest of a hangar slot opens, leaves the save and goes before the screen changes.
    const engine::Guid id = GameRandom::Get().NewGuid();
    chests_.SaveChest(id, ChestType::Common, 0, 600, "Data/Chests/Givers/Common", false,
                      ChestSerialized::State::TimeRemaining, false);
    ChestEntity& chest = contexts_.chest->CreateEntity();
    chest.AddOpeningChest(id, ChestType::Common, 0, "Data/Chests/Givers/Common");
    chest.AddChestHangarState(ChestSerialized::State::TimeRemaining);
    rewards_.AddRewardsFromChest(chest, true);
    // The entity is only marked as destroyed, so its state can still be read after the call.
    EXPECT_EQ(chest.chestHangarState().state, ChestSerialized::State::Open);
    EXPECT_TRUE(chest.isDestroyed());
    // The saved list may be missing or present without entries. Both count as no chests left.
    EXPECT_TRUE(chests_.GetSerializedChests().value_or(std::vector<ChestSerialized>{}).empty());
    // Its coins are stored with its removal, so that a kill leaves the chest or its contents.
    EXPECT_GT(contexts_.meta->coinsEntity()->longValue().value, 0);
    EXPECT_EQ(currencies_.GetPersistedCurrency(CurrencyType::Coin), contexts_.meta->coinsEntity()->longValue().value);
    // Still the two from the shop: a hangar chest adds no such event, though it does replace the
    // finish report with its own id.
    EXPECT_EQ(EventsNamed("chest_get").size(), 2u);
    EXPECT_EQ(contexts_.analytics->chestOpenFinish().chestId, id.ToString());
}

TEST_F(RewardServiceTest, AChestWithoutGiversCreditsNothing) {
    // An empty list of givers is refused with an exception, and no reward list may be left behind
    // for the screen.
    EXPECT_THROW(rewards_.AddRewardsFromChest(ChestPlacementType::Shop, false, "x", {}), std::invalid_argument);
    EXPECT_TRUE(RewardLists().empty());
}

TEST(RewardServiceActivityTest, EachSourceNamesItsEarning) {
    using Placement = ChestPlacementType;
    // The placement decides among the Chest rows: League, Mission and DailyGift each name their
    // own activity, while Pursuit and None fall back to Chest. Elsewhere the type decides: Match
    // and None are both paired with Shop, yet give MatchResult and None.
    const struct {
        RewardType type;
        Placement placement;
        CurrencyEarnActivityType activity;
    } cases[] = {
        {RewardType::Match, Placement::Shop, CurrencyEarnActivityType::MatchResult},
        {RewardType::Chest, Placement::League, CurrencyEarnActivityType::LeagueReward},
        {RewardType::Chest, Placement::Mission, CurrencyEarnActivityType::DailyMissionReward},
        {RewardType::Chest, Placement::Pursuit, CurrencyEarnActivityType::Chest},
        {RewardType::Chest, Placement::DailyGift, CurrencyEarnActivityType::DailyGiftsReward},
        {RewardType::Chest, Placement::OfferPurchase, CurrencyEarnActivityType::InAppPurchase},
        {RewardType::Chest, Placement::None, CurrencyEarnActivityType::Chest},
        {RewardType::Mission, Placement::None, CurrencyEarnActivityType::DailyMissionReward},
        {RewardType::InGamePurchase, Placement::None, CurrencyEarnActivityType::InAppPurchase},
        {RewardType::Advertisement, Placement::None, CurrencyEarnActivityType::Ads},
        {RewardType::DailyGifts, Placement::None, CurrencyEarnActivityType::DailyGiftsReward},
        {RewardType::None, Placement::Shop, CurrencyEarnActivityType::None},
    };
    // All rows run in one test, so the type and placement are printed to tell which row failed.
    for (const auto& entry : cases) {
        EXPECT_EQ(RewardService::GetCurrencyGetActivityType(entry.type, entry.placement), entry.activity)
            << static_cast<int>(entry.type) << " " << static_cast<int>(entry.placement);
    }
}

}  // namespace
}  // namespace game
