/*
 * Decides when the race calls something out and carries each call-out through to its end. Reactive
 * systems turn hits, speed effects, killstreaks and police waves into requests to
 * AnnouncerService, which may refuse them. Timed systems count down the time on screen, the pause
 * between bounces, the shared block and the closing time, after which the entity is marked
 * destroyed. That mark on a "Wanted" can start the pursuit tutorial, and the tutorial's end lets
 * the stopped race move again. The systems never call one another: components and the service's
 * block are what joins them.
 */
#include "game/race/flow/announcer_systems.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/other/announcers_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/model/pursuit.h"
#include "game/model/ui.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/flow/required_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/ability_result_type.h"
#include "game/types/game_mode.h"
#include "game/types/tutorial_type.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

// The praise for a hit, one drawn at random each time.
constexpr std::array DamageAnnouncers{AnnouncerType::NiceShot, AnnouncerType::Excellent, AnnouncerType::Perfect,
                                      AnnouncerType::Great,    AnnouncerType::GoodJob,   AnnouncerType::NotBad};
// Made ahead, so that the countdown and the first hits do not wait for their pictures.
constexpr std::array AnnouncersToPreload{AnnouncerType::Three,   AnnouncerType::Two,       AnnouncerType::One,
                                         AnnouncerType::Boom,    AnnouncerType::FullSpeed, AnnouncerType::Blocked,
                                         AnnouncerType::NiceShot};
// Speed effects that slow or heal rather than speed up are no reason to shout "full speed".
constexpr std::array SlowDownAbilitiesFilter{CardType::Slowdown, CardType::HealingShield, CardType::Regeneration};

// False while there is no active race or its mode is not set yet, so callers then treat the race
// as an ordinary one.
bool IsPursuitRace(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race != nullptr && race->hasGameMode() && race->gameMode().value == GameMode::Pursuit;
}

// Asks for one preload per list entry, not per distinct picture. All thirteen entries resolve to
// the default path in GetAssetPath, so the lengths of the two lists set how often that one path is
// requested.
class PreloadGameAnnouncersSystem final : public engine::ecs::System {
public:
    explicit PreloadGameAnnouncersSystem(IViewPreloader& preloader) : preloader_(preloader) {}
    void Initialize() override {
        for (const AnnouncerType type : AnnouncersToPreload) preloader_.Preload(AnnouncerService::GetAssetPath(type));
        for (const AnnouncerType type : DamageAnnouncers) preloader_.Preload(AnnouncerService::GetAssetPath(type));
    }

private:
    IViewPreloader& preloader_;
};

// Counts down each call-out's time on screen, whose end makes its view hide it, and the pause between two bounces.
class AnnouncerTimeSystem final : public engine::ecs::System {
public:
    AnnouncerTimeSystem(Contexts& contexts, ITimeService& time)
        : shown_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::AnnouncerShowTime()}))),
          bouncing_(
              contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer(), UiMatcher::AnnouncerBounceDelayTime()}))),
          time_(time) {}
    void Execute() override {
        const float dt = time_.DeltaTime();
        // The loop runs over buffer_ because removing the component takes the entity out of the
        // group. The second loop can reuse the same buffer, as the first is finished with it by
        // then.
        for (const Ref<UiEntity>& announcer : shown_.GetEntities(buffer_)) {
            // An empty result from CountDown means the time is used up. The component is then
            // removed rather than left at 0, so its absence is what tells others that the time is
            // over.
            if (const auto left = CountDown(announcer->announcerShowTime().value, dt)) {
                announcer->ReplaceAnnouncerShowTime(*left);
            } else {
                announcer->RemoveAnnouncerShowTime();
            }
        }
        for (const Ref<UiEntity>& announcer : bouncing_.GetEntities(buffer_)) {
            if (const auto left = CountDown(announcer->announcerBounceDelayTime().value, dt)) {
                announcer->ReplaceAnnouncerBounceDelayTime(*left);
            } else {
                // With the pause gone, the next drone or flamethrower hit may mark the call-out as
                // hit again; see PraiseHit.
                announcer->RemoveAnnouncerBounceDelayTime();
            }
        }
    }

