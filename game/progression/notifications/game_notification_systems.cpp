/*
 * Keeps badge counts fresh in two hops. Four reactive systems watch the rank, missions, trophies
 * and currencies, and do no counting themselves: they ask the service to recount a kind. That
 * request is an entity, which the update system picks up, works out a number for and passes back
 * to the service as a notification. The cleanup system then flags the carrying entities as
 * destroyed, so nothing is kept from one pass to the next. The constructor at the end adds the
 * systems in that order, askers before counter.
 */
#include "game/progression/notifications/game_notification_systems.h"

#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/trophy.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/mission_state.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// The league's badge follows the rank as it is shown counting up, once it shows any points.
class GameNotificationLeagueUpdateSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    GameNotificationLeagueUpdateSystem(Contexts& contexts, GameNotificationService& notifications)
        : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::ActualLong().Added()})),
          notifications_(notifications) {}

protected:
    // The collector hears the shown number change on other meta entities too, so the rank is
    // picked out here. The component is looked for again before it is read, since it may have gone
    // between the change and this pass.
    bool Filter(MetaEntity& entity) override {
        return entity.isRank() && entity.hasActualLong() && entity.actualLong().value > 0;
    }
    // The changed entities are ignored because the request names a kind, not an entity: one
    // request is made however many changes were collected.
    void Execute(std::span<const Ref<MetaEntity>>) override {
        notifications_.CreateGameNotificationUpdate(GameNotificationType::QuantityRewardsLeague);
    }

private:
    GameNotificationService& notifications_;
};

// A mission slot freed after its reward was taken changes what the missions' badge counts.
class GameNotificationMissionUpdateSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    GameNotificationMissionUpdateSystem(Contexts& contexts, GameNotificationService& notifications)
        : ReactiveSystem(contexts.mission->CreateCollector({MissionMatcher::MissionState().Added()})),
          notifications_(notifications) {}

protected:
    // The state is read when the system runs, not when the change was collected, so a mission that
    // has already left Inactive by then asks for nothing.
    bool Filter(MissionEntity& entity) override {
        return entity.hasMissionState() && entity.missionState().value == MissionState::Inactive;
    }
    void Execute(std::span<const Ref<MissionEntity>>) override {
        notifications_.CreateGameNotificationUpdate(GameNotificationType::Missions);
    }

private:
    GameNotificationService& notifications_;
};

// Built once and shared. A trophy enters this set when it is finished while unclaimed, and
// entering is what the system below listens for; a claim takes the trophy out of the set and
// raises no request from here.
const Matcher& UnclaimedFinishedTrophy() {
    static const Matcher matcher = Matcher::AllOf({TrophyMatcher::Finished()}).NoneOf({TrophyMatcher::Claimed()});
    return matcher;
}

// Asks for the trophies' badge to be recounted when a trophy becomes ready to claim.
class GameNotificationTrophiesUpdateSystem final : public engine::ecs::ReactiveSystem<TrophyEntity> {
public:
    GameNotificationTrophiesUpdateSystem(Contexts& contexts, GameNotificationService& notifications)
        : ReactiveSystem(contexts.trophy->CreateCollector({UnclaimedFinishedTrophy().Added()})),
          notifications_(notifications) {}

protected:
    // Repeats the matcher's condition, because a trophy may be claimed after it was collected and
    // before the pass reaches it.
    bool Filter(TrophyEntity& entity) override { return entity.isFinished() && !entity.isClaimed(); }
    void Execute(std::span<const Ref<TrophyEntity>>) override {
        notifications_.CreateGameNotificationUpdate(GameNotificationType::NotClaimedFinishedTrophies);
    }

private:
    GameNotificationService& notifications_;
};

// Coins pay for card upgrades and gears for car upgrades, so either balance moving may change what can be upgraded.
class GameNotificationByCurrencyUpdateSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    GameNotificationByCurrencyUpdateSystem(Contexts& contexts, GameNotificationService& notifications)
        : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::Long().Added()})),
          notifications_(notifications) {}

