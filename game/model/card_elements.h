#pragma once

#include <span>

#include "engine/ecs/matcher.h"
#include "game/types/card_type.h"

// The Ability entities that stand for a card in a race, each known by the component that marks it. The abilities'
// casts report what they find by these cards, and the card of a shield or a missile is read back from its element, so
// a card whose element a cast must find is written here once.
namespace game::CardElements {

// How a cast finds an element: through the car it rides on, or by its own collider.
enum class Found { OnCar, OnItsOwn };

struct CardElement {
    CardType card;
    const engine::ecs::Matcher* marker;
    Found found;
};

// Those riding on a car first, then those found on their own, each part in the order a cast reports them. The chain
// strike has one of each: its hit records ride on the cars it hit, and the strike flies on its own.
std::span<const CardElement> All();

}  // namespace game::CardElements