private:
    engine::ecs::Group<UiEntity>& shown_;
    engine::ecs::Group<UiEntity>& bouncing_;
    ITimeService& time_;
    std::vector<Ref<UiEntity>> buffer_;
};

// Runs down the block that CreateAnnouncer restarts. While the flag is up, only call-outs that
// ignore the block get through.
class AnnouncersBlockSystem final : public engine::ecs::System {
public:
    AnnouncersBlockSystem(Contexts& contexts, ITimeService& time) : ui_(*contexts.ui), time_(time) {}
    void Execute() override {
        UiEntity* block = ui_.announcersBlockEntity();
        if (block == nullptr) return;
        // A block that carries no time is treated as having 0 left.
        const float left = block->hasTimeRemaining() ? block->timeRemaining().value : 0.0f;
        if (const auto still = CountDown(left, time_.DeltaTime())) {
            block->ReplaceTimeRemaining(*still);
        } else {
            ui_.isAnnouncersBlock(false);
        }
    }

private:
    UiContext& ui_;
    ITimeService& time_;
};

// Praises the player's hits, keeps one call-out bouncing over a drone's or a flamethrower's run of hits, and tells
// the player of an attack that a shield took. Pursuits have calls of their own.
class AnnouncerAbilitySystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    AnnouncerAbilitySystem(Contexts& contexts, AnnouncerService& announcers, engine::Random& random)
        : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::AbilityResult(), GroupEvent::Added}})),
          game_(*contexts.game),
          announcers_(announcers),
          random_(random) {}

protected:
    bool Filter(AbilityEntity& ability) override {
        // The collector only reports that a result was added, and Execute then reads result,
        // handler and target without asking, so all three must be checked here.
        return !IsPursuitRace(game_) && ability.hasAbilityResult() && ability.hasHandler() && ability.hasTarget();
    }
    void Execute(std::span<const Ref<AbilityEntity>> abilities) override {
        for (const Ref<AbilityEntity>& ability : abilities) {
            const AbilityResultType result = ability->abilityResult().type;
            // The component being there does not mean the car still is: either reference may yield
            // null, hence the checks below.
            const CarEntity* handler = ability->handler().value.get();
            const CarEntity* target = ability->target().value.get();
            // The player's own success is looked at first, so one ability leads to at most one
            // call-out. A block is announced only when the player was the target and the ability
            // deals damage.
            if (handler != nullptr && handler->isPlayer() && result == AbilityResultType::Success) {
                PraiseHit(*ability);
            } else if (target != nullptr && target->isPlayer() && result == AbilityResultType::Blocked &&
                       ability->isDealDamage()) {
                announcers_.CreateAnnouncer(AnnouncerType::Blocked, false, true);
            }
        }
    }

private:
    // Three cases. A drone or flamethrower hits many times, so its call-out is tagged with the
    // card, found again on the next hit and reused. A harpoon gets fixed praise whether or not it
    // deals damage. Any other card, or none, is praised only if it deals damage. The last two
    // respect the block; the first ignores it, or a run of hits could start without its call-out.
    void PraiseHit(const AbilityEntity& ability) {
        const CardType card = ability.hasCard() ? ability.card().type : CardType::None;
        if (card == CardType::Drone || card == CardType::Flamethrower) {
            UiEntity* announcer = announcers_.GetAbilityAnnouncer(card);
            if (announcer == nullptr) {
                announcer = announcers_.CreateAnnouncer(RandomDamageAnnouncer(), true, true);
                // This tag is what GetAbilityAnnouncer searches by. Without it the next hit would
                // find nothing and make another call-out, ending this one.
                if (announcer != nullptr) announcer->AddCard(card);
            }
            // A hit that lands during the bounce pause is not stored for later; it just causes no
            // bounce. The null check covers the result screen, which refuses even this call.
            if (announcer != nullptr && !announcer->hasAnnouncerBounceDelayTime()) announcer->isHit(true);
        } else if (card == CardType::Harpoon) {
            announcers_.CreateAnnouncer(AnnouncerType::NiceShot, false, true);
        } else if (ability.isDealDamage()) {
            announcers_.CreateAnnouncer(RandomDamageAnnouncer(), false, true);
        }
    }
    AnnouncerType RandomDamageAnnouncer() {
        // Six entries need an index from 0 to 5. The size itself is passed as the upper bound, so
        // this relies on Range leaving that bound out.
        return DamageAnnouncers[static_cast<std::size_t>(random_.Range(0, int(DamageAnnouncers.size())))];
    }

    GameContext& game_;
    AnnouncerService& announcers_;
    engine::Random& random_;
};

