// The badges' recounts on the game's own services and shipped content: what asks for a recount, what each count
// takes in, and that every request and notification is gone after its pass.
#include "game/progression/notifications/game_notification_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/garage/cars_data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/slot.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/card_storage.h"
#include "game/types/mission_state.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"
#include "tests/game/support/game_services.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Counted = std::pair<GameNotificationType, int>;

// The feature runs on the services' own contexts, so a test changes an entity or asks the service
// for a recount and then reads what a pass publishes. Each test starts with the start-up requests
// already worked off.
class GameNotificationSystemsTest : public testsupport::GameServicesTest {
protected:
    // Activation and Initialize come before the first pass. That pass drains the requests raised
    // while the services started; left in place, they would turn up in the first list a test
    // compares.
    GameNotificationSystemsTest() {
        feature_ = std::make_unique<GameNotificationSystems>(contexts_, services_);
        feature_->ActivateReactiveSystems();
        feature_->Initialize();
        Pass();  // what starting the services asked for
    }

    GameNotificationService& Notifications() { return *services_.gameNotificationService(); }

    // One pass of the feature; answers the notifications it published, in order.
    std::vector<Counted> Pass() {
        // The notifications have to be read between Execute, which publishes them, and Cleanup,
        // which takes them away again.
        feature_->Execute();
        std::vector<Counted> published;
        std::vector<Ref<GameEntity>> entities;
        for (const Ref<GameEntity>& entity :
             contexts_.game->GetGroup(Matcher::AllOf({GameMatcher::GameNotificationQuantity()})).GetEntities(entities))
            if (!entity->isDestroyed())
                published.emplace_back(entity->gameNotification().value, entity->gameNotificationQuantity().value);
        feature_->Cleanup();
        return published;
    }

    // Requests and notifications not yet flagged for removal.
    std::size_t RequestsLeft() {
        // Published notifications carry the GameNotification component as well as their quantity,
        // so this one matcher finds both the requests and their answers.
        std::size_t left = 0;
        std::vector<Ref<GameEntity>> entities;
        for (const Ref<GameEntity>& entity :
             contexts_.game->GetGroup(Matcher::AllOf({GameMatcher::GameNotification()})).GetEntities(entities))
            left += entity->isDestroyed() ? 0 : 1;
        return left;
    }

    // A card has enough copies when copies reaches needed: 4 of 4 is enough, 1 of 4 is not. Where
    // the card sits is left to the caller, who adds the scroll, slot or shell component to the
    // returned entity.
    CardEntity& HangarCard(CardType type, int copies, int needed) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddQuantity(copies, needed);
        return card;
    }

    std::unique_ptr<GameNotificationSystems> feature_;
};

TEST_F(GameNotificationSystemsTest, EveryRequestIsAnsweredInItsPassEvenWithNothingToCountAndAllAreGoneAfterIt) {
    Notifications().CreateGameNotificationUpdate(GameNotificationType::NotClaimedFinishedTrophies);
    Notifications().CreateGameNotificationUpdate(GameNotificationType::None);
    Notifications().CreateGameNotificationUpdate(GameNotificationType::NotClaimedFinishedTrophies);
    // Requests are neither merged nor reordered: the type asked for twice is answered twice, on
    // either side of None, each time with a count of 0.
    EXPECT_EQ(Pass(), (std::vector<Counted>{{GameNotificationType::NotClaimedFinishedTrophies, 0},
                                            {GameNotificationType::None, 0},
                                            {GameNotificationType::NotClaimedFinishedTrophies, 0}}));
    EXPECT_EQ(RequestsLeft(), 0u);
    EXPECT_EQ(Pass(), std::vector<Counted>{});
    // The service is asked directly here, without a request or a pass, for a number that is cast
    // to the type.
    EXPECT_EQ(Notifications().GetGameNotificationQuantity(static_cast<GameNotificationType>(99)), 0);
}

