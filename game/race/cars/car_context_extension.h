#pragma once

#include "engine/math/math.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarContext;
class CarEntity;

// The race's shared questions about its cars. Not every Car-context entity is a car (hits, damage numbers, effects
// and wrecks live there too): a live car has its model, its place on the track and in the row, and its health, and is
// not destroyed. Each answer is the context's group for its matcher, kept current from then on.
class CarContextExtension {
public:
    static engine::ecs::Group<CarEntity>& GetAliveCars(CarContext& context);
    static engine::ecs::Group<CarEntity>& GetAliveCarsWithPlace(CarContext& context);
    static engine::ecs::Group<CarEntity>& GetAliveNotFinishedCars(CarContext& context);
    static engine::ecs::Group<CarEntity>& GetAliveNotFinishedEnemies(CarContext& context);
    static engine::ecs::Group<CarEntity>& GetAliveEnemies(CarContext& context);
    // The player as the race still sees it: the player's car, or its wreck once the car is destroyed.
    static engine::ecs::Group<CarEntity>& GetLivePlayer(CarContext& context);
    // The online rivals still joining the race: named already, but not yet cars.
    static engine::ecs::Group<CarEntity>& GetJoiningCars(CarContext& context);
};

class CarEntityExtension {
public:
    // Allies share a side; a car without one is on nobody's side, so two bots without sides are not allies.
    static bool HasSameGroup(const CarEntity& carEntity, const CarEntity& otherCarEntity);
    // Where the car's body shows, as its view tells it: a hit or a bump rolls the body away from the car's place in
    // the row, and its rig pulls it back. The car's place before its view tells, and the origin without either.
    static engine::Vec3 ShownPosition(const CarEntity& car);
};

}  // namespace game
