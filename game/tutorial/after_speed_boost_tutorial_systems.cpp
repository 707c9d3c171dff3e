#include "game/tutorial/after_speed_boost_tutorial_systems.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/ecs/reactive_system.h"
#include "game/core/internet/game_time_scaler.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"

namespace game {

using engine::ecs::Ref;

namespace {

// The modes that stop for the mechanic once, with their tutorial and the setting that remembers it was shown.
struct ModeTutorial {
    TutorialType tutorialType;
    const char* shownKey;
};

const std::map<GameMode, ModeTutorial>& ModeTutorials() {
    static const std::map<GameMode, ModeTutorial> table{
        {GameMode::Boss, {TutorialType::RaceBossMode, "boss_tutorial_shown"}},
        {GameMode::Duel, {TutorialType::RaceDuelMode, "duel_tutorial_shown"}},
    };
    return table;
}

const ModeTutorial* ActiveModeTutorial(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    if (race == nullptr || !race->hasGameMode()) return nullptr;
    const auto found = ModeTutorials().find(race->gameMode().value);
    return found == ModeTutorials().end() ? nullptr : &found->second;
}

// Once the last car's start boost is over, with the player's car still racing, the mode's tutorial starts and the
// race freezes: what moves on its own time at that moment stands still.
class AfterSpeedBoostTutorialCreateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    AfterSpeedBoostTutorialCreateSystem(Contexts& contexts, PrefsService& prefs, TutorialService& tutorial)
        : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::SpeedBoost().Removed()})),
          game_(*contexts.game),
          prefs_(prefs),
          tutorial_(tutorial),
          scaler_(contexts),
          boosting_(contexts.car->GetGroup(CarMatcher::SpeedBoost().NoneOf({CarMatcher::Destroyed()}))),
          players_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()})
                                              .NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed()}))) {}

protected:
    void Execute(std::span<const Ref<CarEntity>>) override {
        const ModeTutorial* mode = ActiveModeTutorial(game_);
        if (mode == nullptr || ReadSavedFlag(prefs_, mode->shownKey, false, "Tutorial")) return;
        if (boosting_.count() > 0 || players_.count() == 0) return;
        prefs_.SetBool(mode->shownKey, true);
        tutorial_.RunTutorial(mode->tutorialType, 0);
        scaler_.Execute(0);
    }

private:
    GameContext& game_;
    PrefsService& prefs_;
    TutorialService& tutorial_;
    GameTimeScaler scaler_;
    engine::ecs::Group<CarEntity>& boosting_;
    engine::ecs::Group<CarEntity>& players_;
};

// While the mode's tutorial runs, whatever time-scaled thing has come into the race since it froze (a bot's next
// action, a card's missile) stands like the rest, each frame.
class AfterSpeedBoostTutorialHoldSystem final : public engine::ecs::System {
public:
    explicit AfterSpeedBoostTutorialHoldSystem(Contexts& contexts) : game_(*contexts.game), scaler_(contexts) {}

    void Execute() override {
        const ModeTutorial* mode = ActiveModeTutorial(game_);
        const GameEntity* tutorial = game_.tutorialEntity();
        if (mode == nullptr || tutorial == nullptr || tutorial->isFinished()) return;
        if (tutorial->tutorial().tutorialType == mode->tutorialType) scaler_.Execute(0);
    }

private:
    GameContext& game_;
    GameTimeScaler scaler_;
};

// The race runs on when the mode's tutorial is over.
class AfterSpeedBoostTutorialRemoveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AfterSpeedBoostTutorialRemoveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Tutorial().Removed()})),
          game_(*contexts.game),
          scaler_(contexts) {}

protected:
    bool Filter(GameEntity& entity) override { return !entity.hasTutorial(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        if (ActiveModeTutorial(game_) != nullptr) scaler_.RemoveTimeScale();
    }

private:
    GameContext& game_;
    GameTimeScaler scaler_;
};

template <class S>
S& Needed(S* service, const char* name) {
    if (service == nullptr) throw std::logic_error(std::string("The mode tutorials need the ") + name);
    return *service;
}

}  // namespace

std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialCreateSystem(Contexts& contexts, Services& services) {
    return std::make_unique<AfterSpeedBoostTutorialCreateSystem>(
        contexts, Needed(services.prefsService(), "prefs service"),
        Needed(services.tutorialService(), "tutorial service"));
}

std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialHoldSystem(Contexts& contexts, Services&) {
    return std::make_unique<AfterSpeedBoostTutorialHoldSystem>(contexts);
}

std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialRemoveSystem(Contexts& contexts, Services&) {
    return std::make_unique<AfterSpeedBoostTutorialRemoveSystem>(contexts);
}

}  // namespace game