TEST_F(GameNotificationSystemsTest, CoinsAndGearsMovingInOnePassRecountEveryUpgradeBadge) {
    MetaEntity& coins = contexts_.meta->CreateEntity();
    coins.isCoins(true);
    MetaEntity& gears = contexts_.meta->CreateEntity();
    gears.isGears(true);
    // Both amounts are added before the single pass, so the two changes are handled together.
    coins.AddLong(5000);
    gears.AddLong(5000);
    std::vector<GameNotificationType> types;
    for (const auto& [type, count] : Pass()) types.push_back(type);
    // UpgradeCardsAndCars appears twice because two currencies moved: each change brings its own
    // pair of recounts, and the shared badge is not folded into one.
    EXPECT_EQ(types, (std::vector<GameNotificationType>{
                         GameNotificationType::UpgradeCards, GameNotificationType::UpgradeCardsAndCars,
                         GameNotificationType::UpgradeCars, GameNotificationType::UpgradeCardsAndCars}));
}

TEST_F(GameNotificationSystemsTest, TheLeagueBadgeFollowsAShownRankAboveNothingAndMissionsFollowAFreedSlot) {
    MetaEntity& rank = contexts_.meta->CreateEntity();
    rank.isRank(true);
    // A rank of 0 asks for nothing, although the component has just been added; the change from 0
    // to 40 then gives exactly one notification.
    rank.AddActualLong(0);
    EXPECT_EQ(Pass(), std::vector<Counted>{});
    rank.ReplaceActualLong(40);
    ASSERT_EQ(Pass().size(), 1u);

    MissionEntity& mission = contexts_.mission->CreateEntity();
    // Reaching Completed asks for no recount. Only the following change to Inactive, which frees
    // the slot, does.
    mission.AddMissionState(MissionState::Completed);
    EXPECT_EQ(Pass(), std::vector<Counted>{});
    mission.ReplaceMissionState(MissionState::Inactive);
    // The result is kept because the pass has already cleaned up: calling Pass again for the
    // second check would give an empty list.
    const auto counted = Pass();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].first, GameNotificationType::Missions);
}

// The scroll's cards and the active slot's deck count when they have the copies and room to grow; another slot's
// deck and a car's built-in cards never do.
TEST_F(GameNotificationSystemsTest, UpgradeableCardsAreThoseOfTheScrollAndTheActiveSlotOnly) {
    for (CardType type : {CardType::Shield, CardType::Drone, CardType::Mine, CardType::Turbo, CardType::Harpoon})
        CardsProgress::GetPrefsStorage(type, *services_.prefsService()).SetLevel(1);
    // Makes a hangar slot with the given index and hands back a Ref, the form in which a card's
    // slot handler holds its slot.
    auto slot = [&](int index) {
        SlotEntity& entity = contexts_.slot->CreateEntity();
        entity.AddSlot(index, SlotType::Hangar, nullptr);
        return Ref<SlotEntity>(entity);
    };
    // Shield (4 of 4, in the scroll) and Drone (4 of 4, in slot 0) make up the expected 2. Harpoon
    // is in the scroll but has 1 copy of 4, and Mine has its copies but sits in slot 1.
    HangarCard(CardType::Shield, 4, 4).AddActiveInScroll(0);
    HangarCard(CardType::Harpoon, 1, 4).AddActiveInScroll(1);
    HangarCard(CardType::Drone, 4, 4).AddSlotHandler(slot(0));
    HangarCard(CardType::Mine, 4, 4).AddSlotHandler(slot(1));
    CardEntity& builtIn = HangarCard(CardType::Turbo, 4, 4);
    builtIn.AddActiveInScroll(2);
    // The card is in the scroll with 4 of 4 copies, so the shell handler alone keeps it out of the
    // count. An empty handler is enough: having the component is what matters.
    builtIn.AddShellHandler({});
    Notifications().CreateGameNotificationUpdate(GameNotificationType::UpgradeCards);
    EXPECT_EQ(Pass(), (std::vector<Counted>{{GameNotificationType::UpgradeCards, 2}}));
}

}  // namespace
}  // namespace game
