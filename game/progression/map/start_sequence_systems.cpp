#include "game/progression/map/start_sequence_systems.h"

#include "engine/ecs/reactive_system.h"
#include "game/core/game/game_service.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_announcer_views.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/race_start_sequence_element.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Leaving the chosen race marker (back to the chapter, or another marker) stops a start that waits on a popup.
class StartSequenceCancelSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    explicit StartSequenceCancelSystem(Contexts& contexts)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Selected().Removed()})), map_(*contexts.map) {}

protected:
    bool Filter(MapEntity& entity) override {
        const MapEntity* sequence = map_.startSequenceEntity();
        return !entity.isSelected() && entity.hasRaceData() && sequence && !sequence->isFailed();
    }
    void Execute(std::span<const Ref<MapEntity>>) override { map_.startSequenceEntity()->isFailed(true); }

private:
    MapContext& map_;
};

// Runs the step that the start has come to, once per advance; past the last step it starts the race. A stopped start
// is cleared at the frame's end, so that the next tap on a start button makes a new one.
class StartSequenceControlSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    StartSequenceControlSystem(Contexts& contexts, GameService& game, TutorialService& tutorial)
        : ReactiveSystem(contexts.map->CreateCollector(
              {MapMatcher::StartSequence().Added(), MapMatcher::Order().Added(), MapMatcher::RaceData().Added()})),
          contexts_(contexts),
          game_(game),
          tutorial_(tutorial) {}

    void Cleanup() override {
        MapEntity* sequence = contexts_.map->startSequenceEntity();
        if (sequence && sequence->isFailed()) sequence->Destroy();
    }

protected:
    bool Filter(MapEntity& entity) override {
        return entity.hasStartSequence() && entity.hasOrder() && entity.hasRaceData() && !entity.isFailed();
    }
    void Execute(std::span<const Ref<MapEntity>> entities) override {
        MapEntity& sequence = *entities.front();
        try {
            RunNext(sequence);
        } catch (...) {
            // A step or the race's start that fails ends this start, so that the next tap on a start button makes a
            // new one; the fault itself is still reported.
            if (sequence.entityEnabled()) sequence.Destroy();
            throw;
        }
    }

private:
    void RunNext(MapEntity& sequence) {
        const auto& elements = sequence.startSequence().elements;
        const int order = sequence.order().value;
        const RaceData& race = *sequence.raceData().value;
        if (elements && order >= 0 && static_cast<std::size_t>(order) < elements->size()) {
            (*elements)[static_cast<std::size_t>(order)]->Run(race);
            return;
        }
        SetNextTutorialStep(contexts_, tutorial_);
        game_.StartGame(&race, sequence.hasMiniEventType() ? sequence.miniEventType().value : MiniEventType::None);
        tutorial_.GetTutorialStorage(TutorialType::Map).SetComplete();
        sequence.Destroy();
    }

    Contexts& contexts_;
    GameService& game_;
    TutorialService& tutorial_;
};

}  // namespace

StartSequenceSystem::StartSequenceSystem(Contexts& contexts, Services& services)
    : StartSequenceSystem(contexts, RequiredService(services.gameService(), "the start sequence", "game service"),
                          RequiredService(services.tutorialService(), "the start sequence", "tutorial service")) {}

StartSequenceSystem::StartSequenceSystem(Contexts& contexts, GameService& game, TutorialService& tutorial)
    : Feature("StartSequenceSystem") {
    Add<StartSequenceCancelSystem>(contexts);
    Add<StartSequenceControlSystem>(contexts, game, tutorial);
}

}  // namespace game
