#pragma once

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AnnouncerService;
class CarEntity;
class Contexts;
class GameContext;
class GameEntity;
class ITimeService;
class LocationContext;
class MotionContext;
class SoundService;
class TutorialService;
class VibrationService;

// The race's clock, from the moment every car exists to the race's teardown: the countdown, the start, the session
// timer and the race-wide time scale. All of it runs in the race's fixed step and reads that step's delta.

// Arms the four-second countdown once the last car of the race has arrived (an online rival only arrives once it has
// joined); cars that come once the session runs change nothing.
class StartToPlayStateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    static constexpr float kCountdownSeconds = 4.0f;

    explicit StartToPlayStateSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& loadedCars_;
    GameContext& gameContext_;
};

// Counts the countdown down: a tick and a call-out under three, two and one seconds, and "go" at zero (a pursuit has
// no call-out), after which the countdown's entity goes.
class TimeToStartGameSystem final : public engine::ecs::System {
public:
    TimeToStartGameSystem(Contexts& contexts, ITimeService& timeService, AnnouncerService& announcerService,
                          VibrationService& vibrationService, SoundService& soundService);

    void Execute() override;
    void TearDown() override;

private:
    GameContext& gameContext_;
    ITimeService& timeService_;
    AnnouncerService& announcerService_;
    VibrationService& vibrationService_;
    SoundService& soundService_;
    // The last whole second seen, so that each is called out once.
    int tempTime_ = 0;
};

// Starts the race once the countdown is gone: the world scrolls, the session begins with the location's drawn time,
// the state becomes Game (unless the player's race has ended already) and the cars leave their start pose with a boost.
class StartGameSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    StartGameSystem(Contexts& contexts, SoundService& soundService);

    using ReactiveSystem::Execute;
    void TearDown() override;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    LocationContext& locationContext_;
    MotionContext& motionContext_;
    GameContext& gameContext_;
    engine::ecs::Group<CarEntity>& timeScaledCars_;
    SoundService& soundService_;
};

// Runs the session's time down; at zero the session ends, and the finish is laid.
class SessionUpdateSystem final : public engine::ecs::System {
public:
    SessionUpdateSystem(Contexts& contexts, ITimeService& timeService);

    void Execute() override;
    void TearDown() override;

private:
    GameContext& gameContext_;
    ITimeService& timeService_;
};

// Plays the race's time-scale curve (the slow motion before the finish) and leaves the scale at 1 once it is over.
// The curve runs in real seconds: each step of game time lasts the step over the scale of that moment.
class ActiveGameModeTimeScaleCurveSystem final : public engine::ecs::System {
public:
    ActiveGameModeTimeScaleCurveSystem(Contexts& contexts, ITimeService& timeService);

    void Execute() override;

private:
    engine::ecs::Group<GameEntity>& timeScaledModes_;
    ITimeService& timeService_;
};

// Hands the active race's time scale to the engine, and gives the engine back a scale of 1 when the race ends.
class ActiveGameModeTimeScaleSetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ActiveGameModeTimeScaleSetSystem(Contexts& contexts, ITimeService& timeService);

    using ReactiveSystem::Execute;
    void TearDown() override;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    ITimeService& timeService_;
};

// Ends the race's entity, and with it everything its set-up gave it, when the race's states are left; a tutorial of
// the race that the race left unfinished ends with it.
class TearDownActiveRaceSystem final : public engine::ecs::System {
public:
    TearDownActiveRaceSystem(Contexts& contexts, TutorialService& tutorialService);

    void TearDown() override;

private:
    GameContext& gameContext_;
    TutorialService& tutorialService_;
};

}  // namespace game
