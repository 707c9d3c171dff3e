#pragma once

#include <memory>
#include <string>

#include "game/types/tutorial_announcer_type.h"
#include "game/types/tutorial_step_type.h"

namespace game {

// What a mechanic step of the tutorial shows: its announcer, the speech, and whether a tap moves on.
struct TutorialMechanicStepParameter {
    TutorialAnnouncerType announcer = TutorialAnnouncerType::Mechanic;
    std::string speech;
    bool isBlockTapToNextStep = false;
};

// The extra setting of a step: the card to use, or the race level to play.
class ITutorialStepParameter {
public:
    virtual ~ITutorialStepParameter() = default;
};

// One step of a tutorial, as the tutorial asset lists it and the running tutorial holds it.
struct TutorialStepInfo {
    TutorialStepType type = TutorialStepType::None;
    bool isCheckpoint = false;
    int nextStepNumber = 0;
    bool isShowTextMechanic = false;
    bool isUseTutorialHand = false;
    TutorialMechanicStepParameter mechanicParameter;
    std::shared_ptr<const ITutorialStepParameter> parameter;
};

}  // namespace game