// Shouts when a speed effect is put on the player's car. An effect without a card stays silent,
// because there is no type to test against the filter.
class AnnouncerSpeedAbilitiesSystem final : public engine::ecs::ReactiveSystem<MotionEntity> {
public:
    using ReactiveSystem::Execute;
    AnnouncerSpeedAbilitiesSystem(Contexts& contexts, AnnouncerService& announcers)
        : ReactiveSystem(contexts.motion->CreateCollector({{&MotionMatcher::SpeedEffector(), GroupEvent::Added}})),
          announcers_(announcers) {}

protected:
    bool Filter(MotionEntity& effector) override {
        return effector.hasSpeedEffector() && effector.hasHandler() && effector.hasCard() &&
               std::ranges::find(SlowDownAbilitiesFilter, effector.card().type) == SlowDownAbilitiesFilter.end();
    }
    void Execute(std::span<const Ref<MotionEntity>> effectors) override {
        for (const Ref<MotionEntity>& effector : effectors) {
            const CarEntity* car = effector->handler().value.get();
            // The first call-out raises the block, so a second effect in the same batch is refused
            // and the shout is not restarted.
            if (car != nullptr && car->isPlayer()) announcers_.CreateAnnouncer(AnnouncerType::FullSpeed, false, true);
        }
    }

private:
    AnnouncerService& announcers_;
};

// Calls out killstreaks while a police wave is on. The data decides which counts earn one, and a
// count without an entry passes in silence. These ignore the block, so a streak is shown even
// right after another call-out.
class PursuitAnnouncerKillSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    PursuitAnnouncerKillSystem(Contexts& contexts, AnnouncerService& announcers)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::Killstreak(), GroupEvent::Added}})),
          pursuit_(*contexts.pursuit),
          announcers_(announcers) {}

protected:
    bool Filter(GameEntity& entity) override { return pursuit_.isWave() && entity.hasKillstreak(); }
    void Execute(std::span<const Ref<GameEntity>> streaks) override {
        // Only the first streak of a batch is read, since one call-out shows at a time; the batch
        // must not be empty.
        if (const auto type = Data::Announcers()->GetKillstreakAnnouncer(streaks.front()->killstreak().value)) {
            announcers_.CreateAnnouncer(*type, true, true);
        }
    }

private:
    PursuitContext& pursuit_;
    AnnouncerService& announcers_;
};

// A new police wave: "Wanted" with a star per wave so far, a jolt, and the next line of the police radio.
class PursuitAnnouncerWaveSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    using ReactiveSystem::Execute;
    PursuitAnnouncerWaveSystem(Contexts& contexts, AnnouncerService& announcers, VibrationService& vibration,
                               SoundService& sound)
        : ReactiveSystem(contexts.pursuit->CreateCollector(
              {{&PursuitMatcher::Wave(), GroupEvent::Added}, {&PursuitMatcher::WaveNumber(), GroupEvent::Added}})),
          announcers_(announcers),
          vibration_(vibration),
          sound_(sound) {}

protected:
    bool Filter(PursuitEntity& wave) override { return wave.isWave() && wave.hasWaveNumber(); }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        // The result screen can refuse the call-out. The stars are then skipped, but the jolt and
        // the radio line below still come.
        if (UiEntity* wanted = announcers_.CreateAnnouncer(AnnouncerType::Wanted, true, true)) {
            wanted->AddLevel(waves.front()->waveNumber().value);
        }
        vibration_.CreateVibrationEntity(modules::platform::VibrationType::ImpactMedium);
        sound_.PlayVoiceCops(true);
    }

