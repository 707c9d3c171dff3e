/*
 * Turns the preparations of one card into abilities and shows a warning while they count down.
 * Both systems react to preparations of every card and narrow them to their own in the filter. The
 * companion system acts while the countdown is still present and leaves the preparation alive; the
 * create system acts once the countdown is gone, uses the preparation up and passes its owner and
 * tuning to Create.
 */
#include "game/abilities/create_ability_system.h"

#include "engine/base/log.h"
#include "game/abilities/ability_places.h"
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

// An entity enters this group when its countdown is removed, or at once if it was prepared without
// one. The matcher is static because the collector is given its address.
const Matcher& ReadyPreparation() {
    static const Matcher matcher =
        Matcher::AllOf({AbilityMatcher::AbilityPreparation()}).NoneOf({AbilityMatcher::TimeRemaining()});
    return matcher;
}

const Matcher& PreparationAdded() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbilityPreparation()});
    return matcher;
}

}  // namespace

CreateAbilitySystem::CreateAbilitySystem(Contexts& contexts, CardType card)
    : ReactiveSystem(contexts.ability->CreateCollector({{&ReadyPreparation(), GroupEvent::Added}})), card_(card) {}

// The conditions of the matcher are tested again, since an entity may have changed between being
// collected and being handled.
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
        // Marked before any check, so a preparation without an owner or without tuning is used up
        // too and not tried again. The mark leaves the components readable for the lines below and
        // for Create.
        preparation->isDestroyed(true);
        if (!preparation->hasHandler() || !preparation->handler().value) continue;
        CarEntity& owner = *preparation->handler().value;
        const int level = preparation->level().value;
        const AbilityInfo* info = LoadAbilityInfo<AbilityInfo>(card_, level);
        // Missing tuning costs only this preparation; the rest of the batch goes on. The card data
        // is checked again for the message because its absence may be the very cause.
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
    // Runs once per batch, even if each preparation in it was skipped.
    AfterPreparations();
}

PreparationCompanionSystem::PreparationCompanionSystem(Contexts& contexts, CardType card, AbilityVfxType warning,
                                                       std::optional<AbilityVfxType> charge)
    : ReactiveSystem(contexts.ability->CreateCollector({{&PreparationAdded(), GroupEvent::Added}})),
      card_(card),
      abilities_(*contexts.ability),
      warning_(warning),
      charge_(charge) {}

// The countdown must be present, so a preparation that starts without a delay gets no warning.
bool PreparationCompanionSystem::Filter(AbilityEntity& entity) {
    return !entity.isDestroyed() && entity.hasAbilityPreparation() && entity.abilityPreparation().card == card_ &&
           entity.hasTimeRemaining();
}

void PreparationCompanionSystem::Execute(std::span<const Ref<AbilityEntity>> preparations) {
    for (const Ref<AbilityEntity>& preparation : preparations) {
        if (!preparation->hasHandler() || !preparation->handler().value) continue;
        const std::optional<float> warningSeconds = WarningSeconds(preparation->level().value);
        // No warning time for this level means no companion at all, and so no charge effect
        // either.
        if (!warningSeconds) continue;
        AbilityEntity& companion = CreatePreparationCompanion(abilities_, *preparation, *preparation->handler().value,
                                                              *warningSeconds, warning_);
        // The charge effect goes on the companion itself, not on an entity of its own.
        if (charge_) companion.AddAsset(AbilityEffectPath(*charge_));
    }
}

}  // namespace game
