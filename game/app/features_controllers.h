#pragma once

#include "game/core/game_state_features_controller.h"

namespace game {

class Contexts;
class Services;

// The features that run in every state: the game-wide reactions (time, views, sound, events) and, after the frame,
// the screen that a state asks for.
class CommonFeaturesController final : public GameStateFeaturesController {
public:
    CommonFeaturesController(Contexts& contexts, Services& services);
};

// The hangar's screens: main, cards, cars and the dusting of a car.
class HangarFeaturesController final : public GameStateFeaturesController {
public:
    HangarFeaturesController(Contexts& contexts, Services& services);
};

// A race from its start to its result.
class GameFeaturesController final : public GameStateFeaturesController {
public:
    GameFeaturesController(Contexts& contexts, Services& services);
};

// The race map.
class MapFeaturesController final : public GameStateFeaturesController {
public:
    MapFeaturesController(Contexts& contexts, Services& services);
};

// The rewards screen after a race.
class RewardFeaturesController final : public GameStateFeaturesController {
public:
    RewardFeaturesController(Contexts& contexts, Services& services);
};

// The league ladder.
class LeagueFeaturesController final : public GameStateFeaturesController {
public:
    LeagueFeaturesController(Contexts& contexts, Services& services);
};

// The shop.
class ShopFeaturesController final : public GameStateFeaturesController {
public:
    ShopFeaturesController(Contexts& contexts, Services& services);
};

// The collection of cards and cars.
class CollectionFeaturesController final : public GameStateFeaturesController {
public:
    CollectionFeaturesController(Contexts& contexts, Services& services);
};

// The weekly subscription offer that the game opens with.
class SubscriptionWeekFeaturesController final : public GameStateFeaturesController {
public:
    SubscriptionWeekFeaturesController(Contexts& contexts, Services& services);
};

}  // namespace game
