#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/garage/cards/card_preload_paths.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CardContext;
class CardEntity;
class Contexts;
class IViewPreloader;
class PrefsService;
class Services;

// The race's own systems in the list of its cards: the ability emitters that each card needs on its car, and each
// car's start on the grid, which those emitters decide. The race stands above the garage, so the composition makes
// them and hands them over.
struct RaceCardSystems {
    std::unique_ptr<engine::ecs::System> emitters;
    std::unique_ptr<engine::ecs::System> startTypes;
};

// The cards of a race: every car gets an entity for each card it may play, whose cost, level and cooldown the race's
// card use reads, and the race ends by destroying them all.
class CardSystems final : public Feature {
public:
    CardSystems(Contexts& contexts, Services& services, RaceCardSystems race);
};

// The card groups that several parts of the game ask for.
class CardContextExtension {
public:
    // The cards that belong to a car in a race: with `Card` and `Handler`, not destroyed.
    static engine::ecs::Group<CardEntity>& GetCardsWithHandler(CardContext& cards);
    // The cards of the shop's cells.
    static engine::ecs::Group<CardEntity>& GetCardsWithShopCardHandler(CardContext& cards);
};

// Gives each car that enters the race a card entity for each of its shell's built-in cards and each card of its slot,
// and the player's car an empty card for each open deck place that holds none.
class CreateGameCardSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateGameCardSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    CardEntity& CreateCard(CarEntity& car, CardType card, int level, float classDecrease) const;

    CardContext& cards_;
};

// Loads what a card's ability needs as soon as the card exists, so that its first use does not stall the race.
class PreloadCardAbilitySystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    PreloadCardAbilitySystem(Contexts& contexts, IViewPreloader& preloader, CardPreloadPaths preloadPaths);

protected:
    bool Filter(CardEntity& card) override;
    void Execute(std::span<const engine::ecs::Ref<CardEntity>> cards) override;

private:
    IViewPreloader& preloader_;
    CardPreloadPaths preloadPaths_;
};

// The player's own cards in a race are seen: they stand in the race's card row, so none of them is new any more in
// the garage. A card that the car carries and the player has not collected yet (one built into a lent car) stays new
// for the day the player collects it. The collection keeps its own marks, which its screen clears.
class SeeRaceCardsSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    SeeRaceCardsSystem(Contexts& contexts, PrefsService& prefs);

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    PrefsService& prefs_;
};

// Leaving the race destroys every card, the empty places included.
class DestroyCardSystem final : public engine::ecs::System {
public:
    explicit DestroyCardSystem(Contexts& contexts);
    void TearDown() override;

private:
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

}  // namespace game