private:
    AnnouncerService& announcers_;
    VibrationService& vibration_;
    SoundService& sound_;
};

// A delayed call-out gets its view once its delay is over.
class AnnouncersDelaySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit AnnouncersDelaySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::DelayTime(), GroupEvent::Removed}})) {}

protected:
    // Reacts to the delay's removal, then checks that it is really gone, since one may have been
    // added again before this runs. Entities that lose a delay but are not call-outs are dropped
    // too.
    bool Filter(UiEntity& entity) override { return entity.hasAnnouncer() && !entity.hasDelayTime(); }
    void Execute(std::span<const Ref<UiEntity>> announcers) override {
        for (const Ref<UiEntity>& announcer : announcers) {
            // CreateDelayedAnnouncer set no picture, so this is where the call-out first gets one.
            // Neither the block nor the result screen is consulted.
            announcer->ReplaceAsset(AnnouncerService::GetAssetPath(announcer->announcer().type));
        }
    }
};

// A call-out whose hide is over, or that a newer one ended, goes.
class AnnouncerReduceTimeSystem final : public engine::ecs::System {
public:
    AnnouncerReduceTimeSystem(Contexts& contexts, ITimeService& time)
        : ending_(contexts.ui->GetGroup(
              UiMatcher::AllOf({UiMatcher::Announcer(), UiMatcher::TimeRemaining()}).NoneOf({UiMatcher::Destroyed()}))),
          time_(time) {}
    void Execute() override {
        // Marking an entity destroyed takes it out of this group, so the loop works through the
        // buffer instead.
        for (const Ref<UiEntity>& announcer : ending_.GetEntities(buffer_)) {
            if (const auto left = CountDown(announcer->timeRemaining().value, time_.DeltaTime())) {
                // A call-out whose hide is still playing keeps its own remaining time here, while
                // one ended by DestroyAllExistAnnouncers arrives with 0.
                announcer->ReplaceTimeRemaining(*left);
            } else {
                announcer->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<UiEntity>& ending_;
    ITimeService& time_;
    std::vector<Ref<UiEntity>> buffer_;
};

// The first pursuit ever stops once its first "Wanted" is off the screen and the mechanic explains the police: the
// world, the wave's clock and every car, the cops still queued included, wait while he speaks. Nothing stops when he
// cannot speak.
class PursuitTutorialCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    // Saved on the player's device under this name, so changing it would show the tutorial again
    // to players who have already seen it.
    static constexpr std::string_view PursuitTutorialShownKey = "pursuit_tutorial_shown";

    PursuitTutorialCreateSystem(Contexts& contexts, PrefsService& prefs, TutorialService& tutorial)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::Destroyed(), GroupEvent::Added}})),
          contexts_(contexts),
          prefs_(prefs),
          tutorial_(tutorial),
          named_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name()}))) {}

protected:
    // The type is read only after hasAnnouncer has confirmed there is one, because other interface
    // entities are destroyed too. The saved flag comes last, so it is looked up only for a
    // "Wanted" in a pursuit.
    bool Filter(UiEntity& entity) override {
        return IsPursuitRace(*contexts_.game) && entity.hasAnnouncer() &&
               entity.announcer().type == AnnouncerType::Wanted &&
               !ReadSavedFlag(prefs_, PursuitTutorialShownKey, false, "Race");
    }
    void Execute(std::span<const Ref<UiEntity>>) override {
        // Saved before the tutorial is started, so a start that returns null uses up the one
        // showing as well. It also keeps later "Wanted" call-outs from passing Filter.
        prefs_.SetBool(PursuitTutorialShownKey, true);
        // A pursuit already over (the player escaped or was caught while the call-out showed) has no mechanic to
        // wait for, and the race behind the result screen goes on.
        if (tutorial_.RunTutorial(TutorialType::RacePursuitMode, 0) == nullptr) return;
        // A time scale of 0 stops each of these separately, and PursuitTutorialRemoveSystem must
        // undo every kind set here. Something added to one list needs its counterpart in the
        // other.
        if (MotionEntity* world = contexts_.motion->carsMotionWorldEntity()) world->ReplaceTimeScale(0);
        if (PursuitEntity* wave = contexts_.pursuit->waveEntity()) wave->ReplaceTimeScale(0);
        for (const Ref<CarEntity>& car : named_.GetEntities(buffer_)) car->ReplaceTimeScale(0);
    }

