#pragma once

#include <map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/data/other/tween_params.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/types/game_state.h"

namespace engine {
class Node;
class TweenRunner;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace game {

// An element of a screen that has a place of its own in each game state.
class IStateTweenable {
public:
    virtual ~IStateTweenable() = default;
    // With isDefault the element jumps to its default at once; otherwise it moves to the state's entry, if it has one.
    virtual void TweenByState(GameState state, bool isDefault) = 0;
};

// An element that tweens one of its properties per game state: to its default at once, or to the state's entry.
// Hidden, it stops where it is.
template <class Params>
class StateTweenBehaviour : public engine::Script, public IStateTweenable {
public:
    explicit StateTweenBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}

    Params defaultParams;
    std::map<GameState, Params> paramsDictionary;

protected:
    void OnDisabled() override { tweener_.Kill(); }

    engine::TweenRunner& tweens_;
    engine::TweenHandle tweener_;
};

// Fades an element (and what lies under it) per game state; a hidden element takes no taps.
class TweenFadeBehaviour final : public StateTweenBehaviour<FadeParams> {
public:
    using StateTweenBehaviour::StateTweenBehaviour;
    static void Describe(engine::TypeBuilder<TweenFadeBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;

protected:
    void OnDisabled() override;

private:
    engine::ui::CanvasGroup* Group();

    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
};

// Moves an element's anchored position per game state.
class TweenMoveBehaviour final : public StateTweenBehaviour<MoveParams> {
public:
    using StateTweenBehaviour::StateTweenBehaviour;
    static void Describe(engine::TypeBuilder<TweenMoveBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;
};

// Grows or shrinks the size that an element asks of its layout per game state, so that its neighbours make room.
class TweenPreferredSizeBehaviour final : public StateTweenBehaviour<PreferredSizeParams> {
public:
    using StateTweenBehaviour::StateTweenBehaviour;
    static void Describe(engine::TypeBuilder<TweenPreferredSizeBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;
};

// Scales an element per game state.
class TweenScaleBehaviour final : public StateTweenBehaviour<ScaleParams> {
public:
    using StateTweenBehaviour::StateTweenBehaviour;
    static void Describe(engine::TypeBuilder<TweenScaleBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;
};

// Fades a sprite of the scene per game state, its colour kept.
class TweenSpriteFadeBehaviour final : public StateTweenBehaviour<FadeParams> {
public:
    using StateTweenBehaviour::StateTweenBehaviour;
    static void Describe(engine::TypeBuilder<TweenSpriteFadeBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;
};

// Lets an element take taps in some game states and not in others.
class StateDependentCanvasBehaviour final : public engine::Script, public IStateTweenable {
public:
    static void Describe(engine::TypeBuilder<StateDependentCanvasBehaviour>& type);
    void TweenByState(GameState state, bool isDefault) override;

    std::map<GameState, bool> paramsDictionary;
};

// Plays the state tweens of a group of elements: it puts them at their defaults and then in the current state's
// places when it is shown, and moves them on whenever the game state changes.
class StateDependentTweenBehaviour final : public engine::Script, public IAnyGameStateListener {
public:
    static void Describe(engine::TypeBuilder<StateDependentTweenBehaviour>& type);
    void TweenByState(GameState state, bool isDefault);
    void OnAnyGameState(GameEntity& entity, GameState state) override;

    std::vector<engine::Handle<engine::Node>> tweenableObjects;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override { gameListener_.Destroy(); }

private:
    void Follow(GameContext& game);

    engine::ecs::ListenerHolder<GameEntity> gameListener_;
};

// The map's chapter layer: it fades in and lets taps through to the chapter while a chapter is selected, and fades
// out and catches taps again when none is.
class TweenFadeMapChapterBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IMapAnySelectedListener,
                                           public IMapAnySelectedRemovedListener {
public:
    explicit TweenFadeMapChapterBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<TweenFadeMapChapterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { chapterSelectedListener_.Destroy(); }
    void OnAnySelected(MapEntity& entity) override;
    void OnAnySelectedRemoved(MapEntity& entity) override;
    void Fade(const FadeParams& fadeParams);

    FadeParams fadeIn;
    FadeParams fadeOut;

private:
    engine::TweenRunner& tweens_;
    engine::ecs::ListenerHolder<MapEntity> chapterSelectedListener_;
    engine::TweenHandle tweener_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
};

}  // namespace game
