/*
 * Turns the touch of a slamming car into a hit. One script watches the group of live turbo slams
 * and switches the car's collider root on while one of them belongs to its car; it also hands the
 * car and the game's services to the hit scripts under that root. A hit script then checks each
 * touch against the live slam and the records of earlier hits, applies damage and motion to the
 * other car, and writes a record of its own. Binding has to come before any touch, as an unbound
 * hit script ignores what it meets.
 */
#include "game/abilities/moves/slam_views.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/views/car_effect_views.h"

namespace game {

using engine::ecs::Ref;

void TurboSlamCollidersBehaviour::Describe(engine::TypeBuilder<TurboSlamCollidersBehaviour>& type) {
    type.Name("TurboSlamCollidersBehaviour").Base<engine::Script>();
    type.Field("collidersRoot", &TurboSlamCollidersBehaviour::collidersRoot).Required();
}

// The root starts switched off, so the colliders touch nothing before a view is bound and a slam
// found.
void TurboSlamCollidersBehaviour::OnCreated() {
    if (collidersRoot) collidersRoot->SetActive(false);
}

void TurboSlamCollidersBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Dropping an earlier subscription first keeps a second binding from observing twice, and
    // leaves an entity that is not a car without any.
    Unsubscribe();
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (car == nullptr) return;
    carEntity_ = Ref<CarEntity>(*car);
    turboSlams_ = &AbilityContextExtension::GetTurboSlams(*game.contexts.ability);
    turboSlams_->AddObserver(*this);
    BindColliders(car, &game);
    // A slam may already be running when the view is bound, and no event would announce it. The
    // car and the group must be set by now, or Refresh returns without doing anything.
    Refresh();
}

void TurboSlamCollidersBehaviour::DestroyListeners() {
    Unsubscribe();
    BindColliders(nullptr, nullptr);
    carEntity_.Reset();
    if (collidersRoot) collidersRoot->SetActive(false);
}

// The group holds a reference to this script as its observer, so it must be let go before the
// script is gone.
void TurboSlamCollidersBehaviour::OnDestroyed() { Unsubscribe(); }

void TurboSlamCollidersBehaviour::Unsubscribe() {
    if (turboSlams_ != nullptr) turboSlams_->RemoveObserver(*this);
    turboSlams_ = nullptr;
}

void TurboSlamCollidersBehaviour::BindColliders(CarEntity* car, const ViewServices* game) {
    if (!collidersRoot) return;
    // The root is switched off outside a slam, so the search has to include inactive nodes to find
    // the hit scripts.
    for (TurboSlamHitBehaviour* hit :
         collidersRoot->GetScriptsInChildren<TurboSlamHitBehaviour>(/*includeInactive=*/true))
        hit->Bind(car, game);
}

// Looks through all live slams afresh instead of counting events. Slams of other cars therefore
// change nothing, and when two slams of this car overlap, the end of the first leaves the
// colliders on.
void TurboSlamCollidersBehaviour::Refresh() {
    if (!collidersRoot || turboSlams_ == nullptr || !carEntity_) return;
    bool slamming = false;
    turboSlams_->ForEach([&](const AbilityEntity& slam) { slamming = slamming || slam.handler().value == carEntity_; });
    if (collidersRoot->activeSelf() != slamming) collidersRoot->SetActive(slamming);
}

void TurboSlamHitBehaviour::Describe(engine::TypeBuilder<TurboSlamHitBehaviour>& type) {
    type.Name("TurboSlamHitBehaviour").Base<engine::Script>();
}

// Null arguments clear the binding, after which OnTriggerEnter returns at its first check.
void TurboSlamHitBehaviour::Bind(CarEntity* attacker, const ViewServices* game) {
    attacker_ = Ref<CarEntity>(attacker);
    contexts_ = game != nullptr ? &game->contexts : nullptr;
    services_ = game != nullptr ? &game->services : nullptr;
}

void TurboSlamHitBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!attacker_ || attacker_->isDestroyed() || contexts_ == nullptr) return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    CarEntity* target = provider != nullptr ? provider->Entity() : nullptr;
    // The car's own body lies inside its slam colliders, and is never its own slam's target.
    if (target == nullptr || target == attacker_.get() || target->isDestroyed()) return;

    AbilityContext& abilities = *contexts_->ability;
    AbilityEntity* slam = nullptr;
    AbilityContextExtension::GetTurboSlams(abilities).ForEach([&](AbilityEntity& live) {
        if (live.handler().value == attacker_) slam = &live;
    });
    if (slam == nullptr) return;
    // A record joins one slam with one target. When two colliders touch the same car, the first
    // makes the record and the second finds it and stops; a later slam is another entity, so it
    // can hit that car again.
    bool hitBefore = false;
    AbilityContextExtension::GetTurboSlamHits(abilities).ForEach([&](const AbilityEntity& hit) {
        hitBefore = hitBefore || (hit.abilityHandler().value.get() == slam && hit.target().value.get() == target);
    });
    if (hitBefore) return;
    const auto* info = LoadAbilityInfo<TurboSlamAbilityInfo>(CardType::TurboSlam, slam->level().value);
    if (info == nullptr) return;

    // The perk adds a fixed amount, not a factor: 40 with a modifier of 10 makes 50.
    float damage = info->damage;
    const auto& perks = PerkContextExtension::GetPerksWithCarHandler(*contexts_->perk);
    if (const auto* perk =
            PerkContextExtension::GetCarPerk<TurboSlamDamagePerk>(perks, *attacker_, PerkType::TurboSlamDamage))
        damage += perk->damageModifier;
    CreateDamageInstance(*contexts_->car, *target, damage, CardType::TurboSlam, attacker_.get());
    services_->carsMotionService()->ApplySpeedCurve(*target, info->hitSpeedCurve);
    // The impulse has no x part, so it lifts the target straight up and leaves forward speed to
    // the curve above.
    target->ReplaceCarImpulse({0, info->hitImpulse});
    engine::Random& random = GameRandom::Get();
    const float sign = random.Value() >= 0.5f ? 1.0f : -1.0f;
    // The two parts of the torque serve as bounds, with their signs dropped and their order
    // sorted: (-5, 3) gives a strength from 3 to 5. The side comes from the even draw above.
    const float low = std::abs(info->torque.x);
    const float high = std::abs(info->torque.y);
    target->ReplaceCarTorque(sign * random.RangeInclusive(std::min(low, high), std::max(low, high)));
    services_->abilityResultService()->CreateAbilityResult(AbilityResultType::Success, *attacker_, *target,
                                                           CardType::TurboSlam, true);
    // Written only after the hit has gone through, so a touch that returned early does not use up
    // the slam's one hit on that car.
    AbilityEntity& record = abilities.CreateEntity();
    record.isTurboSlamHit(true);
    record.AddAbilityHandler(Ref<AbilityEntity>(*slam));
    record.AddTarget(Ref<CarEntity>(*target));
}

void RegisterMoveViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<TurboSlamCollidersBehaviour>(types);
    engine::AddScriptType<TurboSlamHitBehaviour>(types);
}

}  // namespace game
