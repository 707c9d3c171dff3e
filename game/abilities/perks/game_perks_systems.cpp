/*
 * Gives the perks of race cars their entities and runs the ones that work through cards, health
 * and shields. A car entering the race gets its perk entities first; each new one then adjusts the
 * cards its car holds at that moment. Other systems keep looking the perks up during the race,
 * when health changes, an ability starts or a hit's result appears. The perk entity, tied to its
 * car by the handler, is the shared state: destroying it switches the perk off. When a car
 * finishes or is destroyed, its perk entities are marked as destroyed as well.
 */
#include "game/abilities/perks/game_perks_systems.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/shields/shield_systems.h"
#include "game/core/services.h"
#include "game/core/utilities/group_extension.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/perks/perks.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/race/cars/car_health_systems.h"
#include "game/types/ability_result_type.h"
#include "game/types/perk_vfx_type.h"
#include "game/types/slot.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// The collectors take matchers by address, so each matcher here is a function static that outlives
// the systems using it.
const Matcher& NewRaceCar() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Car(), CarMatcher::Level()});
    return matcher;
}

const Matcher& NewCarPerk() {
    static const Matcher matcher = Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::Handler()});
    return matcher;
}

// Remaining time is not asked for here but in the filter of the system that uses this matcher.
const Matcher& TimedAbilityOfCar() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::Handler(), AbilityMatcher::Card()});
    return matcher;
}

// The car component is required, and either of the two endings is enough beside it.
const Matcher& EndedCar() {
    static const Matcher matcher =
        Matcher::AllOf({CarMatcher::Car()}).WithAnyOf({CarMatcher::Destroyed(), CarMatcher::Finished()});
    return matcher;
}

// Each race car gets one perk entity per perk its shell's rarity and level have earned, in the car's list order.
class InitGamePerksSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitGamePerksSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({{&NewRaceCar(), GroupEvent::Added}})), perks_(*contexts.perk) {}

protected:
    bool Filter(CarEntity& car) override { return car.hasCar() && car.hasLevel() && !car.isDestroyed(); }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (const Ref<CarEntity>& car : cars) {
            const CarComponent& model = car->car();
            // Without its data there is no perk list, and without its slot no rarity to test
            // against, so such a car gets no perks.
            if (model.data == nullptr || model.slot == nullptr) continue;
            for (const std::shared_ptr<IPerk>& perk : model.data->Perks.perks) {
                // Whether a perk is earned depends on two sources: the rarity comes from the shell
                // in the slot, the level from the car entity.
                if (!perk || !perk->IsUnlocked(model.slot->shell.rarityType, car->level().value)) continue;
                PerkEntity& entity = perks_.CreateEntity();
                // The entity stores a bare pointer, while the car's data keeps owning the perk.
                // That data has to live at least as long as the perk entities.
                entity.AddPerk(perk->type(), perk.get());
                entity.AddHandler(car);
            }
        }
    }

private:
    PerkContext& perks_;
};

// A system over the race cards of the car of each new perk of one type.
class CardPerkSystem : public engine::ecs::ReactiveSystem<PerkEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    // The collector sees new perks of every type, and the filter picks out the one this system
    // handles. The matcher for the cards must name each component that Apply reads, as Apply does
    // not check for them.
    CardPerkSystem(Contexts& contexts, PerkType type, const Matcher& cards)
        : ReactiveSystem(contexts.perk->CreateCollector({{&NewCarPerk(), GroupEvent::Added}})),
          type_(type),
          cards_(contexts.card->GetGroup(cards)) {}

    // Comparing the type here is also what lets Apply cast the perk to its own class by reference,
    // a cast that throws when the class is another.
    bool Filter(PerkEntity& perk) override {
        return perk.hasPerk() && perk.hasHandler() && perk.perk().type == type_ && perk.perk().perk != nullptr;
    }
    // Runs when a perk is new, not every frame, so the change is made once and to the cards the
    // car has then. A card that comes to the car later is not touched by it.
    void Execute(std::span<const Ref<PerkEntity>> perks) override {
        for (const Ref<PerkEntity>& perk : perks) {
            const CarEntity* car = perk->handler().value.get();
            // The cards are copied into the buffer first, because Apply replaces components that
            // the group itself matches on.
            for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
                if (card->handler().value.get() == car) Apply(*perk->perk().perk, *card);
            }
        }
    }
    virtual void Apply(const IPerk& perk, CardEntity& card) = 0;

