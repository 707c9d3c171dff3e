#pragma once

#include <map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"
#include "game/types/game_state.h"

namespace engine {
class Node;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class UiSystem;
}  // namespace engine::ui

namespace game {

// An object of a screen and whether it is shown in the situation a table keys it under.
struct StateDependentObject {
    engine::Handle<engine::Node> gameObject;
    bool isActive = true;
    static void Describe(engine::TypeBuilder<StateDependentObject>& type);
};

// Switches each listed object on or off as the entry says.
void ApplyStateDependentObjects(const std::vector<StateDependentObject>& objects);

// The base of the screen parts that follow the game state: bound, a part takes the current state's look at once;
// each later change of state it takes with its motion. A state the part's table leaves out changes nothing.
class GameStateSwitchedBehaviour : public engine::Script, public IEventListener, public IAnyGameStateListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { gameListener_.Destroy(); }
    void OnAnyGameState(GameEntity& entity, GameState state) override { Apply(state, /*animated=*/true); }

protected:
    virtual void Apply(GameState state, bool animated) = 0;

private:
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// Panels that fade in or out per game state; a panel fading out stops taking taps at once, one fading in takes them
// at once.
class CanvasGroupsGameStateBehaviour final : public GameStateSwitchedBehaviour {
public:
    struct StateDependentCanvasGroup {
        engine::Handle<engine::ui::CanvasGroup> canvasGroup;
        bool isActive = true;
        float duration = 0.25f;
        static void Describe(engine::TypeBuilder<StateDependentCanvasGroup>& type);
    };

    explicit CanvasGroupsGameStateBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<CanvasGroupsGameStateBehaviour>& type);

    std::map<GameState, std::vector<StateDependentCanvasGroup>> stateDependentCanvasGroupsDictionary;

protected:
    void Apply(GameState state, bool animated) override;

private:
    engine::ui::UiSystem& ui_;
};

// Parts of a screen that slide to a place of their own in each game state.
class MovePartsGameStateBehaviour final : public GameStateSwitchedBehaviour {
public:
    struct MoveStateInfo {
        float moveX = 0;
        float moveY = 0;
        static void Describe(engine::TypeBuilder<MoveStateInfo>& type);
    };
    struct MovePart {
        engine::Handle<engine::ui::RectTransform> movePart;
        float duration = 0.25f;
        std::map<GameState, MoveStateInfo> info;
        static void Describe(engine::TypeBuilder<MovePart>& type);
    };

    explicit MovePartsGameStateBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<MovePartsGameStateBehaviour>& type);

    std::vector<MovePart> parts;

protected:
    void Apply(GameState state, bool animated) override;

private:
    engine::ui::UiSystem& ui_;
};

// Objects of a screen switched on or off per game state.
class ObjectsGameStateBehaviour final : public GameStateSwitchedBehaviour {
public:
    static void Describe(engine::TypeBuilder<ObjectsGameStateBehaviour>& type);

    std::map<GameState, std::vector<StateDependentObject>> stateDependentObjectsDictionary;

protected:
    void Apply(GameState state, bool animated) override;
};

void RegisterGameStateViewScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
