#include "game/progression/rewards/views/reward_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/app/view_paths.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shells/shell_generation_replace_data.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/storage/shells_storage.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/chest_state_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_state.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/screen_type.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

std::shared_ptr<BaseRewardCardResult> Coins(int amount) {
    auto money = std::make_shared<MoneyRewardCardResult>();
    money->currencyType = CurrencyType::Coin;
    money->quantity = amount;
    return money;
}

std::shared_ptr<BaseRewardCardResult> Car(Shell shell) {
    auto car = std::make_shared<ShellRewardCardResult>();
    car->shell = std::move(shell);
    return car;
}

std::shared_ptr<BaseRewardCardResult> Cards(CardType type, int copies) {
    auto card = std::make_shared<AbilityRewardCardResult>();
    card->abilityType = type;
    card->quantity = copies;
    return card;
}

class RewardSystemsTest : public testsupport::ShippedContentTest {
protected:
    RewardSystemsTest() {
        RegisterViewPaths();
        testsupport::RegisterRewardContentTypes();
        RegisterOtherDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        services_.Initialize(contexts_, testsupport::ServicesComposition([this](Contexts&, Services::Properties& into) {
                                 into.prefsService = std::shared_ptr<PrefsService>(&prefs_, [](PrefsService*) {});
                                 into.viewService = std::make_shared<EngineViewService>(contexts_);
                             }));
        contexts_.game->ReplaceGameState(GameState::Reward);
        screen_ = &contexts_.ui->CreateEntity();
        screen_->AddScreen(ScreenType::Reward);
        contexts_.ui->CreateEntity().AddTargetOpenedScreen(GameState::Result);
    }
    ~RewardSystemsTest() override {
        if (feature_) feature_->DeactivateReactiveSystems();
    }

    UiEntity& Batch(std::vector<std::shared_ptr<BaseRewardCardResult>> rewards, bool isChest) {
        UiEntity& entry = contexts_.ui->CreateEntity();
        const auto count = static_cast<std::int32_t>(rewards.size());
        entry.AddRewards(std::make_shared<std::vector<std::shared_ptr<BaseRewardCardResult>>>(std::move(rewards)));
        entry.AddRewardsQuantity(count);
        if (isChest) {
            entry.isRewardsShowAllCards(true);
            entry.AddChest(ChestType::Rare);
        }
        return entry;
    }
    void Open() {
        feature_ = std::make_unique<RewardFeature>(contexts_, services_);
        feature_->Initialize();
        feature_->ActivateReactiveSystems();
        feature_->Execute();
    }
    // A tap, then the frames until the card thrown has landed and shows its words.
    void Tap() {
        screen_->isGetRewardCard(true);
        feature_->Execute();
        for (const auto& entry : Entries()) {
            if (entry->hasDelayTime()) entry->RemoveDelayTime();
        }
        feature_->Execute();
        for (const auto& card : BigCards()) card->isShowRewardCardInfo(true);
    }
    std::vector<engine::ecs::Ref<UiEntity>> Entries() {
        std::vector<engine::ecs::Ref<UiEntity>> entries;
        contexts_.ui->GetGroup(UiMatcher::Rewards().NoneOf({UiMatcher::Destroyed()})).GetEntities(entries);
        return entries;
    }
    std::vector<engine::ecs::Ref<CardEntity>> BigCards() {
        std::vector<engine::ecs::Ref<CardEntity>> cards;
        contexts_.card->GetGroup(CardMatcher::AllOf({CardMatcher::RewardCardBig()}).NoneOf({CardMatcher::Destroyed()}))
            .GetEntities(cards);
        return cards;
    }
    // Opens the chest and takes each of its cards, up to the grid of all of them.
    void OpenToTheGrid(int cards) {
        for (int tap = 0; tap <= cards; ++tap) Tap();
    }
    std::vector<engine::ecs::Ref<CardEntity>> GridCards() {
        std::vector<engine::ecs::Ref<CardEntity>> cards;
        contexts_.card->GetGroup(CardMatcher::AllOf({CardMatcher::Order()}).NoneOf({CardMatcher::Destroyed()}))
            .GetEntities(cards);
        return cards;
    }

    Services services_;
    UiEntity* screen_ = nullptr;
    std::unique_ptr<RewardFeature> feature_;
};

// Coins without a chest fly out by themselves; the next tap takes them and leaves a result's rewards for the garage.
TEST_F(RewardSystemsTest, ABatchWithoutAChestThrowsItsCardByItselfAndEndsInTheGarage) {
    Batch({Coins(120)}, /*isChest=*/false);
    Open();
    ASSERT_TRUE(Entries().front()->hasDelayTime());
    EXPECT_FLOAT_EQ(Entries().front()->delayTime().value, 0.35f);
    Entries().front()->RemoveDelayTime();
    feature_->Execute();
    ASSERT_EQ(BigCards().size(), 1u);
    BigCards().front()->isShowRewardCardInfo(true);
    Tap();
    EXPECT_TRUE(BigCards().empty());
    EXPECT_EQ(contexts_.game->gameState().state, GameState::HangarMain);
}