private:
    PerkType type_;
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<Ref<CardEntity>> buffer_;
};

// Every card of the car costs what the perk takes off its kind, nothing off a kind it does not list; a later perk
// of the type replaces an earlier one's values.
class EnergyDecreaseSystem final : public CardPerkSystem {
public:
    explicit EnergyDecreaseSystem(Contexts& contexts)
        : CardPerkSystem(contexts, PerkType::EnergyDecrease,
                         Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler(), CardMatcher::Energy()})) {}

protected:
    void Apply(const IPerk& perk, CardEntity& card) override {
        const auto& record = dynamic_cast<const EnergyDecreasePerk&>(perk);
        const auto* entry = PerkContextExtension::EntryFor(record.abilities, card.card().type);
        // The decrease is kept in a component of its own and the card's energy value is left
        // alone. A zero is written even for a kind the perk does not list, so the component is
        // there on every card handled.
        card.ReplacePerkEnergyDecrease(entry != nullptr ? entry->decreaseValue : 0.0f);
    }
};

// The listed cards cool down sooner, never below no cooldown at all.
class CooldownDecreaseSystem final : public CardPerkSystem {
public:
    explicit CooldownDecreaseSystem(Contexts& contexts)
        : CardPerkSystem(
              contexts, PerkType::CooldownDecrease,
              Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler(), CardMatcher::CardCooldownMax()})) {}

protected:
    void Apply(const IPerk& perk, CardEntity& card) override {
        const auto& record = dynamic_cast<const CooldownDecreasePerk&>(perk);
        const auto* entry = PerkContextExtension::EntryFor(record.abilities, card.card().type);
        if (entry == nullptr) return;
        // This lowers the maximum itself, so several perks add up: 10 seconds less 3 and then less
        // 2 leaves 5. A decrease of 6 on 4 seconds stops at 0.
        card.ReplaceCardCooldownMax(
            std::clamp(card.cardCooldownMax().value - entry->decreaseValue, 0.0f, std::numeric_limits<float>::max()));
    }
};

// The shell's first or second built-in card, or the slot's other cards, rise by levels, up to the card's top.
class LevelIncreaseSystem final : public CardPerkSystem {
public:
    explicit LevelIncreaseSystem(Contexts& contexts)
        : CardPerkSystem(contexts, PerkType::LevelIncrease,
                         Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler(), CardMatcher::Level()})) {}

protected:
    void Apply(const IPerk& perk, CardEntity& card) override {
        const auto& record = dynamic_cast<const LevelIncreasePerk&>(perk);
        // The handler can be followed directly, since Apply is called only for cards whose handler
        // is the car of the perk.
        const CarEntity& car = *card.handler().value;
        if (!car.hasCar() || car.car().slot == nullptr) return;
        const std::vector<CardType>& builtIn = car.car().slot->shell.abilities;
        const CardType type = card.card().type;
        // The card groups are bit flags, so one perk can name several of them at once.
        const auto has = [&](CardGroup group) {
            return (static_cast<int>(record.cardGroups) & static_cast<int>(group)) != 0;
        };
        // Take a shell with TurboSlam and Roll built in and a perk for the first built-in and the
        // other cards: TurboSlam rises, Roll does not, and a Harpoon from outside the shell does.
        // A built-in card past the second belongs to none of the three groups.
        const bool qualifies = (!builtIn.empty() && builtIn[0] == type && has(CardGroup::FirstBuiltIn)) ||
                               (builtIn.size() > 1 && builtIn[1] == type && has(CardGroup::SecondBuiltIn)) ||
                               (std::ranges::find(builtIn, type) == builtIn.end() && has(CardGroup::Other));
        if (!qualifies) return;
        // With a top level of 10, a card at 8 raised by 3 ends at 10. The lower bound keeps a
        // negative increase from going below 0.
        card.ReplaceLevel(std::clamp(card.level().value + record.increaseValue, 0, Data::Cards()->GetMaxLevel(type)));
    }
};

