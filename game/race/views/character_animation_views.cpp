/*
 * Turns race events into clips on a driver's skeleton. When a view is bound to a car,
 * CharacterAnimationBehaviour builds its reaction objects and then has each subscribe, either
 * through a listener entity of its own, on the car itself or to the skeleton's completed signal.
 * An event handler filters out other cars' events, then calls PlayThenIdle or Loop, which write to
 * one shared track, so the last call wins. Most handlers also stop once the car has finished,
 * which leaves the track to the finishing pose. DestroyListeners must run before the reactions go,
 * because the subscriptions point back at them.
 */
#include "game/race/views/character_animation_views.h"

#include <algorithm>
#include <array>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/ecs/group.h"
#include "engine/types/type_builder.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_context_extension.h"
#include "game/types/ability_result_type.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Also the first entry of the idle variations, so a reaction that falls back to it hands the track
// over to the random idle draw.
constexpr std::string_view kIdle = "car_idle";
constexpr std::string_view kIdleFoolish = "car_idle_foolish";
constexpr std::array<std::string_view, 3> kWinAnimations = {"1st_place", "1st_place_free_flow",
                                                            "1st_place_fresh_dance"};
constexpr std::array<std::string_view, 2> kLoseAnimations = {"3d_place", "4th_place"};
// The success cheer's wait when the skeleton lacks its clips.
constexpr float kDefaultSuccessCooldown = 0.5f;

// The result is used directly as an index, so this relies on Range leaving out its upper bound:
// for three names the draw must be 0, 1 or 2.
template <std::size_t N>
std::string_view AnyOf(const std::array<std::string_view, N>& names, engine::Random& random) {
    return names[static_cast<std::size_t>(random.Range(0, static_cast<int>(N)))];
}

}  // namespace

// --- BaseCharacterAnimationClip

BaseCharacterAnimationClip::BaseCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts,
                                                       CarEntity& car)
    : animation_(animation), contexts_(contexts), characterCar_(car) {}

// The order matters: setting replaces whatever is on the track, and adding queues the idle behind
// the clip just set. The other way round, the set would discard the queued idle.
void BaseCharacterAnimationClip::PlayThenIdle(std::string_view clip, std::string_view idle) {
    animation_.SetAnimation(TrackCar, clip, /*loop=*/false);
    animation_.AddAnimation(TrackCar, idle, /*loop=*/true);
}

void BaseCharacterAnimationClip::Loop(std::string_view clip) { animation_.SetAnimation(TrackCar, clip, /*loop=*/true); }

bool BaseCharacterAnimationClip::CarFinished() const { return characterCar_->isFinished(); }

// An ability without a handler belongs to no car and is turned down before handler() is read.
bool BaseCharacterAnimationClip::HandledByCar(const AbilityEntity& ability) const {
    return ability.hasHandler() && IsCar(ability.handler().value);
}

// --- CharacterAnimationBehaviour

void CharacterAnimationBehaviour::Describe(engine::TypeBuilder<CharacterAnimationBehaviour>& type) {
    type.Name("CharacterAnimationBehaviour").Base<engine::Script>();
    type.Field("skeletonAnimation", &CharacterAnimationBehaviour::skeletonAnimation).Required();
}

void CharacterAnimationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    // Without a car, a skeleton or a time service nothing is built, since the reactions keep
    // references to all of these.
    if (!car || !skeletonAnimation || !game.services.timeService()) return;
    engine::SkeletonAnimation& animation = *skeletonAnimation;
    Contexts& contexts = game.contexts;
    const ITimeService& time = *game.services.timeService();
    clips_.clear();
    clips_.push_back(std::make_unique<ShotCharacterAnimationClip>(animation, contexts, *car));
    clips_.push_back(std::make_unique<PlaceCharacterAnimationClip>(animation, contexts, *car));
    clips_.push_back(std::make_unique<TimeToStartCharacterAnimationClip>(animation, contexts, *car));
    clips_.push_back(std::make_unique<DangerCharacterAnimationClip>(animation, contexts, *car));
    clips_.push_back(std::make_unique<AbilityBlockedCharacterAnimationClip>(animation, contexts, *car));
    // The success, idle and finished reactions share random_ by reference, so each draw by one of
    // them moves the sequence on for the others.
    clips_.push_back(std::make_unique<AbilitySuccessCharacterAnimationClip>(animation, contexts, *car, time, random_));
    clips_.push_back(std::make_unique<BumpCharacterAnimationClip>(animation, contexts, *car, time));
    clips_.push_back(std::make_unique<IdleCharacterAnimationClip>(animation, contexts, *car, random_));
    clips_.push_back(std::make_unique<DamagedCharacterAnimationClip>(animation, contexts, *car));
    clips_.push_back(std::make_unique<FinishedCharacterAnimationClip>(animation, contexts, *car, random_));
    // Subscribing waits until the whole set is built. TimeToStartCharacterAnimationClip may start
    // a loop right here, without any event.
    for (const auto& clip : clips_) clip->CreateListeners();
}

