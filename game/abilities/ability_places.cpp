#include "game/abilities/ability_places.h"

#include "game/abilities/cars_ability_service.h"
#include "game/core/game_controller.h"
#include "game/core/views/view.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/emitter.h"
#include "game/types/ability_root_emitter.h"

namespace game {

engine::Node* AbilityPlaces::RaceRoot() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller != nullptr ? controller->game() : nullptr;
}

engine::Node* AbilityPlaces::AppearRoot(const CarsAbilityService& abilities, const CarEntity& car, EmitterType emitter,
                                        CardType card) {
    const EmitterEntity* entity = abilities.GetEmitterForAbilityWithType(car, emitter);
    if (entity != nullptr && entity->hasAbilityRootEmitter() && entity->abilityRootEmitter().value) {
        return &entity->abilityRootEmitter().value->GetAppearAbilityRoot(card);
    }
    return CarBody(car);
}

engine::Node* AbilityPlaces::CarBody(const CarEntity& car) {
    if (car.hasBodyRotationRoot() && car.bodyRotationRoot().value) return car.bodyRotationRoot().value.get();
    return car.hasView() && car.view().value ? &car.view().value->transform() : nullptr;
}

AbilityEntity& CreateAbilityEffect(AbilityContext& abilities, const std::string& path, engine::Node* parent,
                                   float lifetime) {
    AbilityEntity& effect = abilities.CreateEntity();
    effect.AddAsset(path);
    effect.AddParent(engine::Handle<engine::Node>(parent), false);
    effect.AddTimeRemaining(lifetime);
    effect.isDestroyOnTimeRemainingRemove(true);
    effect.isPoolView(true);
    return effect;
}

}  // namespace game
