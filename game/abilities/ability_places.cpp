/*
 * Finds the scene nodes that ability visuals hang on, looks up their template paths, and builds
 * the entities for effects, hits and preparation companions. The node lookups fall back from the
 * most exact place to a more general one and give null when none exists, so callers have to expect
 * null. The builders only create entities and fill in components; the timers and the ends that
 * follow from these are left to the systems.
 */
#include "game/abilities/ability_places.h"

#include "engine/base/log.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/game_controller.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/emitter.h"
#include "game/model/enumerations.h"
#include "game/types/ability_root_emitter.h"

namespace game {

// Null when there is no game controller, so a call outside a race does not create one.
engine::Node* AbilityPlaces::RaceRoot() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller != nullptr ? controller->game() : nullptr;
}

engine::Node* AbilityPlaces::AppearRoot(const CarsAbilityService& abilities, const CarEntity& car, EmitterType emitter,
                                        CardType card) {
    // The emitter may be missing, or have no root set; both lead to the car's body instead.
    const EmitterEntity* entity = abilities.GetEmitterForAbilityWithType(car, emitter);
    if (entity != nullptr && entity->hasAbilityRootEmitter() && entity->abilityRootEmitter().value) {
        return &entity->abilityRootEmitter().value->GetAppearAbilityRoot(card);
    }
    return CarBody(car);
}

// Prefers the node that turns with the body, then the view's own node. A car with neither gives
// null.
engine::Node* AbilityPlaces::CarBody(const CarEntity& car) {
    if (car.hasBodyRotationRoot() && car.bodyRotationRoot().value) return car.bodyRotationRoot().value.get();
    return ViewNode(car);
}

engine::Node* AbilityPlaces::ViewNode(const CarEntity& car) {
    return car.hasView() && car.view().value ? &car.view().value->transform() : nullptr;
}

// The car may be null. The body node is not tried here, only the view, and then the race's root.
engine::Node* AbilityPlaces::CarViewOrRaceRoot(const CarEntity* car) {
    engine::Node* view = car != nullptr ? ViewNode(*car) : nullptr;
    return view != nullptr ? view : RaceRoot();
}

engine::Node* AbilityPlaces::ViewNode(const AbilityEntity& ability) {
    return ability.hasView() && ability.view().value ? &ability.view().value->transform() : nullptr;
}

const std::string& AbilityElementPath(AbilityElementType element) {
    // A static, since the function returns a reference and a local string would be gone by then.
    static const std::string none;
    const AssetPaths* assets = Data::Assets();
    if (assets != nullptr) {
        if (const auto found = assets->abilityElements.find(element); found != assets->abilityElements.end())
            return found->second;
    }
    // Reached both when the assets are not loaded and when they have no entry for the element.
    engine::log::Error("Abilities", "Data/Assets/AssetPaths: abilityElements: no template for the element " +
                                        std::string(ToString(element)));
    return none;
}

// Has no fallback like the one above: the effect must have an entry in the table.
const std::string& AbilityEffectPath(AbilityVfxType vfx) { return AssetsPathVfx::Ability().at(vfx); }

AbilityEntity& CreateAbilityEffect(AbilityContext& abilities, const std::string& path, engine::Node* parent,
                                   float lifetime) {
    AbilityEntity& effect = abilities.CreateEntity();
    effect.AddAsset(path);
    effect.AddParent(engine::Handle<engine::Node>(parent), false);
    effect.AddTimeRemaining(lifetime);
    // Time and flag work as a pair: without the flag the effect would lose its time but stay.
    effect.isDestroyOnTimeRemainingRemove(true);
    effect.isPoolView(true);
    return effect;
}

// Nothing is subtracted from the target here; the hit is an entity that carries the amount.
// Without an attacker it has no handler, so readers must check for one.
CarEntity& CreateDamageInstance(CarContext& cars, CarEntity& target, float damage, CardType card, CarEntity* attacker) {
    CarEntity& hit = cars.CreateEntity();
    hit.AddDamageInstance(damage);
    hit.AddTarget(engine::ecs::Ref<CarEntity>(target));
    hit.AddCard(card);
    if (attacker != nullptr) hit.AddHandler(engine::ecs::Ref<CarEntity>(attacker));
    return hit;
}

AbilityEntity& CreatePreparationCompanion(AbilityContext& abilities, AbilityEntity& preparation, CarEntity& owner,
                                          float warningSeconds, AbilityVfxType warning) {
    // Read unchecked, so the preparation must already have its delay when this is called.
    const float delay = preparation.timeRemaining().value;
    AbilityEntity& companion = abilities.CreateEntity();
    // Ties the companion to its preparation, so DestroyHandledByAbilityEntitiesSystem flags it
    // when that ends. Its own time running out does not, as it lacks the destroy flag.
    companion.AddAbilityHandler(engine::ecs::Ref<AbilityEntity>(preparation));
    companion.AddHandler(engine::ecs::Ref<CarEntity>(owner));
    companion.AddTimeRemaining(delay);
    companion.AddParent(engine::Handle<engine::Node>(AbilityPlaces::CarBody(owner)), false);
    // With a delay of 3 and a warning of 1, the countdown takes 2 seconds and the explosion then
    // shows for 1, ending with the delay at normal time scale. If the warning is longer than the
    // delay, the countdown starts below 0 and the explosion comes at once.
    companion.AddAbilityPreparationExplosionTime(delay - warningSeconds);
    companion.AddAbilityPreparationExplosion(AssetsPathVfx::Ability().at(warning), warningSeconds);
    return companion;
}

}  // namespace game
