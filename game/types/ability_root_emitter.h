#pragma once

#include "game/types/card_type.h"

namespace engine {
class Node;
}

namespace game {

// The points of a car's emitter where the elements and effects of each card appear: a flame nozzle, a slam's front,
// the centre a roll turns about. A card the emitter has no point for is an error of its template.
class IAbilityRootEmitter {
public:
    virtual ~IAbilityRootEmitter() = default;
    virtual engine::Node& GetAppearAbilityRoot(CardType cardType) const = 0;
};

}  // namespace game
