/*
 * Animates screen elements whenever the game state changes. StateDependentTweenBehaviour listens
 * to the game context and passes each state on to the IStateTweenable scripts of its listed nodes,
 * which look it up in their own tables. Most of these set their default at once when isDefault is
 * true and otherwise start a tween held in tweener_, killing the one before so that two never
 * drive the same property. The tweens reach their targets through handles, because a target can go
 * away while its tween still runs. TweenFadeMapChapterBehaviour stands apart: it follows selection
 * in the map context instead of the game state.
 */
#include "game/ui/state_tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/model/contexts.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

namespace {

// Returns a pointer into the table, or null when the state has no entry, so callers can tell "no
// entry" from an entry holding zero or false. The pointer is good only while that entry stays in
// the map.
template <class Params>
const Params* EntryFor(const std::map<GameState, Params>& table, GameState state) {
    auto found = table.find(state);
    return found == table.end() ? nullptr : &found->second;
}

// A state tween as content names it, with its default and its table of states.
template <class Tween>
void DescribeStateTween(engine::TypeBuilder<Tween>& type, const char* name) {
    // The template keyword is required because the builder's type depends on Tween. Both fields
    // come from StateTweenBehaviour, so a type passed here must have members with these names.
    type.Name(name).template Base<engine::Script>();
    type.Field("defaultParams", &Tween::defaultParams).Field("paramsDictionary", &Tween::paramsDictionary);
}

}  // namespace

// --- fade

void TweenFadeBehaviour::Describe(engine::TypeBuilder<TweenFadeBehaviour>& type) {
    DescribeStateTween(type, "TweenFadeBehaviour");
}

engine::ui::CanvasGroup* TweenFadeBehaviour::Group() {
    // Looked up on first use and then kept; while the handle is empty, each call searches the node
    // again.
    if (!canvasGroup_)
        canvasGroup_ = engine::Handle<engine::ui::CanvasGroup>(node().GetScript<engine::ui::CanvasGroup>());
    return canvasGroup_.get();
}

void TweenFadeBehaviour::TweenByState(GameState state, bool isDefault) {
    engine::ui::CanvasGroup* group = Group();
    if (!group) return;
    if (isDefault) {
        group->SetAlpha(defaultParams.target);
        // Opacity and taps change together here: a default of 0 lets taps through, while 0.2
        // already catches them.
        group->SetBlocksRaycasts(defaultParams.target > 0);
        return;
    }
    const FadeParams* params = EntryFor(paramsDictionary, state);
    if (!params || modules::general::NumericExtension::Approximately(group->alpha(), params->target)) return;
    tweener_.Kill();
    // The callbacks capture a handle by value, neither this nor the raw group pointer, and test it
    // on each call.
    engine::Handle<engine::ui::CanvasGroup> target = canvasGroup_;
    const float end = params->target;
    tweener_ = tweens_.To<float>(
        *group, [target] { return target ? target->alpha() : 0.0f; },
        [target](float alpha) {
            if (target) target->SetAlpha(alpha);
        },
        end, params->duration);
    // Taps follow only once the fade has finished. An element fading from 1 to 0 that caught taps
    // goes on catching them until it is fully gone, and one fading in from 0 starts to catch them
    // at the end.
    tweener_.OnComplete([target, end] {
        if (target) target->SetBlocksRaycasts(end > 0);
    });
    params->ApplyTo(tweener_);
}

void TweenFadeBehaviour::OnDisabled() {
    // This override replaces the base class's OnDisabled, so it has to kill the tween itself. It
    // then uses the stored handle, not Group(), so a group that was never looked up is left alone.
    tweener_.Kill();
    if (auto* group = canvasGroup_.get()) group->SetBlocksRaycasts(true);
}

// --- move

void TweenMoveBehaviour::Describe(engine::TypeBuilder<TweenMoveBehaviour>& type) {
    DescribeStateTween(type, "TweenMoveBehaviour");
}

void TweenMoveBehaviour::TweenByState(GameState state, bool isDefault) {
    auto* rect = node().GetScript<engine::ui::RectTransform>();
    if (!rect) return;
    if (isDefault) {
        rect->SetAnchoredPosition(defaultParams.target);
        return;
    }
    const MoveParams* params = EntryFor(paramsDictionary, state);
    if (!params) return;
    const engine::Vec2 offset = rect->anchoredPosition() - params->target;
    // Compares the squared distance, which saves a square root: 1e-10 squared units means closer
    // than 0.00001 units. An element that near its target gets no new tween.
    if (offset.x * offset.x + offset.y * offset.y < 1e-10f) return;
    tweener_.Kill();
    engine::Handle<engine::ui::RectTransform> target(rect);
    tweener_ = tweens_.To<engine::Vec2>(
        *rect, [target] { return target ? target->anchoredPosition() : engine::Vec2(0, 0); },
        [target](engine::Vec2 position) {
            if (target) target->SetAnchoredPosition(position);
        },
        params->target, params->duration);
    params->ApplyTo(tweener_);
}

