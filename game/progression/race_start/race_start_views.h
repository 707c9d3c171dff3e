#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/map.h"

namespace engine {
class TypeRegistry;
}
namespace engine::ui {
class Button;
}

namespace game {

class Contexts;
class Services;

// The side panel's play button: it starts the chosen race through its checks, once; a tap while a start runs does
// nothing. A race not yet open (a boss before the other races of its chapter are won) is not started: its button is
// greyed and takes no tap.
class RaceStartButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<RaceStartButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void StartButton_OnClick();

    engine::Handle<engine::ui::Button> startButton;

private:
    engine::ecs::Ref<MapEntity> marker_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The warning that the car is below the race's recommended level: race anyway, or stop.
class ShellLevelWarningPopupBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShellLevelWarningPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { map_ = nullptr; }
    void ContinueButton_OnClick();
    void StopStartSequence();

private:
    MapContext* map_ = nullptr;
};

// Describes the start's view scripts.
void RegisterRaceStartScripts(engine::TypeRegistry& types);

}  // namespace game