void CharacterAnimationBehaviour::DestroyListeners() {
    // Unsubscribe first, then destroy: clearing the list frees the objects that the listeners and
    // the completed callback refer to.
    for (const auto& clip : clips_) clip->DestroyListeners();
    clips_.clear();
}

// --- ShotCharacterAnimationClip

void ShotCharacterAnimationClip::CreateListeners() {
    // One listener entity carries all six subscriptions, so destroying the holder is enough to end
    // them together.
    AbilityEntity& listener = elementListener_.Create(*contexts_.ability);
    const engine::Handle<ShotCharacterAnimationClip> self(this);
    listener.AddAnyRocketElementListener(self);
    listener.AddAnyPreparationShockListener(self);
    listener.AddAnyMineElementListener(self);
    listener.AddAnySpikesElementListener(self);
    listener.AddAnyFlamethrowerListener(self);
    listener.AddAnyDroneElementListener(self);
}

void ShotCharacterAnimationClip::React(const AbilityEntity& element) {
    // The events come from the whole ability context, rivals' weapons included, so the handler
    // decides whether this driver reacts.
    if (!HandledByCar(element) || CarFinished()) return;
    PlayThenIdle("car_emotions_shot", kIdle);
}

// --- PlaceCharacterAnimationClip

PlaceCharacterAnimationClip::PlaceCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts,
                                                         CarEntity& car)
    : BaseCharacterAnimationClip(animation, contexts, car),
      loadingCars_(CarContextExtension::GetJoiningCars(*contexts.car)) {}

void PlaceCharacterAnimationClip::CreateListeners() {
    // -1 stands for no place yet. It differs from every real place, so the first one reported is
    // not dropped as a repeat.
    previousPlace_ = characterCar_->hasPlace() ? characterCar_->place().value : -1;
    characterCar_->AddCarAnyPlaceListener(engine::Handle<PlaceCharacterAnimationClip>(this));
}

void PlaceCharacterAnimationClip::DestroyListeners() {
    // This listener sits on the car rather than on an entity of its own, so it has to be taken off
    // by hand, and only while the car entity is still enabled.
    if (characterCar_->entityEnabled()) {
        characterCar_->RemoveCarAnyPlaceListener(engine::Handle<PlaceCharacterAnimationClip>(this));
    }
}

void PlaceCharacterAnimationClip::OnAnyPlace(CarEntity& entity, std::int32_t value) {
    if (&entity != characterCar_.get() || value == previousPlace_ || CarFinished()) return;
    // Places shuffle while the grid fills and counts down; only a race under way has winners and losers.
    if (!contexts_.game->hasTimeToStartGame() && loadingCars_.count() == 0) {
        // A larger number is a worse place: going from 2 to 3 rages, going from 3 to 2 taunts.
        if (value > previousPlace_) {
            PlayThenIdle("car_emotions_rage", kIdleFoolish);
        } else {
            PlayThenIdle("car_emotions_taunt", kIdle);
        }
    }
    // Stored even when nothing was played, so the first change under way is measured from the
    // latest grid place. If the grid silently moves the car from 4 to 2 and it then drops to 3,
    // the driver rages; against the old 4 he would taunt.
    previousPlace_ = value;
}

// --- TimeToStartCharacterAnimationClip

TimeToStartCharacterAnimationClip::TimeToStartCharacterAnimationClip(engine::SkeletonAnimation& animation,
                                                                     Contexts& contexts, CarEntity& car)
    : BaseCharacterAnimationClip(animation, contexts, car),
      loadingCars_(CarContextExtension::GetJoiningCars(*contexts.car)) {}

void TimeToStartCharacterAnimationClip::CreateListeners() {
    GameEntity& listener = gameContextListener_.Create(*contexts_.game);
    const engine::Handle<TimeToStartCharacterAnimationClip> self(this);
    listener.AddAnySessionListener(self);
    // If the countdown is already running or cars are still joining, the smile starts at once and
    // the countdown event isn't needed. Otherwise the first countdown value starts it.
    if (contexts_.game->hasTimeToStartGame() || loadingCars_.count() > 0) {
        Loop("car_idle_smile");
    } else {
        listener.AddAnyTimeToStartGameListener(self);
    }
}

