/*
 * Gives the harpoon its body in the world: the throw and bite of the hook, the sparks of a hit and
 * the rope drawn between gun and hook. When the hook's view gets its entity, it launches the rigid
 * body and puts the state, body and node on the entity for the systems and the rope to use. A
 * contact in flight then sets the target, the timer and both cars' speed curves. State changes
 * come back through listeners, which loosen the hook or spawn the sparks, while the rope is worked
 * out anew on each late update from the hook's node.
 */
#include "game/abilities/gadgets/harpoon_views.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/views/car_effect_views.h"
#include "game/types/harpoon_hook_state.h"

namespace game {

namespace {

using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// How long the sparks of a bite show.
constexpr float kSparklesSeconds = 1;
// A hooked hook sits a little ahead of the point it bit, so that it shows on the car's flank.
constexpr engine::Vec3 kBiteOffset{1, 0, 0};
// A rope this short or its sag's pull this weak counts as none.
constexpr float kTiny = 1e-5f;
constexpr float kPi = std::numbers::pi_v<float>;

// The turn that points a rope's forward axis along its span, its up kept as near the world's up as the span lets.
engine::Quat FacingAlong(engine::Vec3 direction) {
    // Within about 2.6 degrees of straight up or down the world's up is almost parallel to the
    // span, and the two no longer fix a turn, so z serves instead. The direction must have length
    // 1.
    const engine::Vec3 up = std::abs(direction.y) > 0.999f ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 1, 0};
    return glm::quatLookAtLH(direction, up);
}

}  // namespace

// --- the hook

void HarpoonHookBehaviour::Describe(engine::TypeBuilder<HarpoonHookBehaviour>& type) {
    type.Name("HarpoonHookBehaviour").Base<engine::Script>();
    type.Field("rb", &HarpoonHookBehaviour::rb).Required();
    type.Field("anchorTransform", &HarpoonHookBehaviour::anchorTransform).Required();
    type.Field("collider", &HarpoonHookBehaviour::collider).Required();
}

void HarpoonHookBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* hook = dynamic_cast<AbilityEntity*>(&entity);
    if (hook == nullptr || !hook->hasHarpoonHook() || !rb) return;
    hook_ = Ref<AbilityEntity>(*hook);
    tools_.emplace(game.contexts, game.services);
    // A pooled hook comes back as its last throw left it.
    if (collider) collider->SetTrigger(true);
    // HarpoonReelSystem switched the joint on for the last reeling; left on, it would hold this
    // throw back from the start.
    if (auto* joint = node().GetScript<engine::DistanceJoint>()) joint->SetEnabled(false);
    const HarpoonAbilityInfo& info = *hook->harpoonHook().info;
    // Counted from +x towards +y: a launchAngle of 30 and a launchSpeed of 20 give a velocity of
    // about (17.3, 10).
    const float angle = glm::radians(info.launchAngle);
    // A bite leaves the body kinematic and out of the simulation, so both are put back before it
    // is given a velocity.
    rb->SetKind(engine::BodyKind::Dynamic);
    rb->SetSimulated(true);
    rb->SetAngularDamping(0.05f);
    rb->SetMass(info.hookMass);
    rb->SetGravityScale(info.hookGravityScale);
    rb->SetVelocity(engine::Vec2{std::cos(angle), std::sin(angle)} * info.launchSpeed);
    // The flag comes before the state, so the hook does not match as loose while it is being set
    // up.
    hook->isHarpoonLaunch(true);
    hook->ReplaceHarpoonHookState(HarpoonHookState::FreeFlight);
    hook->ReplaceRigidbody(rb);
    hook->ReplaceTransform(anchorTransform);
    hook->AddHarpoonHookStateListener(engine::Handle<HarpoonHookBehaviour>(this));
}

// A pooled hook lets go of the harpoon it threw.
void HarpoonHookBehaviour::DestroyListeners() { hook_.Reset(); }