// --- preferred size

void TweenPreferredSizeBehaviour::Describe(engine::TypeBuilder<TweenPreferredSizeBehaviour>& type) {
    DescribeStateTween(type, "TweenPreferredSizeBehaviour");
}

void TweenPreferredSizeBehaviour::TweenByState(GameState state, bool isDefault) {
    auto* element = node().GetScript<engine::ui::LayoutElement>();
    if (!element) return;
    if (isDefault) {
        element->SetPreferredSize(defaultParams.target);
        return;
    }
    const PreferredSizeParams* params = EntryFor(paramsDictionary, state);
    // The sizes are compared exactly, so even a tiny difference starts a tween.
    if (!params || element->preferredSize() == params->target) return;
    tweener_.Kill();
    engine::Handle<engine::ui::LayoutElement> target(element);
    tweener_ = tweens_.To<engine::Vec2>(
        *element, [target] { return target ? target->preferredSize() : engine::Vec2(0, 0); },
        [target](engine::Vec2 size) {
            if (target) target->SetPreferredSize(size);
        },
        params->target, params->duration);
    params->ApplyTo(tweener_);
}

// --- scale

void TweenScaleBehaviour::Describe(engine::TypeBuilder<TweenScaleBehaviour>& type) {
    DescribeStateTween(type, "TweenScaleBehaviour");
}

void TweenScaleBehaviour::TweenByState(GameState state, bool isDefault) {
    engine::Node& self = node();
    if (isDefault) {
        // Even on all three axes, as the state tweens leave it: a flat depth would make the node's transform one
        // that cannot be undone, and the rows laid out inside it would lose their places.
        const float target = defaultParams.target;
        self.SetLocalScale({target, target, target});
        return;
    }
    const ScaleParams* params = EntryFor(paramsDictionary, state);
    if (!params) return;
    const engine::Vec3 scale = self.localScale();
    if (scale.x == params->target && scale.y == params->target) return;
    tweener_.Kill();
    engine::Handle<engine::Node> target = self.handle();
    const float end = params->target;
    tweener_ = tweens_.To<engine::Vec3>(
        self, [target] { return target ? target->localScale() : engine::Vec3(1, 1, 1); },
        [target](engine::Vec3 value) {
            if (target) target->SetLocalScale(value);
        },
        engine::Vec3(end, end, end), params->duration);
    params->ApplyTo(tweener_);
}

// --- sprite fade

void TweenSpriteFadeBehaviour::Describe(engine::TypeBuilder<TweenSpriteFadeBehaviour>& type) {
    DescribeStateTween(type, "TweenSpriteFadeBehaviour");
}

void TweenSpriteFadeBehaviour::TweenByState(GameState state, bool isDefault) {
    auto* sprite = node().GetScript<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::Color color = sprite->color();
    if (isDefault) {
        color.a = defaultParams.target;
        sprite->SetColor(color);
        return;
    }
    const FadeParams* params = EntryFor(paramsDictionary, state);
    if (!params || color.a == params->target) return;
    tweener_.Kill();
    engine::Handle<engine::SpriteRenderer> target(sprite);
    tweener_ = tweens_.To<float>(
        *sprite, [target] { return target ? target->color().a : 0.0f; },
        [target](float alpha) {
            if (!target) return;
            // The colour is read afresh at each step and only its alpha replaced, so a tint that
            // other code sets during the fade is kept.
            engine::Color faded = target->color();
            faded.a = alpha;
            target->SetColor(faded);
        },
        params->target, params->duration);
    params->ApplyTo(tweener_);
}

// --- taps

void StateDependentCanvasBehaviour::Describe(engine::TypeBuilder<StateDependentCanvasBehaviour>& type) {
    type.Name("StateDependentCanvasBehaviour").Base<engine::Script>();
    type.Field("paramsDictionary", &StateDependentCanvasBehaviour::paramsDictionary);
}

// There is no default to jump to, so isDefault is ignored and both passes of the driver's Follow
// do the same thing. A state without an entry leaves the group's setting as it was, whereas an
// entry of false turns taps off.
void StateDependentCanvasBehaviour::TweenByState(GameState state, bool) {
    const bool* catches = EntryFor(paramsDictionary, state);
    auto* group = node().GetScript<engine::ui::CanvasGroup>();
    if (!catches || !group || group->blocksRaycasts() == *catches) return;
    group->SetBlocksRaycasts(*catches);
}

// --- driver