void TimeToStartCharacterAnimationClip::OnAnyTimeToStartGame(GameEntity&, float) {
    Loop("car_idle_smile");
    // One value is enough. Staying subscribed would restart the smile from its first frame at each
    // further value.
    if (GameEntity* listener = gameContextListener_.entity()) {
        listener->RemoveAnyTimeToStartGameListener(engine::Handle<TimeToStartCharacterAnimationClip>(this));
    }
}

// Replaces the smile, which loops and would not end by itself.
void TimeToStartCharacterAnimationClip::OnAnySession(GameEntity&) { Loop(kIdle); }

// --- DangerCharacterAnimationClip

void DangerCharacterAnimationClip::CreateListeners() {
    abilityListener_.Create(*contexts_.ability)
        .AddAbilityAnyTargetListener(engine::Handle<DangerCharacterAnimationClip>(this));
}

void DangerCharacterAnimationClip::OnAnyTarget(AbilityEntity& entity, Ref<CarEntity> value) {
    // A shock is recognised while it is being prepared, by its card, whereas rockets are
    // recognised by their element flags. The has check must come before abilityPreparation() is
    // read.
    const bool shock = entity.hasAbilityPreparation() && entity.abilityPreparation().card == CardType::Shock;
    const bool rocket = entity.isRocketElement() || entity.isRocketSwarmElement();
    // Here the car is matched as the target, not as the handler, so the driver reacts to what is
    // aimed at him rather than to what he fires.
    if ((!shock && !rocket) || !IsCar(value) || CarFinished()) return;
    PlayThenIdle("car_emotions_surprised", kIdle);
}

// --- AbilityBlockedCharacterAnimationClip

void AbilityBlockedCharacterAnimationClip::CreateListeners() {
    abilityResultEntity_.Create(*contexts_.ability)
        .AddAnyAbilityResultListener(engine::Handle<AbilityBlockedCharacterAnimationClip>(this));
}

void AbilityBlockedCharacterAnimationClip::OnAnyAbilityResult(AbilityEntity& entity, AbilityResultType type) {
    // AbilitySuccessCharacterAnimationClip hears the same event, and the result type decides which
    // of the two answers.
    if (type != AbilityResultType::Blocked || !HandledByCar(entity) || CarFinished()) return;
    PlayThenIdle("car_emotions_angry", kIdleFoolish);
}

// --- AbilitySuccessCharacterAnimationClip

AbilitySuccessCharacterAnimationClip::AbilitySuccessCharacterAnimationClip(engine::SkeletonAnimation& animation,
                                                                           Contexts& contexts, CarEntity& car,
                                                                           const ITimeService& timeService,
                                                                           engine::Random& random)
    : BaseCharacterAnimationClip(animation, contexts, car), timeService_(timeService), random_(random) {
    const engine::AnimationClip* win = animation.FindClip("car_emotions_win");
    const engine::AnimationClip* hit = animation.FindClip("car_emotions_hit");
    // The longer of the two clips, since either may be drawn: lengths of 0.8 and 1.2 give a wait
    // of 1.2, so a new cheer can't cut off the last one. If either clip is missing, the default
    // applies.
    cooldown_ = win && hit ? std::max(win->length(), hit->length()) : kDefaultSuccessCooldown;
}

void AbilitySuccessCharacterAnimationClip::CreateListeners() {
    abilityResultListener_.Create(*contexts_.ability)
        .AddAnyAbilityResultListener(engine::Handle<AbilitySuccessCharacterAnimationClip>(this));
}

void AbilitySuccessCharacterAnimationClip::OnAnyAbilityResult(AbilityEntity& entity, AbilityResultType type) {
    const float now = timeService_.GameTime();
    // A success inside the wait is dropped, not queued for later.
    if (now - latestAnimationTime_ < cooldown_) return;
    if (type != AbilityResultType::Success || !HandledByCar(entity) || CarFinished()) return;
    PlayThenIdle(random_.ValueInclusive() > 0.5f ? "car_emotions_win" : "car_emotions_hit", kIdle);
    // Set only when a cheer really plays, so rivals' results and blocked abilities don't use up
    // the wait.
    latestAnimationTime_ = now;
}

// --- BumpCharacterAnimationClip

BumpCharacterAnimationClip::BumpCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts,
                                                       CarEntity& car, const ITimeService& timeService)
    : BaseCharacterAnimationClip(animation, contexts, car), timeService_(timeService) {}

void BumpCharacterAnimationClip::CreateListeners() {
    characterCar_->AddOnBumpListener(engine::Handle<BumpCharacterAnimationClip>(this));
}

