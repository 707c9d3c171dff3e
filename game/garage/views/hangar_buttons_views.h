#pragma once

#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/types/game_state.h"

namespace game {

// The hangar screen's buttons: its tabs, the way to the map (the selected car drives off there first), the league,
// the shop and the collection, and the tutorial steps these taps mark. A tab already open is not opened again.
class HangarButtonsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<HangarButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    void SetHangarMainState();
    void SetHangarCardsState();
    void SetHangarCarsState();
    void SetHangarCarsDustingState();
    void SetLeaguesState();
    void ShowMap();
    void ShowBank();
    void ShowCollection();
    void ExitCollection();
    void HangarEnterButtonEvent();
    void HangarTabCarEvent();
    void CreateLeagueButtonEventEntity();
    void CreateLeagueSelectModeEventEntity();

private:
    GameState CurrentState() const;
    // False when the game is in that state already.
    bool SetState(GameState state);
    void TutorialStep(const char* step);

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

void RegisterHangarButtonScripts(engine::TypeRegistry& types);

}  // namespace game