protected:
    // Other meta entities may carry the same number component, so anything but the two currencies
    // is dropped. Execute relies on this: what is not coins there must be gears.
    bool Filter(MetaEntity& entity) override { return entity.isCoins() || entity.isGears(); }
    // Each currency asks for its own kind and for the combined one. If coins and gears both moved,
    // that makes four calls, with UpgradeCardsAndCars named twice.
    void Execute(std::span<const Ref<MetaEntity>> currencies) override {
        for (const Ref<MetaEntity>& currency : currencies) {
            notifications_.CreateGameNotificationUpdate(currency->isCoins() ? GameNotificationType::UpgradeCards
                                                                            : GameNotificationType::UpgradeCars);
            notifications_.CreateGameNotificationUpdate(GameNotificationType::UpgradeCardsAndCars);
        }
    }

private:
    GameNotificationService& notifications_;
};

// Counts each request into a notification. The upgrade and collection counts are of what the open screens hold:
// the hangar's cards and shells, the collection's cells; the rest are the service's.
class GameNotificationUpdateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The groups are looked up once and held by reference, so the contexts must outlive this
    // system. A hangar card needs a quantity and at least one of the scroll and slot marks.
    GameNotificationUpdateSystem(Contexts& contexts, GameNotificationService& notifications, PrefsService& prefs)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameNotificationUpdate().Added()})),
          contexts_(contexts),
          notifications_(notifications),
          prefs_(prefs),
          hangarCards_(
              contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Quantity()})
                                          .WithAnyOf({CardMatcher::ActiveInScroll(), CardMatcher::SlotHandler()})
                                          .NoneOf({CardMatcher::ShellHandler()}))),
          scrollShells_(contexts.shell->GetGroup(Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()})
                                                     .NoneOf({ShellMatcher::Destroyed()}))),
          slotShells_(contexts.shell->GetGroup(Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::SlotHandler()})
                                                   .NoneOf({ShellMatcher::Destroyed()}))),
          newCollectionCards_(contexts.card->GetGroup(
              Matcher::AllOf({CardMatcher::Card(), CardMatcher::PlayerHas(), CardMatcher::New()}))),
          newCollectionCars_(contexts.car->GetGroup(
              Matcher::AllOf({CarMatcher::CarType(), CarMatcher::PlayerHas(), CarMatcher::New()}))) {}

protected:
    // Both parts are needed: the flag marks the entity as a request, and the component holds the
    // kind that Execute reads without a further check.
    bool Filter(GameEntity& entity) override {
        return entity.isGameNotificationUpdate() && entity.hasGameNotification();
    }

    void Execute(std::span<const Ref<GameEntity>> requests) override {
        // Read once for the whole batch, so that all the requests of a pass are counted against
        // the same gears.
        const std::int64_t gears = Balance(contexts_.meta->gearsEntity());
        for (const Ref<GameEntity>& request : requests) {
            const GameNotificationType type = request->gameNotification().value;
            notifications_.CreateGameNotification(type, Count(type, gears));
        }
    }

