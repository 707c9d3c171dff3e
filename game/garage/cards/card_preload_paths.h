#pragma once

#include <map>
#include <memory>

#include "game/types/card_type.h"

namespace game {

class IViewPreloadPaths;

// The views and effects that each card's ability may make, by card; a card without an entry is only loaded for its
// level.
using CardPreloadPaths = std::map<CardType, std::shared_ptr<const IViewPreloadPaths>>;

// What a race preloads for each card that a car brings: the templates of its ability's elements and effects.
CardPreloadPaths CardAbilityPreloadPaths();

}  // namespace game
