#pragma once

#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Contexts;
class TutorialService;

// A button that also moves the tutorial on: the control that a step points at ends that step when tapped. Without a
// running tutorial the tap only does its own work. It sits on the control itself, which no entity needs to bind.
class TutorialNextStepBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<TutorialNextStepBehaviour>& type);

    // The tap.
    void NextTutorialStep();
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
