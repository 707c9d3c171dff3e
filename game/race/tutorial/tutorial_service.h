#pragma once

#include <map>
#include <memory>

#include "engine/ecs/group.h"
#include "game/core/service.h"
#include "game/race/tutorial/tutorial_prefs_storage.h"
#include "game/race/tutorial/tutorial_step_conditions.h"
#include "game/types/tutorial_step_type.h"
#include "game/types/tutorial_type.h"

namespace engine::ecs {
class Entity;
}

namespace game {

class GameEntity;
class IViewService;
class PrefsService;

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

    bool IsFirstStepComplete() const { return tutorialStateTemp_.stepIndex != 0; }

    void HideTutorialHand();
    void CreateHighlightCandidate(engine::ecs::Entity& candidate, bool isShowTutorialHand);
    GameEntity* GetAnnouncer() const;
    void HideMechanicAnnouncer();

    // The condition of a step kind, or null when the step points at nothing in particular.
    const ITutorialStepCondition* TryGetStepCondition(TutorialStepType tutorialStepType) const;
    // Every kind but None has one.
    TutorialPrefsStorage& GetTutorialStorage(TutorialType tutorialType);

private:
    PrefsService& prefsService_;
    IViewService& viewService_;
    engine::ecs::Group<GameEntity>& tutorials_;
    engine::ecs::Group<GameEntity>& tutorialAnnouncers_;
    engine::ecs::Group<GameEntity>& tutorialHands_;
    std::map<TutorialStepType, std::unique_ptr<ITutorialStepCondition>> stepConditions_;
    std::map<TutorialType, TutorialPrefsStorage> tutorialStorages_;
    TutorialStateSave tutorialStateTemp_;
};

}  // namespace game
