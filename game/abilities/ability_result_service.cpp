/*
 * Writes hit reports into the ability context as plain entities and reads them back through a
 * group fixed at construction. A report enters that group only when it has all five components
 * asked for, the deal-damage flag among them, so the question about the player rests on damaging
 * reports alone.
 */
#include "game/abilities/ability_result_service.h"

#include "engine/ecs/group.h"
#include "game/core/utilities/group_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"

namespace game {

AbilityResultService::AbilityResultService(Contexts& contexts)
    : Service(contexts),
      damagingResults_(contexts.ability->GetGroup(
          AbilityMatcher::AllOf({AbilityMatcher::AbilityResult(), AbilityMatcher::Handler(), AbilityMatcher::Target(),
                                 AbilityMatcher::Card(), AbilityMatcher::DealDamage()}))) {}

AbilityEntity& AbilityResultService::CreateAbilityResult(AbilityResultType type, CarEntity& handler, CarEntity& target,
                                                         CardType cardType, bool isAbilityDealDamage) {
    AbilityEntity& result = contexts_.ability->CreateEntity();
    result.AddAbilityResult(type);
    result.AddHandler(engine::ecs::Ref<CarEntity>(handler));
    result.AddTarget(engine::ecs::Ref<CarEntity>(target));
    result.AddCard(cardType);
    // With false the report stays out of damagingResults_: the Blocked reports of the absorbing
    // turbo, made this way, can't credit the player with a destroyed car.
    result.isDealDamage(isAbilityDealDamage);
    return result;
}

bool AbilityResultService::IsCarDestroyedByPlayer(const CarEntity& destroyedCar) const {
    return IGroupExtension::Find(damagingResults_, [&](const AbilityEntity& result) {
               // The handler's reference is tested before isPlayer is read, so a report whose
               // attacker is gone is passed over.
               return result.target().value.get() == &destroyedCar && result.handler().value &&
                      result.handler().value->isPlayer();
           }) != nullptr;
}

}  // namespace game
