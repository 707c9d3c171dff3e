#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/types/game_state.h"
#include "game/types/tutorial_step_info.h"
#include "game/types/tutorial_step_parameters.h"
#include "game/types/tutorial_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The tutorials: which run one after another as the main chain for a new player, the game state each runs in and
// its steps, and after how many finished map races the later garage tutorials may start. Whether the player has
// finished the chain is the tutorial's saved progress (`MainTutorialChainPrefs`).
class TutorialData {
public:
    using StepInfo = TutorialStepInfo;

    struct Tutorial {
        GameState state{};
        std::vector<StepInfo> steps;

        static void Describe(engine::TypeBuilder<Tutorial>& type);
    };

    const std::vector<TutorialType>& MainTutorialChains() const { return mainTutorialChains; }
    // Each throws std::out_of_range naming the tutorial when the asset does not list it.
    GameState GetTutorialGameState(TutorialType type) const;
    const std::vector<StepInfo>& GetStepsInfo(TutorialType type) const;
    const std::string& GetTutorialId(TutorialType type) const;

    // Whether a step shows the mechanic text: always for an announcer, never for an empty step.
    static bool IsShowMechanic(const StepInfo& step);
    // Whether the game behind the mechanic is blurred in a step of this kind: only in an announcer step, which points
    // at no control.
    static bool IsBlurBehindMechanic(TutorialStepType type) { return type == TutorialStepType::Announcer; }

    int UpgradeCarOnWinCount() const { return upgradeCarOnWinCount; }
    int CarChangeSlotOnWinCount() const { return carChangeSlotOnWinCount; }
    int CarDustingOnWinCount() const { return carDustingOnWinCount; }
    int UpgradeAbilityOnWinCount() const { return upgradeAbilityOnWinCount; }

    static void Describe(engine::TypeBuilder<TutorialData>& type);

    std::vector<TutorialType> mainTutorialChains;
    std::map<TutorialType, Tutorial> tutorialsDictionary;
    std::map<TutorialType, std::string> tutorialsIds;
    int upgradeCarOnWinCount = 0;
    int carChangeSlotOnWinCount = 0;
    int carDustingOnWinCount = 0;
    int upgradeAbilityOnWinCount = 0;
};

void Describe(engine::TypeBuilder<TutorialMechanicStepParameter>& type);
void Describe(engine::TypeBuilder<ITutorialStepParameter>& type);
void Describe(engine::TypeBuilder<TutorialUseCardStepParameter>& type);
void Describe(engine::TypeBuilder<TutorialRaceModeStepParameter>& type);
void Describe(engine::TypeBuilder<TutorialSpokenOfStepParameter>& type);
void Describe(engine::TypeBuilder<TutorialStepInfo>& type);

// Registers the tutorial types that content names.
void RegisterTutorialDataTypes(engine::TypeRegistry& types);

}  // namespace game
