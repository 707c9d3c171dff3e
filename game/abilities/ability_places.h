#pragma once

#include <string>

#include "game/types/card_type.h"
#include "game/types/emitter_type.h"

namespace engine {
class Node;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class CarEntity;
class CarsAbilityService;

// Where the abilities put what they make: the race's root for what flies or lies on the road, and the point of a
// car's emitter at which a card's elements and effects appear.
class AbilityPlaces {
public:
    // The running game's race root; none while no game runs.
    static engine::Node* RaceRoot();
    // The part of the car's body that turns with it; the car's own view while its body has no such part.
    static engine::Node* CarBody(const CarEntity& car);
    // The emitter's point for the card. A car whose emitter has no view yet shows the card on its body instead, so
    // that the ability still takes effect and is seen.
    static engine::Node* AppearRoot(const CarsAbilityService& abilities, const CarEntity& car, EmitterType emitter,
                                    CardType card);
};

// A visual that lives for its time under a parent, from the pool of its template.
AbilityEntity& CreateAbilityEffect(AbilityContext& abilities, const std::string& path, engine::Node* parent,
                                   float lifetime);

}  // namespace game
