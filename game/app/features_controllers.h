#pragma once

#include <memory>

#include "game/core/game_state_features_controller.h"

namespace game {

class Contexts;
class Services;
class TutorialSystems;

// The tutorial's part of a controller, answered by the map and checked by the league, which stand above it.
std::unique_ptr<TutorialSystems> CreateTutorialSystems(Contexts& contexts, Services& services);

// The groups of states that share one features controller, and the features that run in every state.
enum class FeaturesOf { Common, Hangar, Game, Map, Reward, League, Shop, Collection, SubscriptionWeek };

// The features of one group of states, told apart only by the features that its constructor adds.
template <FeaturesOf Group>
class FeaturesController final : public GameStateFeaturesController {
public:
    FeaturesController(Contexts& contexts, Services& services);
};

// The groups whose features exist so far; every other group runs none yet.
template <>
FeaturesController<FeaturesOf::Common>::FeaturesController(Contexts& contexts, Services& services);
template <>
FeaturesController<FeaturesOf::Hangar>::FeaturesController(Contexts& contexts, Services& services);
template <>
FeaturesController<FeaturesOf::Game>::FeaturesController(Contexts& contexts, Services& services);
template <>
FeaturesController<FeaturesOf::Map>::FeaturesController(Contexts& contexts, Services& services);
template <>
FeaturesController<FeaturesOf::Shop>::FeaturesController(Contexts& contexts, Services& services);

// The game-wide reactions (time, views, sound, events) and, after the frame, the screen that a state asks for.
using CommonFeaturesController = FeaturesController<FeaturesOf::Common>;
// The hangar's screens: main, cards, cars and the dusting of a car.
using HangarFeaturesController = FeaturesController<FeaturesOf::Hangar>;
// A race from its start to its result.
using GameFeaturesController = FeaturesController<FeaturesOf::Game>;
// The race map: its chapters, markers and the side panel of the chosen race.
using MapFeaturesController = FeaturesController<FeaturesOf::Map>;
// The rewards screen after a race.
using RewardFeaturesController = FeaturesController<FeaturesOf::Reward>;
// The league ladder.
using LeagueFeaturesController = FeaturesController<FeaturesOf::League>;
// The shop: its tabs and the cells of the tab shown.
using ShopFeaturesController = FeaturesController<FeaturesOf::Shop>;
// The collection of cards and cars.
using CollectionFeaturesController = FeaturesController<FeaturesOf::Collection>;
// The weekly subscription offer that the game opens with.
using SubscriptionWeekFeaturesController = FeaturesController<FeaturesOf::SubscriptionWeek>;

}  // namespace game