void StateDependentTweenBehaviour::Describe(engine::TypeBuilder<StateDependentTweenBehaviour>& type) {
    type.Name("StateDependentTweenBehaviour").Base<engine::Script>();
    type.Field("tweenableObjects", &StateDependentTweenBehaviour::tweenableObjects);
}

void StateDependentTweenBehaviour::TweenByState(GameState state, bool isDefault) {
    for (const auto& object : tweenableObjects) {
        engine::Node* node = object.get();
        if (!node) continue;
        // One node may carry several tweenable scripts, say a fade and a move, and they all
        // receive the same state. Nodes that no longer exist are skipped above.
        for (auto* tweenable : node->GetScripts<IStateTweenable>()) tweenable->TweenByState(state, isDefault);
    }
}

void StateDependentTweenBehaviour::OnEnabled() {
    // Without a running game nothing is followed yet, and OnStarted tries again.
    if (const ViewServices* game = GameController::RunningGame()) Follow(*game->contexts.game);
}

// The game's own scene is enabled before its entry object has made the game, so the scene's groups begin to follow
// the state when they start, just after the entry object.
void StateDependentTweenBehaviour::OnStarted() {
    // An entity in the holder means that OnEnabled has already begun to follow; going on would
    // replay the defaults and register a second time.
    if (gameListener_.entity()) return;
    if (const ViewServices* game = GameController::RunningGame()) Follow(*game->contexts.game);
}

void StateDependentTweenBehaviour::Follow(GameContext& game) {
    const GameState state = game.hasGameState() ? game.gameState().state : GameState::None;
    // The order matters: the defaults are the starting point of the move into the current state.
    // With a default alpha of 0 and an entry of 1, the element jumps to 0 and then fades to 1; the
    // other way round, the jump would undo the move. An element without an entry for the state
    // stays at its default.
    TweenByState(state, true);
    TweenByState(state, false);
    gameListener_.Create(game).AddAnyGameStateListener(engine::Handle<StateDependentTweenBehaviour>(this));
}

// Later changes never go back to the defaults, so an element with no entry for the new state keeps
// the place the last one gave it.
void StateDependentTweenBehaviour::OnAnyGameState(GameEntity&, GameState state) { TweenByState(state, false); }

// --- the map's chapter layer

void TweenFadeMapChapterBehaviour::Describe(engine::TypeBuilder<TweenFadeMapChapterBehaviour>& type) {
    type.Name("TweenFadeMapChapterBehaviour").Base<engine::Script>();
    type.Field("fadeIn", &TweenFadeMapChapterBehaviour::fadeIn)
        .Field("fadeOut", &TweenFadeMapChapterBehaviour::fadeOut);
}

void TweenFadeMapChapterBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The listeners sit on an entity made for this purpose in the map context, not on the view's
    // own entity, which goes unused. DestroyListeners removes it through the holder.
    MapEntity& holder = chapterSelectedListener_.Create(*game.contexts.map);
    engine::Handle<TweenFadeMapChapterBehaviour> self(this);
    holder.AddMapAnySelectedListener(self);
    holder.AddMapAnySelectedRemovedListener(self);
    canvasGroup_ = engine::Handle<engine::ui::CanvasGroup>(node().GetScript<engine::ui::CanvasGroup>());
}

void TweenFadeMapChapterBehaviour::OnAnySelected(MapEntity& entity) {
    // Selections of map entities that have no chapter are ignored, here and on removal.
    if (!entity.hasChapter()) return;
    Fade(fadeIn);
    // Taps switch as soon as the fade is started, not at its end as in TweenFadeBehaviour, so the
    // chapter can be tapped while the layer is still fading.
    if (auto* group = canvasGroup_.get()) group->SetBlocksRaycasts(false);
}

void TweenFadeMapChapterBehaviour::OnAnySelectedRemoved(MapEntity& entity) {
    if (!entity.hasChapter()) return;
    Fade(fadeOut);
    if (auto* group = canvasGroup_.get()) group->SetBlocksRaycasts(true);
}

void TweenFadeMapChapterBehaviour::Fade(const FadeParams& fadeParams) {
    engine::ui::CanvasGroup* group = canvasGroup_.get();
    if (!group) return;
    // A selection can change in the middle of a fade. The old tween is stopped first, and the new
    // one goes on from the alpha reached so far, say 0.4, rather than from either end.
    tweener_.Kill();
    engine::Handle<engine::ui::CanvasGroup> target = canvasGroup_;
    tweener_ = tweens_.To<float>(
        *group, [target] { return target ? target->alpha() : 0.0f; },
        [target](float alpha) {
            if (target) target->SetAlpha(alpha);
        },
        fadeParams.target, fadeParams.duration);
    fadeParams.ApplyTo(tweener_);
}

}  // namespace game
