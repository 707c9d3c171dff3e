#include "game/race/tutorial/tutorial_systems.h"

#include <stdexcept>
#include <vector>

#include "engine/ecs/systems.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/race/tutorial/tutorial_service.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Starts the saved (or first) step of the main chain when it belongs to the state that the controller starts in.
class InitTutorialSystem final : public engine::ecs::System {
public:
    explicit InitTutorialSystem(TutorialService& tutorial) : tutorial_(tutorial) {}
    void Initialize() override { tutorial_.RunChainTutorial(); }

private:
    TutorialService& tutorial_;
};

// A finished tutorial and a finished hand go; a highlight candidate lives for one frame, for the views that hear it
// come. Leaving the controller takes the hand along.
class TutorialCleanupSystem final : public engine::ecs::System {
public:
    explicit TutorialCleanupSystem(Contexts& contexts)
        : finishedTutorials_(
              contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Tutorial(), GameMatcher::Finished()}))),
          hands_(contexts.game->GetGroup(GameMatcher::TutorialHand())),
          finishedHands_(
              contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::TutorialHand(), GameMatcher::Finished()}))),
          candidates_(contexts.game->GetGroup(GameMatcher::TutorialHighlightCandidate())) {}

    void Cleanup() override {
        DestroyAll(finishedTutorials_);
        DestroyAll(finishedHands_);
        DestroyAll(candidates_);
    }
    void TearDown() override { DestroyAll(hands_); }

private:
    void DestroyAll(engine::ecs::Group<GameEntity>& group) {
        for (const auto& entity : group.GetEntities(buffer_)) entity->isDestroyed(true);
    }

    engine::ecs::Group<GameEntity>& finishedTutorials_;
    engine::ecs::Group<GameEntity>& hands_;
    engine::ecs::Group<GameEntity>& finishedHands_;
    engine::ecs::Group<GameEntity>& candidates_;
    std::vector<Ref<GameEntity>> buffer_;
};

TutorialService& RequiredTutorial(Services& services) {
    if (!services.tutorialService()) throw std::logic_error("The tutorial's systems need the tutorial service");
    return *services.tutorialService();
}

}  // namespace

TutorialSystems::TutorialSystems(Contexts& contexts, Services& services)
    : TutorialSystems(contexts, RequiredTutorial(services)) {}

TutorialSystems::TutorialSystems(Contexts& contexts, TutorialService& tutorial) : Feature("TutorialSystems") {
    Add<InitTutorialSystem>(tutorial);
    Add<TutorialCleanupSystem>(contexts);
}

}  // namespace game
