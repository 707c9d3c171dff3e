/*
 * Puts three cards into effect when their preparations are spent: a flame that lives for a time, a
 * single blast around the owner, and a speed curve on the owner. The flame is an entity holding
 * its user and the card's info; an update system finds it through a group each frame and turns it
 * into damage and results, and a teardown system ends it with the race. The blast and the slowdown
 * finish their work inside one Create call, the blast leaving timed effect entities behind. Damage
 * is handed on as damage instances before blockers are asked, so a blocked car still gets its
 * instance.
 */
#include "game/abilities/sprays/spray_systems.h"

#include <array>

#include "engine/ecs/group.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/layer_manager.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/physics_service.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/views/car_effect_views.h"
#include "game/types/shake_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// The flame's strip is swept by a box this wide and high, and its cast keeps this many hits.
constexpr engine::Vec2 kFlameBox{1, 1};
constexpr std::size_t kFlameHits = 255;
// A self-destruction's blast spins each car by this share of its torque, and its own car the other way.
constexpr float kBlastTorqueModifier = 0.5f;
// How long the crackle shows on a car that the blast reached.
constexpr float kBlastHitSeconds = 2.5f;

// Each frame every flame burns every other car in its strip ahead of its car, by the second and at the flame's time
// scale; a shielded car is burned as well, and its hit is reported blocked.
class FlamethrowerUpdateSystem final : public engine::ecs::System {
public:
    // The flames' group asks for the handler as well as the flamethrower, so Execute can read both
    // components without checking for them.
    FlamethrowerUpdateSystem(Contexts& contexts, Services& services)
        : cars_(*contexts.car),
          flamethrowers_(
              contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Flamethrower(), AbilityMatcher::Handler()}))),
          time_(*services.timeService()),
          results_(*services.abilityResultService()),
          blockers_(contexts),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

    // With no flame burning, or no race root to reach the physics world through, the frame ends
    // before any cast is made.
    void Execute() override {
        if (flamethrowers_.count() == 0) return;
        const engine::Node* root = AbilityPlaces::RaceRoot();
        if (root == nullptr) return;
        const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(root->world());
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& flame : flamethrowers_.GetEntities(buffer_)) {
            CarEntity* user = flame->handler().value.get();
            // The handler component can hold an empty reference. Such a flame burns nobody this
            // frame but is left to its own timer.
            if (user == nullptr) continue;
            const engine::Vec3 origin = CarEntityExtension::ShownPosition(*user);
            const FlamethrowerAbilityInfo& info = *flame->flamethrower().info;
            // An unrotated box is swept along the world's x axis from the car's shown position, so
            // the strip does not tilt with the car. Only the first `found` entries of hits_ belong
            // to this cast; later ones may be left from an earlier flame or frame.
            const std::size_t found = physics.BoxCast({origin.x, origin.y}, kFlameBox, 0, {1, 0},
                                                      info.maximumFireDistance, hits_, LayerManager::CarMask());
            for (std::size_t i = 0; i < found; ++i) {
                // A collider on the car layer may have no provider script, or a provider without
                // an entity; both are passed over. The sweep starts at the user's own place, so
                // the user has to be ruled out too.
                const auto* provider = hits_[i].collider->node().GetScript<CarTriggerProvider>();
                CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
                if (car == nullptr || car == user || car->isDestroyed()) continue;
                // An immune car is skipped before damage and result alike, unlike a shielded car,
                // which gets both.
                if (PerkContextExtension::FindCarPerk(perks_, *car, PerkType::FlamethrowerImmune)) continue;
                // The card's damage is a rate for one second. With a damage of 30, a frame of 0.02
                // seconds and a time scale of 0.5, this frame's amount is 0.3.
                float amount = info.damage * delta * TimeScaleOf(*flame);
                if (const auto* multiply =
                        PerkContextExtension::GetCarPerk<DamageMultiplyPerk>(perks_, *user, PerkType::DamageMultiply)) {
                    // The perk belongs to the user, not to the burned car, and counts only if it
                    // has an entry for this card. An entry of 1.5 turns 0.3 into 0.45.
                    if (const auto* entry = PerkContextExtension::EntryFor(multiply->abilities, CardType::Flamethrower))
                        amount *= entry->multiplier;
                }
                CreateDamageInstance(cars_, *car, amount, CardType::Flamethrower, user);
                // The check comes after the damage instance and does not cancel it; it decides
                // only how the hit is reported.
                const bool blocked = blockers_.StopsHit(*car);
                results_.CreateAbilityResult(blocked ? AbilityResultType::Blocked : AbilityResultType::Success, *user,
                                             *car, CardType::Flamethrower, true);
            }
        }
    }