// Contacts count in FreeFlight alone, so one throw hooks one car at most and a hook being reeled
// in bites nothing. The harpoon's own car is passed over, as the hook starts out at its gun.
void HarpoonHookBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!hook_ || hook_->isDestroyed() || !hook_->hasHarpoonHookState() ||
        hook_->harpoonHookState().value != HarpoonHookState::FreeFlight)
        return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
    CarEntity* owner = hook_->hasHandler() ? hook_->handler().value.get() : nullptr;
    if (car == nullptr || car == owner || car->isDestroyed()) return;
    if (car->isRoll()) {
        // A rolling car slips the hook.
        hook_->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
        hook_->isHarpoonLaunch(false);
        return;
    }
    Hook(*car);
}

// The body is stopped and taken out of the simulation before the hook is put under the car's node,
// so that physics does not move it while it rides along. The state, target and timer set here are
// what the harpoon's systems go by from then on.
void HarpoonHookBehaviour::Hook(CarEntity& car) {
    tools_->sound.PlaySound(Keys::Harpoon::HIT);
    rb->SetVelocity({0, 0});
    rb->SetKind(engine::BodyKind::Kinematic);
    rb->SetSimulated(false);
    engine::Node* body = AbilityPlaces::CarBody(car);
    if (body != nullptr) {
        node().SetParent(body, true);
        rb->SetPosition({body->position().x, body->position().y});
        hook_->ReplaceParent(engine::Handle<engine::Node>(body), false);
    }
    hook_->ReplaceHarpoonHookState(HarpoonHookState::Overtake);
    node().SetPosition(node().position() + kBiteOffset);

    const HarpoonAbilityInfo& info = *hook_->harpoonHook().info;
    hook_->AddTarget(Ref<CarEntity>(car));
    hook_->ReplaceTimeRemaining(info.duration);
    CarEntity* owner = hook_->hasHandler() ? hook_->handler().value.get() : nullptr;
    // With no car to pull, the hook stays on but neither car's speed is touched. The launch flag
    // must be cleared on this way out too, or the hook would go on counting as in flight.
    if (owner == nullptr) {
        hook_->isHarpoonLaunch(false);
        return;
    }
    // 1 leaves the harpoon's own figures as they are. A perk scales them: a slowdown of 0.4 with a
    // slowdownModifier of 1.5 gives 0.6.
    float slowdown = 1;
    float acceleration = 1;
    if (const auto* speed =
            PerkContextExtension::GetCarPerk<HarpoonSpeedPerk>(tools_->perks, *owner, PerkType::HarpoonSpeed)) {
        slowdown = speed->slowdownModifier;
        acceleration = speed->accelerationModifier;
    }
    const auto* damage =
        PerkContextExtension::GetCarPerk<HarpoonDamagePerk>(tools_->perks, *owner, PerkType::HarpoonDamage);
    if (damage != nullptr) CreateDamageInstance(*tools_->contexts.car, car, damage->damage, CardType::Harpoon, owner);
    // Both cars get the same curve on the same time scale, filed under Harpoon, which is what
    // LetGo removes them by.
    tools_->motion.ApplyNormalizedSpeedCurve(car, info.normalizedCurve, slowdown * info.slowdown, info.timeScale,
                                             CardType::Harpoon);
    tools_->motion.ApplyNormalizedSpeedCurve(*owner, info.normalizedCurve, acceleration * info.acceleration,
                                             info.timeScale, CardType::Harpoon);
    hook_->isHarpoonLaunch(false);
    tools_->results.CreateAbilityResult(AbilityResultType::Success, *owner, car, CardType::Harpoon, damage != nullptr);
}

void HarpoonHookBehaviour::OnHarpoonHookState(AbilityEntity&, HarpoonHookState value) {
    // Reached from whatever sets EmptyReel, be it a miss, a broken rope or the end of the timer,
    // so those places need not touch the collider. CreateListeners undoes both settings at the
    // next throw.
    if (value != HarpoonHookState::EmptyReel) return;
    // Loose, the hook is solid and swings on its rope.
    if (collider) collider->SetTrigger(false);
    if (rb) rb->SetAngularDamping(EmptyReelAngularDrag);
}

