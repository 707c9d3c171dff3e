/*
 * Answers from one group, fetched at construction, of abilities that have Silence and Handler but
 * not Destroyed.
 */
#include "game/race/cars/ability_silence.h"

#include "engine/ecs/group.h"
#include "game/model/ability.h"
#include "game/model/car.h"

namespace game {

AbilitySilence::AbilitySilence(AbilityContext& abilities)
    : silences_(abilities.GetGroup(AbilityMatcher::AllOf({AbilityMatcher::Silence(), AbilityMatcher::Handler()})
                                       .NoneOf({AbilityMatcher::Destroyed()}))) {}

bool AbilitySilence::IsSilenced(const CarEntity& car) const {
    bool silenced = false;
    silences_.ForEach(
        [&](const AbilityEntity& silence) { silenced = silenced || silence.handler().value.get() == &car; });
    return silenced;
}

}  // namespace game