// Once per race, a car whose health falls below its perk's share regenerates as if it had played the card.
class AutoregenSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit AutoregenSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::CarHealth(), GroupEvent::Added}})),
          abilities_(*contexts.ability),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

protected:
    bool Filter(CarEntity& car) override { return car.hasCarHealth() && !car.isFinished(); }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (const Ref<CarEntity>& car : cars) {
            const Ref<PerkEntity> perk = PerkContextExtension::FindCarPerk(perks_, *car, PerkType::Autoregen);
            // A car whose perk has already fired has no such entity left, so it stops here for the
            // rest of the race.
            if (!perk) continue;
            const auto& record = dynamic_cast<const AutoregenPerk&>(*perk->perk().perk);
            const CarHealthComponent& health = car->carHealth();
            // The test of the maximum comes first and keeps the division from a zero. The share
            // itself does not fire the perk: with 0.25 and a maximum of 100, health of 25 does
            // nothing and 24 does.
            if (health.max <= 0 || health.amount / health.max >= record.activationPercentage) continue;
            const CardsData& cards = *Data::Cards();
            // The perk does not heal by itself; it leaves a preparation for the regeneration card.
            // The emitter and the delay come from the card's data, but the level is the perk's,
            // whatever regeneration card the car holds.
            AbilityEntity& preparation = abilities_.CreateEntity();
            preparation.AddAbilityPreparation(CardType::Regeneration);
            preparation.AddEmitter(cards.GetCardData(CardType::Regeneration)->emitterType);
            preparation.AddLevel(record.regenerationLevel);
            preparation.AddHandler(car);
            preparation.AddTimeRemaining(cards.GetInGameData(CardType::Regeneration)->delay);
            // Gone at once, not at the frame's end, so that the perk fires once.
            perk->Destroy();
        }
    }

private:
    AbilityContext& abilities_;
    engine::ecs::Group<PerkEntity>& perks_;
};

// A car with the perk gets a shield for as long as each of its abilities of the perk's card lasts. A shield that
// such a perk made does not make another, so that a perk naming the shield's own card cannot shield its car forever.
class TemporaryShieldSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    TemporaryShieldSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&TimedAbilityOfCar(), GroupEvent::Added}})),
          shields_(contexts, services) {}

protected:
    // The matcher does not promise a remaining time, and Execute needs one for the length of the
    // shield.
    bool Filter(AbilityEntity& ability) override {
        return ability.hasHandler() && ability.hasCard() && ability.hasTimeRemaining() && !ability.hasPerkHandler();
    }
    void Execute(std::span<const Ref<AbilityEntity>> abilities) override {
        for (const Ref<AbilityEntity>& ability : abilities) {
            CarEntity* car = ability->handler().value.get();
            if (car == nullptr) continue;
            const Ref<PerkEntity> perk =
                PerkContextExtension::FindCarPerk(shields_.perks, *car, PerkType::TemporaryShield);
            if (!perk) continue;
            const auto& record = dynamic_cast<const TemporaryShieldPerk&>(*perk->perk().perk);
            if (ability->card().type != record.abilityForActivation) continue;
            // The shield gets the time the ability has left right now: with 3.5 seconds left it
            // lasts 3.5. The perk is attached straight after the shield is made, so the mark is in
            // place when the filter next meets this shield.
            shields_.CreateFullShield(*car, ability->timeRemaining().value).AddPerkHandler(perk);
        }
    }

private:
    ShieldTools shields_;
};

// Matches on the result alone; whether it did damage and whom it hit is left to the filters.
const Matcher& NewResult() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbilityResult()});
    return matcher;
}