// --- sparks

void HarpoonHookSparklesBehaviour::Describe(engine::TypeBuilder<HarpoonHookSparklesBehaviour>& type) {
    type.Name("HarpoonHookSparklesBehaviour").Base<engine::Script>();
    type.Field("sparklesRoot", &HarpoonHookSparklesBehaviour::sparklesRoot).Required();
}

void HarpoonHookSparklesBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* hook = dynamic_cast<AbilityEntity*>(&entity);
    if (hook == nullptr) return;
    hook_ = Ref<AbilityEntity>(*hook);
    abilities_ = game.contexts.ability.get();
    hook->AddHarpoonHookStateListener(engine::Handle<HarpoonHookSparklesBehaviour>(this));
}

void HarpoonHookSparklesBehaviour::DestroyListeners() {
    if (hook_) hook_->RemoveHarpoonHookStateListener(engine::Handle<HarpoonHookSparklesBehaviour>(this));
    hook_.Reset();
}

void HarpoonHookSparklesBehaviour::OnHarpoonHookState(AbilityEntity&, HarpoonHookState value) {
    if (value != HarpoonHookState::Overtake || abilities_ == nullptr) return;
    // A separate entity with its own timer, so the sparks can end while the hook is still on its
    // car.
    AbilityEntity& sparks = abilities_->CreateEntity();
    sparks.AddAsset(AbilityEffectPath(AbilityVfxType::HarpoonSparkles));
    sparks.AddParent(sparklesRoot, false);
    sparks.AddTimeRemaining(kSparklesSeconds);
    sparks.isDestroyOnTimeRemainingRemove(true);
}

// --- the rope

void HarpoonRopeBehaviour::Describe(engine::TypeBuilder<HarpoonRopeBehaviour>& type) {
    type.Name("HarpoonRopeBehaviour").Base<engine::Script>();
    type.Field("line", &HarpoonRopeBehaviour::line).Required();
    type.Field("pointsInLineRenderer", &HarpoonRopeBehaviour::pointsInLineRenderer)
        .Field("sagAmplitude", &HarpoonRopeBehaviour::sagAmplitude)
        .Field("swayMultiplier", &HarpoonRopeBehaviour::swayMultiplier)
        .Field("swayXMultiplier", &HarpoonRopeBehaviour::swayXMultiplier)
        .Field("swayYMultiplier", &HarpoonRopeBehaviour::swayYMultiplier)
        .Field("swayFrequency", &HarpoonRopeBehaviour::swayFrequency)
        .Field("lengthPerSegment", &HarpoonRopeBehaviour::lengthPerSegment)
        .Field("sagLengthCurve", &HarpoonRopeBehaviour::sagLengthCurve)
        .Field("swayLengthCurve", &HarpoonRopeBehaviour::swayLengthCurve)
        .Field("frequencyLengthCurve", &HarpoonRopeBehaviour::frequencyLengthCurve);
}

void HarpoonRopeBehaviour::OnCreated() {
    if (line) line->SetPositions({node().position(), node().position()});
}

void HarpoonRopeBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* gun = dynamic_cast<AbilityEntity*>(&entity);
    if (gun == nullptr) return;
    services_ = &game.services;
    endPoint_ = {};
    // The rope sags the way things fall, and each throw sways from a fresh phase.
    const engine::Vec2 gravity = engine::PhysicsWorld::Of(node().world()).gravity();
    // Only gravity's direction counts, not its strength. Zero gravity has no direction to
    // normalize, so the rope then does not sag.
    sagDirection_ = glm::length(gravity) > kTiny ? engine::Vec3{glm::normalize(gravity), 0} : engine::Vec3{};
    swayValue_ = GameRandom::Get().Value() * 3.14f;
    AbilityEntity* hook = game.services.carsAbilityService()->GetAbilityEntityByAbilityHandler(*gun);
    if (hook == nullptr) return;
    hook_ = Ref<AbilityEntity>(*hook);
    // The hook's node may be set before or after the gun's view is made: the listener catches a
    // later one, the read below one that is already there.
    hook->AddTransformListener(engine::Handle<HarpoonRopeBehaviour>(this));
    if (hook->hasTransform()) endPoint_ = hook->transform().value;
}

