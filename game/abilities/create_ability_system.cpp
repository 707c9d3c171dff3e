#include "game/abilities/create_ability_system.h"

#include "engine/base/log.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

const Matcher& ReadyPreparation() {
    static const Matcher matcher =
        Matcher::AllOf({AbilityMatcher::AbilityPreparation()}).NoneOf({AbilityMatcher::TimeRemaining()});
    return matcher;
}

}  // namespace

CreateAbilitySystem::CreateAbilitySystem(Contexts& contexts, CardType card)
    : ReactiveSystem(contexts.ability->CreateCollector({{&ReadyPreparation(), GroupEvent::Added}})), card_(card) {}

bool CreateAbilitySystem::Filter(AbilityEntity& entity) {
    return entity.hasAbilityPreparation() && entity.abilityPreparation().card == card_ && !entity.hasTimeRemaining() &&
           !entity.isDestroyed();
}

const CardAbilityData* AbilityDataOf(CardType card) {
    const CardsData* cards = Data::Cards();
    return cards != nullptr ? cards->GetCardAbilityData(card) : nullptr;
}

void CreateAbilitySystem::Execute(std::span<const Ref<AbilityEntity>> preparations) {
    for (const Ref<AbilityEntity>& preparation : preparations) {
        preparation->isDestroyed(true);
        if (!preparation->hasHandler() || !preparation->handler().value) continue;
        CarEntity& owner = *preparation->handler().value;
        const int level = preparation->level().value;
        const AbilityInfo* info = LoadAbilityInfo<AbilityInfo>(card_, level);
        if (info == nullptr) {
            engine::log::Error(
                "Abilities",
                std::string(ToString(card_)) + " has no tuning at level " + std::to_string(level) + ": " +
                    (Data::Cards() ? CardAbilityData::GetInfoResourcesPath(Data::Cards()->GetCardId(card_), level)
                                   : std::string("no card data")));
            continue;
        }
        Create(*preparation, owner, *info);
    }
    AfterPreparations();
}

}  // namespace game
