/*
 * Gives the race's systems shared definitions of which cars count as alive, enemy, player or
 * joining, each as a component matcher turned into a group of the context. Two helpers on single
 * cars compare their groups and pick the position to show.
 */
#include "game/race/cars/car_context_extension.h"

#include "engine/ecs/group.h"
#include "game/model/car.h"
#include "game/types/position_provider.h"

namespace game {
namespace {

// The common base to which four of the getters add their own exclusions; GetAliveCarsWithPlace
// spells the same components out again, so a change here must be made there too.
engine::ecs::Matcher LiveCar() {
    return CarMatcher::AllOf(
        {CarMatcher::Car(), CarMatcher::Position(), CarMatcher::RelativePosition(), CarMatcher::CarHealth()});
}

}  // namespace

engine::ecs::Group<CarEntity>& CarContextExtension::GetAliveCars(CarContext& context) {
    return context.GetGroup(LiveCar().NoneOf({CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetAliveCarsWithPlace(CarContext& context) {
    return context.GetGroup(
        CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position(), CarMatcher::RelativePosition(),
                           CarMatcher::Place(), CarMatcher::CarHealth()})
            .NoneOf({CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetAliveNotFinishedCars(CarContext& context) {
    return context.GetGroup(LiveCar().NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetAliveNotFinishedEnemies(CarContext& context) {
    return context.GetGroup(LiveCar().NoneOf({CarMatcher::Player(), CarMatcher::Finished(), CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetAliveEnemies(CarContext& context) {
    return context.GetGroup(LiveCar().NoneOf({CarMatcher::Player(), CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetLivePlayer(CarContext& context) {
    // Any one of the three components is enough, so a player entity without Car still matches
    // through CarKilled or Position, and health is not asked for.
    return context.GetGroup(CarMatcher::AllOf({CarMatcher::Player()})
                                .WithAnyOf({CarMatcher::Car(), CarMatcher::CarKilled(), CarMatcher::Position()})
                                .NoneOf({CarMatcher::Destroyed()}));
}

engine::ecs::Group<CarEntity>& CarContextExtension::GetJoiningCars(CarContext& context) {
    return context.GetGroup(CarMatcher::AllOf({CarMatcher::Name()}).NoneOf({CarMatcher::Car()}));
}

bool CarEntityExtension::HasSameGroup(const CarEntity& carEntity, const CarEntity& otherCarEntity) {
    // Two cars that both lack a group are not in the same one.
    return carEntity.hasGroup() && otherCarEntity.hasGroup() && carEntity.group().value == otherCarEntity.group().value;
}

engine::Vec3 CarEntityExtension::ShownPosition(const CarEntity& car) {
    // The body's position wins over the Position component; with neither, the result is the
    // origin, which a caller cannot tell from a car standing there.
    if (car.hasBodyPosition() && car.bodyPosition().value) return car.bodyPosition().value->GetPosition();
    return car.hasPosition() ? car.position().value : engine::Vec3{};
}

}  // namespace game