// A damaging hit on a car whose shield took it lengthens that shield by the car's perk, and the perk's glow follows
// the shield's new end.
class AbsorbDurationSystem : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    // The subclasses differ in the card whose entry they read, the tag of the abilities they
    // lengthen and the glow they show. Effects already destroyed are kept out of the glow group,
    // so an ending glow is not given new time.
    AbsorbDurationSystem(Contexts& contexts, Services& services, CardType card, const Matcher& element, PerkVfxType vfx)
        : ReactiveSystem(contexts.ability->CreateCollector({{&NewResult(), GroupEvent::Added}})),
          abilities_(*contexts.ability),
          carsAbility_(*services.carsAbilityService()),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)),
          elements_(contexts.ability->GetGroup(
              Matcher::AllOf({element, AbilityMatcher::Handler(), AbilityMatcher::TimeRemaining()}))),
          perkEffects_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::PerkHandler()}).NoneOf({AbilityMatcher::Destroyed()}))),
          card_(card),
          vfx_(vfx) {}

    // Checks that there is a target before asking whether it has finished. Subclasses call this
    // first and may then use the target without checking it again.
    bool Filter(AbilityEntity& result) override {
        return result.hasAbilityResult() && result.isDealDamage() && result.hasTarget() && result.target().value &&
               !result.target().value->isFinished();
    }
    void Execute(std::span<const Ref<AbilityEntity>> results) override {
        for (const Ref<AbilityEntity>& result : results) {
            CarEntity& target = *result->target().value;
            const Ref<PerkEntity> perk =
                PerkContextExtension::FindCarPerk(perks_, target, PerkType::ShieldAbsorbDuration);
            if (!perk) continue;
            // A pointer cast is used here, so a perk of another class is passed over instead of
            // throwing.
            const auto* record = dynamic_cast<const DurationIncreasePerk*>(perk->perk().perk);
            // One perk can list several cards with a value for each, and this system reads just
            // the entry for its own card.
            const auto* entry = record != nullptr ? PerkContextExtension::EntryFor(record->abilities, card_) : nullptr;
            if (entry == nullptr) continue;
            // Replacing the remaining time touches a component this group matches on, so the loop
            // works on a copy.
            for (const Ref<AbilityEntity>& element : elements_.GetEntities(buffer_)) {
                if (element->handler().value.get() != &target) continue;
                CreateShieldVisualEffect(*perk, target, UpdateAbilityDuration(*element, entry->increaseValue));
            }
        }
    }
    // Returns the new time so that the glow can be given the same end. The increase is added on
    // every hit and has no upper limit: 2.5 seconds left and an increase of 1 make 3.5, and a
    // second hit at once makes 4.5.
    virtual float UpdateAbilityDuration(AbilityEntity& ability, float increaseTime) {
        const float time = ability.timeRemaining().value + increaseTime;
        ability.ReplaceTimeRemaining(time);
        return time;
    }

private:
    void CreateShieldVisualEffect(PerkEntity& perk, CarEntity& target, float duration) {
        // The perk entity is the key, so a perk has one glow at a time. Temporary shields carry a
        // perk handler too, but theirs points to a different perk and does not match.
        const Ref<AbilityEntity> existing = IGroupExtension::Find(
            perkEffects_, [&](const AbilityEntity& effect) { return effect.perkHandler().value.get() == &perk; });
        if (existing) {
            // The glow takes over the shield's new time as it is; adding to its old time would let
            // the two drift apart.
            existing->ReplaceTimeRemaining(duration);
            return;
        }
        AbilityEntity& effect = CreateAbilityEffect(
            abilities_, AssetsPathVfx::Perk().at(vfx_),
            AbilityPlaces::AppearRoot(carsAbility_, target, EmitterType::Generator, card_), duration);
        effect.AddHandler(Ref<CarEntity>(target));
        // This link is what the search above looks for at the next hit; without it each hit would
        // add another glow.
        effect.AddPerkHandler(Ref<PerkEntity>(perk));
    }

    AbilityContext& abilities_;
    CarsAbilityService& carsAbility_;
    engine::ecs::Group<PerkEntity>& perks_;
    engine::ecs::Group<AbilityEntity>& elements_;
    engine::ecs::Group<AbilityEntity>& perkEffects_;
    std::vector<Ref<AbilityEntity>> buffer_;
    CardType card_;
    PerkVfxType vfx_;
};