void BumpCharacterAnimationClip::DestroyListeners() {
    if (characterCar_->entityEnabled()) {
        characterCar_->RemoveOnBumpListener(engine::Handle<BumpCharacterAnimationClip>(this));
    }
}

void BumpCharacterAnimationClip::OnOnBump(CarEntity&) {
    const float now = timeService_.GameTime();
    // After a jump at 10.0, a bump at 10.3 is ignored and one at 10.6 plays. Ignored bumps don't
    // prolong the wait, so a rough stretch still gives a jump now and then.
    if (now - latestAnimationTime_ < Cooldown || CarFinished()) return;
    PlayThenIdle("car_emotions_jump", kIdle);
    latestAnimationTime_ = now;
}

// --- IdleCharacterAnimationClip

IdleCharacterAnimationClip::IdleCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts,
                                                       CarEntity& car, engine::Random& random)
    : BaseCharacterAnimationClip(animation, contexts, car), random_(random) {
    // The order must match variationWeights_, because one index serves both: the plain idle has
    // weight 3 of 5, the other two 1 each. A clip that isn't found stays in the list as null to
    // keep the positions aligned.
    for (std::string_view name : {kIdle, std::string_view("car_idle_woohoo"), kIdleFoolish}) {
        variationClips_.push_back(animation.FindClip(name));
    }
}

void IdleCharacterAnimationClip::CreateListeners() {
    // The lambda captures this, so the connection must be cut in DestroyListeners before the
    // object goes.
    completed_ = animation_.state().completed.Connect([this](const engine::TrackEntry& entry) {
        // Only a completed idle variation leads to a draw. The countdown smile, the emotions and
        // the finishing poses aren't in the list, so their completion leaves the track alone. The
        // match is by clip address, not by name.
        if (std::find(variationClips_.begin(), variationClips_.end(), &entry.clip()) == variationClips_.end()) return;
        const int chosen = ProbabilityCalculator::GetChoiceIndexWithWeights(*this, random_);
        // With no choice, or a choice whose clip is missing, the current idle simply keeps
        // looping.
        if (chosen < 0 || !variationClips_[static_cast<std::size_t>(chosen)]) return;
        Loop(variationClips_[static_cast<std::size_t>(chosen)]->name);
    });
}

// --- DamagedCharacterAnimationClip

void DamagedCharacterAnimationClip::CreateListeners() {
    characterCar_->AddDamageListener(engine::Handle<DamagedCharacterAnimationClip>(this));
}

void DamagedCharacterAnimationClip::DestroyListeners() {
    if (characterCar_->entityEnabled()) {
        characterCar_->RemoveDamageListener(engine::Handle<DamagedCharacterAnimationClip>(this));
    }
}

void DamagedCharacterAnimationClip::OnDamage(CarEntity&, float) {
    // Damage after the finish must not replace the pose for the finishing place.
    if (CarFinished()) return;
    PlayThenIdle("car_emotions_pain", kIdle);
}

// --- FinishedCharacterAnimationClip

FinishedCharacterAnimationClip::FinishedCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts,
                                                               CarEntity& car, engine::Random& random)
    : BaseCharacterAnimationClip(animation, contexts, car), random_(random) {}

void FinishedCharacterAnimationClip::CreateListeners() {
    placeListener_.Create(*contexts_.game)
        .AddGameAnyPlaceListener(engine::Handle<FinishedCharacterAnimationClip>(this));
}

void FinishedCharacterAnimationClip::OnAnyPlace(GameEntity& entity, std::int32_t value) {
    // The place arrives on a game entity that names its car through the handler, so other cars'
    // results are filtered here. There is no CarFinished check, as this is the pose the other
    // reactions make way for.
    if (!entity.hasHandler() || !IsCar(entity.handler().value)) return;
    switch (value) {
        case 1: Loop(AnyOf(kWinAnimations, random_)); break;
        // Second place has its own pose only in an online race. In other modes, or with no active
        // race or mode, it draws one of the two losing poses.
        case 2: {
            const GameEntity* race = contexts_.game->activeRaceEntity();
            const bool online = race && race->hasGameMode() && race->gameMode().value == GameMode::Online;
            Loop(online ? std::string_view("2d_place") : AnyOf(kLoseAnimations, random_));
            break;
        }
        case 3: Loop("3d_place"); break;
        case 4: Loop("4th_place"); break;
        // Any other place, such as 5, gets the plain idle, whose laps then lead to the random
        // variations again.
        default: Loop(kIdle);
    }
}

}  // namespace game