// A chest's batch: the first tap opens the chest, a tap on a card still flying only hurries it, each further tap
// takes the card on show and throws the next, from the least to the best; after the last the grid holds all of them
// in that order, and one more tap ends the batch.
TEST_F(RewardSystemsTest, AChestOpensAtTheFirstTapThrowsItsCardsAndEndsInItsGrid) {
    Batch({Cards(CardType::Rocket, 3), Coins(50)}, /*isChest=*/true);
    Open();
    const auto chest = contexts_.chest->GetGroup(ChestMatcher::RewardChest()).GetSingleEntity();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(BigCards().empty()) << "a chest waits for its tap";

    screen_->isGetRewardCard(true);
    feature_->Execute();
    EXPECT_EQ(chest->chestState().chestStateType, ChestStateType::Tap);
    ASSERT_TRUE(Entries().front()->hasDelayTime());
    Entries().front()->RemoveDelayTime();
    feature_->Execute();
    ASSERT_EQ(BigCards().size(), 1u);
    EXPECT_NE(dynamic_cast<const MoneyRewardCardResult*>(BigCards().front()->rewardCardResult().value.get()), nullptr);

    screen_->isGetRewardCard(true);
    feature_->Execute();
    ASSERT_EQ(BigCards().size(), 1u);
    EXPECT_TRUE(BigCards().front()->isRewardCardShowFast()) << "the card on its way is only hurried";
    BigCards().front()->isShowRewardCardInfo(true);

    Tap();
    ASSERT_EQ(BigCards().size(), 1u);
    EXPECT_TRUE(BigCards().front()->hasCard());
    EXPECT_EQ(Entries().front()->rewardsQuantity().value, 0);

    Tap();
    const auto grid = GridCards();
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_TRUE(Entries().front()->isAllRewardReceived());
    EXPECT_NE(dynamic_cast<const MoneyRewardCardResult*>(grid[0]->rewardCardResult().value.get()), nullptr);
    EXPECT_EQ(grid[1]->order().value, 1);

    Tap();
    EXPECT_EQ(contexts_.game->gameState().state, GameState::HangarMain);
}

// Two batches: when the first is done the second comes on show, with its own chest.
TEST_F(RewardSystemsTest, TheNextBatchFollowsWhenOneIsDone) {
    Batch({Coins(10)}, /*isChest=*/false);
    Batch({Coins(20)}, /*isChest=*/true);
    Open();
    Entries().front()->RemoveDelayTime();
    feature_->Execute();
    BigCards().front()->isShowRewardCardInfo(true);
    Tap();
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(Entries().front()->isRewardsSelected());
    EXPECT_NE(contexts_.chest->GetGroup(ChestMatcher::RewardChest()).GetSingleEntity(), nullptr);
    EXPECT_EQ(contexts_.game->gameState().state, GameState::Reward);
}

// A car of the grid re-rolled: without a subscription a video pays the first exchange and gems every later one, at a
// price raised by the same step each time. The player owns the offered car in place of the one given, it flies in as
// a big card, and the next tap brings the grid back, in its order, with the new car in its place.
TEST_F(RewardSystemsTest, ACarOfTheGridIsExchangedForTheOfferedOneAndTheGridComesBack) {
    const Shell won{"won-car", CarType::MonsterTruck, RarityType::Common, 1, {CardType::Rocket, CardType::Shield}};
    ShellsStorage& garage = ShellsStorage::Player(prefs_);
    garage.AddShells({won});
    Batch({Coins(50), Car(won)}, /*isChest=*/true).isAllowReplaceShells(true);
    Open();
    OpenToTheGrid(2);
    engine::ecs::Ref<CardEntity> car;
    for (const auto& card : GridCards()) {
        if (card->hasHistoryShells()) car = card;
    }
    ASSERT_TRUE(car);
    EXPECT_EQ(car->newShellPrice().price, 0) << "the first exchange costs a video";
    const Shell offered = car->shell().value;
    EXPECT_NE(offered.id, won.id);

    car->isRoll(true);
    feature_->Execute();
    const auto owns = [&](const Shell& shell) {
        return std::ranges::any_of(garage.SavedShells(), [&](const Shell& kept) { return kept.id == shell.id; });
    };
    EXPECT_TRUE(owns(offered));
    EXPECT_FALSE(owns(won));
    const int step = Data::ShellsReplaceGeneration()->GemsForReplaceCar();
    EXPECT_EQ(car->newShellPrice().price, step);
    EXPECT_TRUE(car->isReplaced());
    EXPECT_FALSE(car->isRoll());
    EXPECT_EQ(car->historyShells().value->size(), 2u);
    ASSERT_EQ(BigCards().size(), 1u);
    const auto* flown = dynamic_cast<const ShellRewardCardResult*>(BigCards().front()->rewardCardResult().value.get());
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(flown->shell.id, offered.id);
    for (const auto& card : GridCards()) EXPECT_FALSE(card->hasAsset()) << "the grid is away while the car flies in";

    BigCards().front()->isShowRewardCardInfo(true);
    Tap();
    const auto grid = GridCards();
    ASSERT_EQ(grid.size(), 2u);
    for (const auto& card : grid) EXPECT_TRUE(card->hasAsset());
    const auto* kept = dynamic_cast<const ShellRewardCardResult*>(car->rewardCardResult().value.get());
    EXPECT_EQ(kept->shell.id, offered.id);

    car->isRoll(true);
    feature_->Execute();
    EXPECT_EQ(car->newShellPrice().price, 2 * step);
}

}  // namespace
}  // namespace game