private:
    Contexts& contexts_;
    PrefsService& prefs_;
    TutorialService& tutorial_;
    engine::ecs::Group<CarEntity>& named_;
    std::vector<Ref<CarEntity>> buffer_;
};

// The pursuit goes on once the mechanic is done.
class PursuitTutorialRemoveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PursuitTutorialRemoveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::Tutorial(), GroupEvent::Removed}})),
          contexts_(contexts),
          scaled_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::TimeScale()}))) {}

protected:
    // The entity that lost its tutorial is not used; the context is asked instead, so nothing
    // resumes if another tutorial is already on.
    bool Filter(GameEntity&) override { return IsPursuitRace(*contexts_.game) && !contexts_.game->hasTutorial(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // Any tutorial that ends in a pursuit leads here, also one that stopped nothing, so each
        // scale is removed only where it exists.
        if (MotionEntity* world = contexts_.motion->carsMotionWorldEntity(); world && world->hasTimeScale()) {
            world->RemoveTimeScale();
        }
        if (PursuitEntity* wave = contexts_.pursuit->waveEntity(); wave && wave->hasTimeScale())
            wave->RemoveTimeScale();
        // Takes the scale off every car that has one, whoever set it, so a car slowed for some
        // other reason would return to normal speed here too. The buffer is needed because each
        // removal takes the car out of the group.
        for (const Ref<CarEntity>& car : scaled_.GetEntities(buffer_)) car->RemoveTimeScale();
    }

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& scaled_;
    std::vector<Ref<CarEntity>> buffer_;
};

}  // namespace

// Services are resolved here, at construction, so the systems hold plain references and do not
// test for a missing service while the race runs.
AnnouncerSystems::AnnouncerSystems(Contexts& contexts, Services& services) : Feature("AnnouncerSystems") {
    ITimeService& time = RequiredService(services.timeService(), "AnnouncerSystems", "time service");
    AnnouncerService& announcers =
        RequiredService(services.announcerService(), "AnnouncerSystems", "announcer service");
    IViewService& views = RequiredService(services.viewService(), "AnnouncerSystems", "view service");
    Add<PreloadGameAnnouncersSystem>(views.viewPreloader());
    Add<AnnouncerTimeSystem>(contexts, time);
    Add<AnnouncersBlockSystem>(contexts, time);
    // The praise is drawn from the same random source that the race's set-up uses, so each draw
    // here also moves that source on.
    Add<AnnouncerAbilitySystem>(contexts, announcers, GameRandom::Get());
    Add<AnnouncerSpeedAbilitiesSystem>(contexts, announcers);
    Add<PursuitAnnouncerKillSystem>(contexts, announcers);
    Add<PursuitAnnouncerWaveSystem>(
        contexts, announcers, RequiredService(services.vibrationService(), "AnnouncerSystems", "vibration service"),
        RequiredService(services.soundService(), "AnnouncerSystems", "sound service"));
    Add<AnnouncersDelaySystem>(contexts);
    Add<AnnouncerReduceTimeSystem>(contexts, time);
    Add<PursuitTutorialCreateSystem>(
        contexts, RequiredService(services.prefsService(), "AnnouncerSystems", "prefs service"),
        RequiredService(services.tutorialService(), "AnnouncerSystems", "tutorial service"));
    Add<PursuitTutorialRemoveSystem>(contexts);
}

}  // namespace game