private:
    CarContext& cars_;
    engine::ecs::Group<AbilityEntity>& flamethrowers_;
    ITimeService& time_;
    AbilityResultService& results_;
    DamageBlockers blockers_;
    engine::ecs::Group<PerkEntity>& perks_;
    // One fixed buffer serves the flames in turn, so a flame's hits must be used up before the
    // next cast.
    std::array<engine::RaycastHit, kFlameHits> hits_{};
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A race that ends puts out every flame.
class TearDownFlamethrowerSystem final : public engine::ecs::System {
public:
    // No handler is asked for here, so a flame is put out at the end of the race even if it has no
    // car.
    explicit TearDownFlamethrowerSystem(Contexts& contexts)
        : flames_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Flamethrower()}))) {}

    void TearDown() override {
        for (const Ref<AbilityEntity>& flame : flames_.GetEntities(buffer_)) flame->isDestroyed(true);
    }

private:
    engine::ecs::Group<AbilityEntity>& flames_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

CreateFlamethrowerSystem::CreateFlamethrowerSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Flamethrower), tools_(contexts, services) {}

void CreateFlamethrowerSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                      const FlamethrowerAbilityInfo& info) {
    AbilityEntity& flame = tools_.abilities.CreateEntity();
    // The flame holds a pointer to the card's info, which the update reads each frame, so the info
    // must outlive the flame.
    flame.AddFlamethrower(&info);
    flame.AddHandler(Ref<CarEntity>(owner));
    flame.AddCard(CardType::Flamethrower);
    flame.AddLevel(preparation.level().value);
    flame.AddAsset(AbilityEffectPath(AbilityVfxType::FlamethrowerFire));
    // This node places the fire's view at the emitter. The burning strip does not start here but
    // at the car's shown position.
    flame.AddParent(engine::Handle<engine::Node>(AbilityPlaces::AppearRoot(
                        tools_.carsAbility, owner, preparation.emitter().type, CardType::Flamethrower)),
                    false);
    // The timer and the flag below work as a pair: the flag ties the flame's end to the removal of
    // its timer, so it burns for the card's duration.
    flame.AddTimeRemaining(info.duration);
    flame.isDestroyOnTimeRemainingRemove(true);
    flame.isPoolView(true);
    tools_.sound.PlaySoundAbility(Keys::Flamethrower::ACTIVATED, flame);
    tools_.sound.PlaySoundAbility(Keys::Flamethrower::FIRE, flame);
}

FlamethrowerElementSystems::FlamethrowerElementSystems(Contexts& contexts, Services& services)
    : Feature("FlamethrowerElementSystems") {
    Add<FlamethrowerUpdateSystem>(contexts, services);
    Add<TearDownFlamethrowerSystem>(contexts);
}

PreparationSelfDestructionSystem::PreparationSelfDestructionSystem(Contexts& contexts)
    : PreparationCompanionSystem(contexts, CardType::SelfDestruction,
                                 AbilityVfxType::SelfDestructionPreparationExplosion, std::nullopt) {}

// Looks up the warning time in the card's info for this level. If there is no such info the result
// is empty, and no warning time is given.
std::optional<float> PreparationSelfDestructionSystem::WarningSeconds(int level) const {
    const auto* info = LoadAbilityInfo<SelfDestructionAbilityInfo>(card_, level);
    return info != nullptr ? std::optional(info->timeForPreparationExplosion) : std::nullopt;
}