private:
    int Count(GameNotificationType type, std::int64_t gears) {
        switch (type) {
            case GameNotificationType::UpgradeCards: return UpgradeableCards();
            case GameNotificationType::UpgradeCars: return UpgradeableShells(scrollShells_, gears);
            // The cars in slots are added only for this combined kind; UpgradeCars looks at the
            // scroll alone. With two cards, one scroll car and one slot car ready, this gives 4
            // while UpgradeCars gives 1.
            case GameNotificationType::UpgradeCardsAndCars:
                return UpgradeableCards() + UpgradeableShells(scrollShells_, gears) +
                       UpgradeableShells(slotShells_, gears);
            // Answered with zero here, so this kind does not fall through to the service as the
            // default does.
            case GameNotificationType::NewElementsCollection: return 0;
            case GameNotificationType::NewCollectionCards: return static_cast<int>(newCollectionCards_.count());
            case GameNotificationType::NewCollectionCars: return static_cast<int>(newCollectionCars_.count());
            default: return notifications_.GetGameNotificationQuantity(type);
        }
    }

    // The scroll's cards and the active slot's deck, never a shell's built-in cards.
    int UpgradeableCards() {
        const int activeSlot = ShellsStorage::Player(prefs_).ActiveSlotIndex();
        int count = 0;
        for (const Ref<CardEntity>& card : hangarCards_.GetEntities(cardsBuffer_)) {
            // Only a card known to sit in another slot is skipped. With slot 1 active, a card of
            // slot 0 is passed over, while a card of slot 1, or one whose handler is missing or
            // has no slot, goes on to the level test.
            if (card->hasSlotHandler() && card->slotHandler().handler && card->slotHandler().handler->hasSlot() &&
                card->slotHandler().handler->slot().index != activeSlot) {
                continue;
            }
            const CardType type = card->card().type;
            // Without the card tables, or without an entry for this type, the top level is unknown
            // and the card is left out.
            const CardData* data = Data::Cards() ? Data::Cards()->GetCardData(type) : nullptr;
            if (!data) continue;
            const int level = CardsProgress::GetPrefsStorage(type, prefs_).Level();
            // Both conditions must hold: at 20 of 20 copies a card below its top level counts, at
            // 19 of 20 it does not, and at the top level it never does, whatever its copies.
            if (level < data->MaxLevel() && card->quantity().value >= card->quantity().maxValue) ++count;
        }
        return count;
    }

    // Each shell is tested against the full balance and nothing is deducted between them, so the
    // result is how many cars could be upgraded singly, not how many the gears would pay for
    // together.
    int UpgradeableShells(engine::ecs::Group<ShellEntity>& shells, std::int64_t gears) {
        int count = 0;
        for (const Ref<ShellEntity>& shell : shells.GetEntities(shellsBuffer_)) {
            if (ShellsUpgradeData::CanUpgradeCar(shell->shell().value, gears)) ++count;
        }
        return count;
    }

    Contexts& contexts_;
    GameNotificationService& notifications_;
    PrefsService& prefs_;
    engine::ecs::Group<CardEntity>& hangarCards_;
    engine::ecs::Group<ShellEntity>& scrollShells_;
    engine::ecs::Group<ShellEntity>& slotShells_;
    engine::ecs::Group<CardEntity>& newCollectionCards_;
    engine::ecs::Group<CarEntity>& newCollectionCars_;
    std::vector<Ref<CardEntity>> cardsBuffer_;
    // Refilled by each call for the scroll and slot groups alike. Sharing it works because one
    // count finishes before the next begins, so it must not be held across calls.
    std::vector<Ref<ShellEntity>> shellsBuffer_;
};

// A request or a notification lives for one pass of the common features.
class GameNotificationCleanupSystem final : public engine::ecs::System {
public:
    // Matches on the kind component alone, without the request flag, so that requests are caught
    // along with results.
    explicit GameNotificationCleanupSystem(Contexts& contexts)
        : notifications_(contexts.game->GetGroup(Matcher::AllOf({GameMatcher::GameNotification()}))) {}

    void Cleanup() override {
        // Walks a copy in the buffer, so flagging an entity cannot disturb the loop should the
        // group change.
        for (const Ref<GameEntity>& notification : notifications_.GetEntities(buffer_)) notification->isDestroyed(true);
    }

private:
    engine::ecs::Group<GameEntity>& notifications_;
    std::vector<Ref<GameEntity>> buffer_;
};

}  // namespace

GameNotificationSystems::GameNotificationSystems(Contexts& contexts, Services& services)
    : Feature("GameNotificationSystems") {
    GameNotificationService* notifications = services.gameNotificationService();
    // Both pointers are dereferenced below, so a missing service stops the construction here with
    // a clear message.
    if (!notifications || !services.prefsService()) {
        throw std::logic_error("the badges need the game-notification and settings services");
    }
    Add<GameNotificationLeagueUpdateSystem>(contexts, *notifications);
    Add<GameNotificationMissionUpdateSystem>(contexts, *notifications);
    Add<GameNotificationTrophiesUpdateSystem>(contexts, *notifications);
    Add<GameNotificationByCurrencyUpdateSystem>(contexts, *notifications);
    // Stays after the four askers, so that what they request is there to be counted in the same
    // pass, and before the cleanup.
    Add<GameNotificationUpdateSystem>(contexts, *notifications, *services.prefsService());
    Add<GameNotificationCleanupSystem>(contexts);
}

}  // namespace game
