#pragma once

#include <string>

#include "game/types/ability_element_type.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/card_type.h"
#include "game/types/emitter_type.h"

namespace engine {
class Node;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class CarContext;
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
    // The root node of a car's or an element's view; none while it has no view.
    static engine::Node* ViewNode(const CarEntity& car);
    static engine::Node* ViewNode(const AbilityEntity& ability);
    // What a blast on a car hangs on: the car's view, or the race root where the car or its view is gone.
    static engine::Node* CarViewOrRaceRoot(const CarEntity* car);
    // The emitter's point for the card. A car whose emitter has no view yet shows the card on its body instead, so
    // that the ability still takes effect and is seen.
    static engine::Node* AppearRoot(const CarsAbilityService& abilities, const CarEntity& car, EmitterType emitter,
                                    CardType card);
};

// The template of an element from the content's asset paths; a path that the content lacks is named in the log and
// comes back empty, so that the element shows nothing and the race goes on.
const std::string& AbilityElementPath(AbilityElementType element);

// The template of an effect, from the game's table of effects.
const std::string& AbilityEffectPath(AbilityVfxType vfx);

// A visual that lives for its time under a parent, from the pool of its template.
AbilityEntity& CreateAbilityEffect(AbilityContext& abilities, const std::string& path, engine::Node* parent,
                                   float lifetime);

// A hit of the card on the car for the damage pipeline, in the attacker's name when there is one.
CarEntity& CreateDamageInstance(CarContext& cars, CarEntity& target, float damage, CardType card, CarEntity* attacker);

// What an EMP or a self-destruction shows while it charges: it rides on the car's body, ends with its preparation,
// and counts down so that the warning explosion shows for the last `warningSeconds` of the delay.
AbilityEntity& CreatePreparationCompanion(AbilityContext& abilities, AbilityEntity& preparation, CarEntity& owner,
                                          float warningSeconds, AbilityVfxType warning);

}  // namespace game
