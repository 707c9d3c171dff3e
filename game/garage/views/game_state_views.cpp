/*
 * Changes the look of screen parts when the game state changes: canvas groups fade, rectangles
 * slide, nodes switch on or off. A shared base listens to the game context and passes the state to
 * the derived Apply, without motion when the view is bound and with motion on later changes. Each
 * Apply looks the state up in tables held by the behaviour and leaves alone whatever has no entry
 * there. The fading and sliding parts stop the tweens running on a target before giving it a new
 * goal, so quick changes of state do not leave two tweens pulling at one target.
 */
#include "game/garage/views/game_state_views.h"

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/model/contexts.h"
#include "game/ui/ui_script_types.h"

namespace game {
namespace {

// Returns null when the state has no key; a key with an empty list gives a pointer to an empty
// vector, over which the callers' loops do nothing. The pointer leads into the table itself, so it
// holds only while that entry stays in the map.
template <class Entry>
const std::vector<Entry>* EntriesFor(const std::map<GameState, std::vector<Entry>>& table, GameState state) {
    const auto found = table.find(state);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void GameStateSwitchedBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    gameListener_.Create(*game.contexts.game).AddAnyGameStateListener(engine::Handle<GameStateSwitchedBehaviour>(this));
    // The listener tells of later changes, so the state that already stands is applied by hand.
    // Before there is a game state entity nothing is applied, and the view waits for the first
    // change.
    if (const GameEntity* current = game.contexts.game->gameStateEntity()) {
        Apply(current->gameState().state, /*animated=*/false);
    }
}

void CanvasGroupsGameStateBehaviour::StateDependentCanvasGroup::Describe(
    engine::TypeBuilder<StateDependentCanvasGroup>& type) {
    type.Name("CanvasGroupsGameStateBehaviour.StateDependentCanvasGroup")
        .Constructor<>()
        .Field("canvasGroup", &StateDependentCanvasGroup::canvasGroup)
        .Required()
        .Field("isActive", &StateDependentCanvasGroup::isActive)
        .Field("duration", &StateDependentCanvasGroup::duration);
}

void CanvasGroupsGameStateBehaviour::Describe(engine::TypeBuilder<CanvasGroupsGameStateBehaviour>& type) {
    type.Name("CanvasGroupsGameStateBehaviour").Base<engine::Script>();
    type.Field("stateDependentCanvasGroupsDictionary",
               &CanvasGroupsGameStateBehaviour::stateDependentCanvasGroupsDictionary);
}

void CanvasGroupsGameStateBehaviour::Apply(GameState state, bool animated) {
    const auto* entries = EntriesFor(stateDependentCanvasGroupsDictionary, state);
    if (!entries) return;
    for (const StateDependentCanvasGroup& entry : *entries) {
        engine::ui::CanvasGroup* group = entry.canvasGroup.get();
        if (!group) continue;
        // An older fade towards 1 would otherwise go on writing the alpha while the new one heads
        // for 0.
        ui_.tweens().Kill(group);
        const float alpha = entry.isActive ? 1.0f : 0.0f;
        if (animated) {
            engine::ui::Fade(ui_.tweens(), *group, alpha, entry.duration);
        } else {
            group->SetAlpha(alpha);
        }
        // Stands outside the branch, so the flag changes now on both paths and does not wait for
        // the fade's end.
        group->SetBlocksRaycasts(entry.isActive);
    }
}

void MovePartsGameStateBehaviour::MoveStateInfo::Describe(engine::TypeBuilder<MoveStateInfo>& type) {
    type.Name("MovePartsGameStateBehaviour.MoveStateInfo")
        .Constructor<>()
        .Field("moveX", &MoveStateInfo::moveX)
        .Field("moveY", &MoveStateInfo::moveY);
}

void MovePartsGameStateBehaviour::MovePart::Describe(engine::TypeBuilder<MovePart>& type) {
    type.Name("MovePartsGameStateBehaviour.MovePart")
        .Constructor<>()
        .Field("movePart", &MovePart::movePart)
        .Required()
        .Field("duration", &MovePart::duration)
        .Field("info", &MovePart::info);
}

void MovePartsGameStateBehaviour::Describe(engine::TypeBuilder<MovePartsGameStateBehaviour>& type) {
    type.Name("MovePartsGameStateBehaviour").Base<engine::Script>();
    type.Field("parts", &MovePartsGameStateBehaviour::parts);
}

// The two axes move as two tweens of the one rectangle, so that stopping the rectangle's tweens stops both.
void MovePartsGameStateBehaviour::Apply(GameState state, bool animated) {
    for (const MovePart& part : parts) {
        engine::ui::RectTransform* rect = part.movePart.get();
        // Each part has a table of its own, so one state may move some parts and leave others. The
        // check comes before the kill: a part without an entry for this state finishes the slide
        // it is on.
        const auto info = part.info.find(state);
        if (!rect || info == part.info.end()) continue;
        // The tweens below are tagged with the node, not the rectangle, and this call has to name
        // the same target to find them.
        ui_.tweens().Kill(&rect->node());
        if (!animated) {
            rect->SetAnchoredPosition({info->second.moveX, info->second.moveY});
            continue;
        }
        // The callbacks run after this loop has ended, so they take a copy of the handle instead
        // of referring to the loop's variables.
        engine::Handle<engine::ui::RectTransform> moved = part.movePart;
        engine::TweenRunner& tweens = ui_.tweens();
        tweens
            .To<float>(
                engine::Owner(rect->node()), [moved] { return moved->anchoredPosition().x; },
                [moved](float x) {
                    // Writes one axis and reads the other back at that moment, so the two tweens
                    // do not undo each other. From (10, 20), x written as 15 gives (15, 20), and y
                    // then written as 25 gives (15, 25).
                    moved->SetAnchoredPosition({x, moved->anchoredPosition().y});
                },
                info->second.moveX, part.duration)
            .SetTarget(&rect->node());
        tweens
            .To<float>(
                engine::Owner(rect->node()), [moved] { return moved->anchoredPosition().y; },
                [moved](float y) {
                    moved->SetAnchoredPosition({moved->anchoredPosition().x, y});
                },
                info->second.moveY, part.duration)
            .SetTarget(&rect->node());
    }
}

void StateDependentObject::Describe(engine::TypeBuilder<StateDependentObject>& type) {
    type.Name("StateDependentObject")
        .Constructor<>()
        .Field("gameObject", &StateDependentObject::gameObject)
        .Required()
        .Field("isActive", &StateDependentObject::isActive);
}

void ObjectsGameStateBehaviour::Describe(engine::TypeBuilder<ObjectsGameStateBehaviour>& type) {
    type.Name("ObjectsGameStateBehaviour").Base<engine::Script>();
    type.Field("stateDependentObjectsDictionary", &ObjectsGameStateBehaviour::stateDependentObjectsDictionary);
}

// Entries are applied in list order, so for a node listed twice the later entry decides. Empty
// handles are passed over.
void ApplyStateDependentObjects(const std::vector<StateDependentObject>& objects) {
    for (const StateDependentObject& entry : objects) {
        if (engine::Node* object = entry.gameObject.get()) object->SetActive(entry.isActive);
    }
}

// The animated flag goes unused, since switching a node on or off has no motion in between.
void ObjectsGameStateBehaviour::Apply(GameState state, bool) {
    if (const auto* entries = EntriesFor(stateDependentObjectsDictionary, state)) ApplyStateDependentObjects(*entries);
}

void RegisterGameStateViewScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    types.Add<CanvasGroupsGameStateBehaviour::StateDependentCanvasGroup>();
    types.Add<MovePartsGameStateBehaviour::MoveStateInfo>();
    types.Add<MovePartsGameStateBehaviour::MovePart>();
    types.Add<StateDependentObject>();
    // These two take the UI system in their constructors for its tweens, hence the separate
    // helper; the objects' behaviour needs none.
    AddWithUi<CanvasGroupsGameStateBehaviour>(types, ui);
    AddWithUi<MovePartsGameStateBehaviour>(types, ui);
    engine::AddScriptType<ObjectsGameStateBehaviour>(types);
}

}  // namespace game