CreateSelfDestructionSystem::CreateSelfDestructionSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::SelfDestruction),
      tools_(contexts, services),
      services_(services),
      blockers_(contexts) {}

// The whole blast is settled in this call. The owner is slowed first, then each car in the radius
// gets damage, a result and, unless blocked, a crackle and a throw.
void CreateSelfDestructionSystem::Create(AbilityEntity&, CarEntity& owner, const SelfDestructionAbilityInfo& info) {
    tools_.motion.ApplySpeedCurve(owner, info.slowDownSpeedCurve);
    // This entity is just the explosion's view for the card's duration; its lifetime has no
    // bearing on who is hit.
    AbilityEntity& blast =
        CreateAbilityEffect(tools_.abilities, AbilityEffectPath(AbilityVfxType::SelfDestructionExplosion),
                            AbilityPlaces::ViewNode(owner), info.duration);
    blast.AddHandler(Ref<CarEntity>(owner));

    const engine::Vec3 at = MissileTools::PlaceOf(owner);
    for (const Ref<CarEntity>& car : services_.physicsService()->GetCarsInRadius({at.x, at.y}, info.radiusBang)) {
        // The owner is told apart by address and takes playerDamage in place of damage.
        const bool isOwner = car.get() == &owner;
        // This is a share of the card's torque, not the torque itself. A share of 0.4 and a card
        // torque of 300 give the car 120 below.
        const float torque = CarsAbilityService::GetPercentTorque(owner, *car, info.radiusBang, kBlastTorqueModifier);
        CreateDamageInstance(*tools_.contexts.car, *car, isOwner ? info.playerDamage : info.damage,
                             CardType::SelfDestruction, &owner);
        // A full block is asked for here, where the flame asks whether the hit is stopped. The
        // damage instance above exists either way.
        const bool blocked = blockers_.HasFullBlock(*car);
        if (!blocked) {
            // The crackle is an entity of its own for each car, so it outlasts this call and ends
            // by its own timer, independently of the explosion's view.
            AbilityEntity& crackle = tools_.abilities.CreateEntity();
            crackle.AddAsset(AbilityEffectPath(AbilityVfxType::ShockHit));
            crackle.AddTimeRemaining(kBlastHitSeconds);
            crackle.AddHandler(car);
            crackle.AddParent(engine::Handle<engine::Node>(AbilityPlaces::CarBody(*car)), true);
            crackle.AddPosition(MissileTools::PlaceOf(*car));
            crackle.isDestroyOnTimeRemainingRemove(true);
            tools_.sound.PlaySoundAbility(Keys::SelfDestruction::CONSEQUENCE_ELECTRIC, crackle);
        }
        tools_.results.CreateAbilityResult(blocked ? AbilityResultType::Blocked : AbilityResultType::Success, owner,
                                           *car, CardType::SelfDestruction, true);
        // The user's own car is thrown whatever shields it.
        if (blocked && !isOwner) continue;
        // The impulse has no sideways part: it lifts the car, and the torque below spins it.
        car->ReplaceCarImpulse({0, info.hitImpulse});
        car->ReplaceCarTorque(torque * info.torque);
    }
    // The sound and the shake stand outside the loop, so a blast gives one of each however many
    // cars it reaches.
    tools_.sound.PlaySound(Keys::SelfDestruction::EXPLOSION);
    services_.cameraService()->CreateShake(ShakeType::SelfDestruction);
}

CreateSlowdownSystem::CreateSlowdownSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Slowdown), tools_(contexts, services) {}

void CreateSlowdownSystem::Create(AbilityEntity&, CarEntity& owner, const SlowdownAbilityInfo& info) {
    // The card is named along with the curve so that this effect can be told from other speed
    // effects on the same car.
    tools_.motion.ApplySpeedCurve(owner, info.speedCurve, CardType::Slowdown);
    tools_.sound.PlaySound(Keys::Slowdown::ACTIVATED);
}

}  // namespace game
