#pragma once

#include <array>

#include "game/core/service.h"
#include "game/race/cars/ability_silence.h"
#include "game/types/card_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CardEntity;
class TutorialService;

// The one gate through which a card is played in a race, by the player's card button, a bot or a scenario: it tells
// whether a card may be played now, and plays it by starting its cooldown, charging its car's energy and preparing
// its ability, which the abilities then take over.
class CardService final : public Service {
public:
    // The cards that need another car to aim at.
    static constexpr std::array<CardType, 12> AttackedAbilities{
        CardType::Rocket,       CardType::Shock,        CardType::RocketSwarm, CardType::Flamethrower,
        CardType::Drone,        CardType::Emp,          CardType::SmartRocket, CardType::Harpoon,
        CardType::AtomicRocket, CardType::FrozenRocket, CardType::Beacon,      CardType::Grenade};

    explicit CardService(Contexts& contexts);

    // Whether the card's car has the energy for it (less what it has already spent this step), is not silenced, the
    // card is off cooldown, the race is running and the tutorial's step allows it. Changes nothing.
    bool CanUseCard(const CardEntity& card) const;
    // Plays the card when it may be played and, for an attack, another car can be aimed at, by a boss only from where
    // the picture shows it; false changes nothing.
    bool TryUseCard(CardEntity& card);
    // The player's own use, as its card button makes it: a use in the tutorial's card step moves the tutorial on
    // (none moves without the tutorial's service).
    bool TryUsePlayerCard(CardEntity& card, TutorialService* tutorialService);

private:
    bool HasTarget(const CarEntity& attacker) const;
    bool InSight(const CarEntity& attacker) const;
    bool IsAllowedByTutorial(const CardEntity& card, const CarEntity& car) const;

    AbilitySilence silence_;
    engine::ecs::Group<CarEntity>& players_;  // the player's car while it races
};

}  // namespace game
