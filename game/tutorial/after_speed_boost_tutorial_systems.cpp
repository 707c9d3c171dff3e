#include "game/tutorial/after_speed_boost_tutorial_systems.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The modes that stop for the mechanic once: the tutorial each runs, and the setting that remembers it was shown.
const std::map<GameMode, TutorialType>& TutorialTypesByGameMode() {
    static const std::map<GameMode, TutorialType> table{
        {GameMode::Boss, TutorialType::RaceBossMode},
        {GameMode::Duel, TutorialType::RaceDuelMode},
    };
    return table;
}

const std::map<GameMode, std::string_view>& TutorialShownKeysByGameMode() {
    static const std::map<GameMode, std::string_view> table{
        {GameMode::Boss, "boss_tutorial_shown"},
        {GameMode::Duel, "duel_tutorial_shown"},
    };
    return table;
}

// Whether the mode's race stands for the mechanic at the go. A duel does: its counters fill from the go, so a rival
// that started ahead would score before the player heard what the counters are. A boss race stands once every car's
// start boost is over.
bool StandsAtTheGo(GameMode mode) { return mode == GameMode::Duel; }

// The active race's mode when it is one that stops for the mechanic.
std::optional<GameMode> ActiveTutorialMode(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    if (race == nullptr || !race->hasGameMode() || !TutorialTypesByGameMode().contains(race->gameMode().value)) {
        return std::nullopt;
    }
    return race->gameMode().value;
}

// At the go (every car gets its start boost in the same frame), or once the last car's start boost is over, with
// the player's car still racing, the mode's tutorial starts and the race freezes: what moves on its own time at that
// moment stands still.
class AfterSpeedBoostTutorialCreateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    AfterSpeedBoostTutorialCreateSystem(Contexts& contexts, PrefsService& prefs, TutorialService& tutorial)
        : ReactiveSystem(
              contexts.car->CreateCollector({CarMatcher::SpeedBoost().Added(), CarMatcher::SpeedBoost().Removed()})),
          game_(*contexts.game),
          prefs_(prefs),
          tutorial_(tutorial),
          scaler_(contexts),
          boosting_(contexts.car->GetGroup(CarMatcher::SpeedBoost().NoneOf({CarMatcher::Destroyed()}))),
          players_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()})
                                              .NoneOf({CarMatcher::Finished(), CarMatcher::Destroyed()}))) {}

protected:
    void Execute(std::span<const Ref<CarEntity>>) override {
        const std::optional<GameMode> mode = ActiveTutorialMode(game_);
        if (!mode) return;
        const std::string_view shownKey = TutorialShownKeysByGameMode().at(*mode);
        if (ReadSavedFlag(prefs_, shownKey, false, "Tutorial")) return;
        if ((!StandsAtTheGo(*mode) && boosting_.count() > 0) || players_.count() == 0) return;
        prefs_.SetBool(shownKey, true);
        tutorial_.RunTutorial(TutorialTypesByGameMode().at(*mode), 0);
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
        const std::optional<GameMode> mode = ActiveTutorialMode(game_);
        const GameEntity* tutorial = game_.tutorialEntity();
        if (!mode || tutorial == nullptr || tutorial->isFinished()) return;
        if (tutorial->tutorial().tutorialType == TutorialTypesByGameMode().at(*mode)) scaler_.Execute(0);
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
        if (ActiveTutorialMode(game_)) scaler_.RemoveTimeScale();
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
