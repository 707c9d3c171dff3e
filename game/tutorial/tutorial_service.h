#pragma once

#include <map>
#include <memory>

#include "engine/ecs/group.h"
#include "game/core/service.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_step_conditions.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_step_type.h"
#include "game/types/tutorial_type.h"

namespace engine {
class Node;
}
namespace engine::ecs {
class Entity;
}

namespace game {

class GameEntity;
class IViewService;
class PrefsService;
class TutorialData;
struct TutorialStepInfo;

// Where a tutorial stands: its kind and the index of its step. Saved so that the main chain resumes after a restart.
struct TutorialStateSave {
    TutorialType tutorialType = TutorialType::None;
    int stepIndex = 0;

    friend bool operator==(const TutorialStateSave&, const TutorialStateSave&) = default;
};

// Runs the guided tutorials: it keeps the running tutorial and its step, the saved place of the main chain, one
// completion flag per tutorial, the tutorial's hand and announcer, and the conditions that decide what each step
// points at.
class TutorialService final : public Service {
public:
    static constexpr const char* TutorialStateSaveKey = "tutorial_state_save";

    TutorialService(Contexts& contexts, PrefsService& prefsService, IViewService& viewService);
    ~TutorialService() override;

    // (None, 0) when nothing, or nothing readable, is saved.
    TutorialStateSave TutorialState() const;
    void SetTutorialState(const TutorialStateSave& state);

    // The state the game opens in: that of the saved (or first) main-chain tutorial, HangarMain when none is due.
    GameState RunGameState();
    bool IsFirstStepComplete() const { return tutorialStateTemp_.stepIndex != 0; }
    // The running tutorial and the index of its step; (None, 0) when none runs.
    const TutorialStateSave& RunningStep() const { return tutorialStateTemp_; }
    // Starts the saved (or first) main-chain tutorial when it belongs to the current game state.
    void RunChainTutorial();
    // Whether RunChainTutorial would start one now.
    bool IsChainTutorialDue();
    // Whether a tutorial runs, or the main chain's waits to start in this state (the garage's waits for the popups of
    // the return to close): what the screen then keeps to the tutorial.
    bool IsTutorialRunningOrDue();
    // Puts the tutorial's step on the tutorial entity; null when the tutorial belongs to another game state or
    // the step is not in its list.
    GameEntity* RunTutorial(TutorialType tutorialType, int indexTutorialStep);
    // Moves the running tutorial on, ending it (and going on along the main chain) after its last step. Throws
    // when no tutorial runs.
    void NextTutorialStep();
    // Ends the running tutorial as a tap past its last step would, when one runs.
    void EndRunningTutorial();
    // Whether the main chain goes on from the running tutorial to a race's, which the garage's Race button then starts
    // at once; from a lesson that leads elsewhere, to the map, the button sends the car off as it always does.
    bool LeadsToRace() const;
    // A tutorial of the race that its race leaves unfinished (the player left, or it waited on a step the race never
    // reached) ends with the race, neither completed nor saved further: so that no later race plays under it, and
    // it runs again from its saved step in its own race.
    void StopRaceTutorial();
    // The developer's skip: the running lesson ends where it stands, and it and every lesson of the main chain count as
    // gone through, so that none runs again, in this game or after a restart.
    void SkipTutorials();

    // Puts the one tapping hand on a control, making it the first time: hidden until its own animation shows it,
    // turned over (168 degrees) for a control that it would otherwise cover from the wrong side.
    GameEntity& ShowTutorialHand(engine::Node& positionTapRoot, bool isInverseRotation);
    void HideTutorialHand();
    void CreateHighlightCandidate(engine::ecs::Entity& candidate, bool isShowTutorialHand);
    // The step's announcer with its speech, over the interface; an announcer step also blurs what lies behind it.
    GameEntity& ShowMechanicAnnouncer(const TutorialStepInfo& stepInfo);
    GameEntity* GetAnnouncer() const;
    void HideMechanicAnnouncer();

    // The condition of a step kind, or null when the step points at nothing in particular.
    const ITutorialStepCondition* TryGetStepCondition(TutorialStepType tutorialStepType) const;
    // Every kind but None has one.
    TutorialPrefsStorage& GetTutorialStorage(TutorialType tutorialType);

private:
    // The saved state, moved onto the main chain while the chain is not complete.
    TutorialStateSave SetStateMainChainTutorial(TutorialStateSave state);
    // Completes the tutorial on the entity, flags it finished and goes on along the main chain.
    void EndTutorial(GameEntity& entity, TutorialType type);
    // Takes the running tutorial off the tutorial entity, and its hand with it, saving nothing.
    void DropRunningTutorial();
    static const TutorialData& TutorialAsset();

    PrefsService& prefsService_;
    IViewService& viewService_;
    engine::ecs::Group<GameEntity>& tutorials_;
    engine::ecs::Group<GameEntity>& tutorialAnnouncers_;
    engine::ecs::Group<GameEntity>& tutorialHands_;
    std::map<TutorialStepType, std::unique_ptr<ITutorialStepCondition>> stepConditions_;
    std::map<TutorialType, TutorialPrefsStorage> tutorialStorages_;
    TutorialStateSave tutorialStateTemp_;
    int mainTutorialChainIndexTemp_ = 0;
};

}  // namespace game