void HarpoonRopeBehaviour::DestroyListeners() {
    if (hook_) hook_->RemoveTransformListener(engine::Handle<HarpoonRopeBehaviour>(this));
    hook_.Reset();
    endPoint_ = {};
    if (line) line->SetPositions({node().position(), node().position()});
}

void HarpoonRopeBehaviour::OnTransform(AbilityEntity&, engine::Handle<engine::Node> value) { endPoint_ = value; }

void HarpoonRopeBehaviour::OnLateUpdate() {
    if (!endPoint_ || !line || services_ == nullptr) return;
    const engine::Vec3 origin = node().position();
    engine::Vec3 span = endPoint_->position() - origin;
    const float length = glm::length(span);
    // This counts points, not pieces: a length of 7 with a lengthPerSegment of 2 gives ceil(3.5) =
    // 4 points. At least 2 are needed, as t is divided by count - 1, and a value that is not
    // finite must not be cast to an int.
    const float segments = lengthPerSegment > 0 ? std::ceil(length / lengthPerSegment) : 0;
    const int count = std::isfinite(segments) ? std::max(static_cast<int>(segments), 2) : 2;
    // A curve with keys overwrites the field from the rope's length on each update; without keys
    // the field's own value stands.
    if (!sagLengthCurve.keys().empty()) sagAmplitude = sagLengthCurve.Evaluate(length);
    if (!swayLengthCurve.keys().empty()) swayYMultiplier = swayLengthCurve.Evaluate(length);
    if (!frequencyLengthCurve.keys().empty()) swayFrequency = frequencyLengthCurve.Evaluate(length);
    if (length <= kTiny) span = {1, 0, 0};

    // swayValue_ is a phase that runs from 0 to 2 pi and starts over. Sideways the sway follows
    // its sine, up and down it goes at twice the rate, so with the multipliers at 1 the height is
    // x * x - 0.5: -0.5 in the middle of the swing and 0.5 at either end, an arc like that of a
    // hanging rope.
    swayValue_ += swayFrequency * services_->timeService()->DeltaTime();
    if (swayValue_ > 2 * kPi) swayValue_ = 0;
    if (swayValue_ < 0) swayValue_ = 2 * kPi;
    // The sway is in the rope's own frame, which faces along its span; the launcher's picture keeps its own turn.
    const engine::Vec3 sway = FacingAlong(glm::normalize(span)) *
                              engine::Vec3{std::sin(swayValue_) * swayXMultiplier,
                                           std::cos(2 * swayValue_ + kPi) * 0.5f * swayYMultiplier, 0} *
                              swayMultiplier;
    const engine::Vec3 sag = sagDirection_ * sagAmplitude;
    std::vector<engine::Vec3> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // 0 at both ends and 1 halfway, so sway and sag bend the middle while the rope stays fixed
        // to gun and hook. Of 5 points the second has t = 0.25 and a weight of about 0.71.
        const float weight = std::sin(t * kPi);
        points[static_cast<std::size_t>(i)] = origin + t * span + weight * (sway + sag);
    }
    // The points are world positions, so the line must not add its own node's place and turn to
    // them.
    line->SetUseWorldSpace(true);
    line->SetPositions(std::move(points));
}

void RegisterHarpoonViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<HarpoonHookBehaviour>(types);
    engine::AddScriptType<HarpoonHookSparklesBehaviour>(types);
    engine::AddScriptType<HarpoonRopeBehaviour>(types);
}

}  // namespace game