// A blocked hit on a car behind a full shield.
class ShieldAbsorbDurationSystem final : public AbsorbDurationSystem {
public:
    ShieldAbsorbDurationSystem(Contexts& contexts, Services& services)
        : AbsorbDurationSystem(contexts, services, CardType::Shield, AbilityMatcher::ShieldElement(),
                               PerkVfxType::ShieldAbsorbDuration),
          blockers_(contexts) {}

protected:
    // A blocked result does not tell which kind of shield took the hit, so the full shield is
    // asked for as well. The base filter has to run first, because the last test follows the
    // target's reference.
    bool Filter(AbilityEntity& result) override {
        return AbsorbDurationSystem::Filter(result) && result.abilityResult().type == AbilityResultType::Blocked &&
               blockers_.HasShield(*result.target().value);
    }

private:
    DamageBlockers blockers_;
};

// A blocked hit on a car behind an absorbing shield.
class AbsorbingShieldAbsorbDurationSystem final : public AbsorbDurationSystem {
public:
    AbsorbingShieldAbsorbDurationSystem(Contexts& contexts, Services& services)
        : AbsorbDurationSystem(contexts, services, CardType::AbsorbingShield, AbilityMatcher::AbsorbingShieldElement(),
                               PerkVfxType::AbsorbingShieldAbsorbDuration) {}

protected:
    // No test for the shield itself is needed: a target without an absorbing shield has no
    // matching element, and Execute then changes nothing.
    bool Filter(AbilityEntity& result) override {
        return AbsorbDurationSystem::Filter(result) && result.abilityResult().type == AbilityResultType::Blocked;
    }
};

// Any damaging hit on a car with an absorbing turbo.
class AbsorbingTurboAbsorbDurationSystem final : public AbsorbDurationSystem {
public:
    // Keeps the base filter, so the hit need not be blocked. A target without a running absorbing
    // turbo has no element to lengthen.
    AbsorbingTurboAbsorbDurationSystem(Contexts& contexts, Services& services)
        : AbsorbDurationSystem(contexts, services, CardType::AbsorbingTurbo, AbilityMatcher::AbsorbingTurboElement(),
                               PerkVfxType::AbsorbingTurboAbsorbDuration) {}
};

// A car that finishes or is destroyed takes its perks with it; so does the race's end.
class CleanupGamePerksSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupGamePerksSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({{&EndedCar(), GroupEvent::Added}})),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

    // Covers the perks of cars that neither finished nor were destroyed before the systems are
    // torn down.
    void TearDown() override {
        for (const Ref<PerkEntity>& perk : perks_.GetEntities(buffer_)) perk->isDestroyed(true);
    }

protected:
    // Asks again for the ending itself, as the car may have changed since the collector noted it.
    bool Filter(CarEntity& car) override { return car.hasCar() && (car.isDestroyed() || car.isFinished()); }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (const Ref<CarEntity>& car : cars) {
            // Marks the perks instead of destroying them on the spot, and works on a copy of the
            // group while doing so.
            for (const Ref<PerkEntity>& perk : perks_.GetEntities(buffer_)) {
                if (perk->handler().value == car) perk->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<Ref<PerkEntity>> buffer_;
};

}  // namespace

GamePerksSystems::GamePerksSystems(Contexts& contexts, Services& services) : Feature("GamePerksSystems") {
    // Creating the perks stands first, so that the systems after it find the new entities.
    Add<InitGamePerksSystem>(contexts);
    Add<EnergyDecreaseSystem>(contexts);
    Add<CooldownDecreaseSystem>(contexts);
    Add<LevelIncreaseSystem>(contexts);
    Add<AutoregenSystem>(contexts);
    Add<TemporaryShieldSystem>(contexts, services);
    Add<ShieldAbsorbDurationSystem>(contexts, services);
    Add<AbsorbingShieldAbsorbDurationSystem>(contexts, services);
    Add<AbsorbingTurboAbsorbDurationSystem>(contexts, services);
    // The cleanup stands last, so the systems before it can still look up the perks of a car that
    // has just ended.
    Add<CleanupGamePerksSystem>(contexts);
}

}  // namespace game
