#pragma once

#include "game/types/card_type.h"
#include "game/types/tutorial_step_info.h"

namespace game {

// A step's own card, by the card kind it asks the player to use.
struct TutorialUseCardStepParameter final : ITutorialStepParameter {
    CardType cardType{};
};

// The map race whose recommended level a step points at.
struct TutorialRaceModeStepParameter final : ITutorialStepParameter {
    int raceLevel = 0;
};

// A mechanic's step whose words speak of controls on the screen: those that the screen lights as he speaks stand
// sharp over the blur behind him.
struct TutorialSpokenOfStepParameter final : ITutorialStepParameter {};

}  // namespace game
