#pragma once

#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/types/tutorial_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Contexts;
class Services;
class TutorialService;

// A player who does what a garage tutorial teaches before it came has learnt it: it is marked done (and reported as
// skipped) in the tutorial service, which the garage asks whether it is to come, so that it comes neither in this
// run nor after a restart.
void LearnTutorialAhead(Services& services, TutorialType tutorialType);

// A button that also moves the tutorial on: the control that a step points at ends that step when tapped. Without a
// running tutorial the tap only does its own work. It sits on the control itself, which no entity needs to bind.
class TutorialNextStepBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<TutorialNextStepBehaviour>& type);

    // The tap.
    void NextTutorialStep();

    // Optional: the one step that the tap ends, by its lesson and its place in that lesson, where the control may be
    // tapped at other steps too. A map's chapter ends the map lesson's first step, which asks for it; tapped at a later
    // step, shown closed again, or at the first step of another lesson, it only opens, and the lesson waits for what it
    // asks for. Any step of any lesson when stepIndex is below 0.
    TutorialType tutorialType = TutorialType::None;
    int stepIndex = -1;
};

// Buttons that take back a choice in the garage: the chosen card, the card waiting for a place in the deck, the
// chosen car. Each does nothing when nothing is chosen.
class UnselectBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<UnselectBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { contexts_ = nullptr; }

    void UnselectCard();
    void RemoveUseCandidate();
    void UnselectShell();

private:
    Contexts* contexts_ = nullptr;
};

}  // namespace game
