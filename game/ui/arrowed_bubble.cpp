/*
 * Shows short hints in bubbles that are borrowed from a pool. Take pops a bubble and puts it under
 * the user's root, SetText and Show run one showing as a tween sequence, and GiveBack hides the
 * bubble before it returns to the pool. ArrowedBubbleHint wraps these calls for one script and
 * holds its bubble by handle between hints.
 */
#include "game/ui/arrowed_bubble.h"

#include <utility>

#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/text.h"
#include "game/ui/state_tweens.h"

namespace game {

using modules::general::obsolete::ObjectPoolHelper;
using modules::general::obsolete::PoolManager;

void ArrowedBubble::Describe(engine::TypeBuilder<ArrowedBubble>& type) {
    type.Name("ArrowedBubble").Base<engine::Script>();
    type.Field("label", &ArrowedBubble::label).Required().Field("scaleRoot", &ArrowedBubble::scaleRoot).Required();
}

ArrowedBubble* ArrowedBubble::Take(engine::World& world, const engine::Template& prefab, engine::Node& root) {
    engine::Node* taken = PoolManager::Instance(world).PoolForObject(prefab).Pop();
    ArrowedBubble* bubble = taken ? taken->GetScript<ArrowedBubble>() : nullptr;
    if (!bubble) return nullptr;
    // A pooled node may still carry the place, rotation and scale of its last use, so all three
    // are set anew relative to the root.
    taken->SetParent(&root, /*worldPositionStays=*/false);
    taken->SetLocalPosition({0, 0, 0});
    taken->SetLocalRotation({1, 0, 0, 0});
    taken->SetLocalScale({1, 1, 1});
    return bubble;
}

void ArrowedBubble::GiveBack(ArrowedBubble& bubble) {
    // Hiding stops the sequence and sends the state tweens to None, so the bubble doesn't lie in
    // the pool in the middle of a showing.
    bubble.Hide();
    ObjectPoolHelper::ReturnToPool(bubble.node());
}

void ArrowedBubble::SetText(std::string text) {
    if (engine::ui::Text* shown = label.get()) shown->SetText(std::move(text));
}

// Each showing starts the two seconds again.
void ArrowedBubble::Show() {
    // Without this, the earlier sequence would end the new showing too soon: a bubble shown at 0
    // and again at 1.5 seconds would go out at 2 seconds instead of 3.5.
    showSequence_.Kill();
    // The callbacks run later and may outlive the bubble, so they check a handle instead of using
    // a bare pointer.
    engine::Handle<ArrowedBubble> self(this);
    showSequence_ = tweens_.Sequence(node());
    showSequence_
        .AppendCallback([self] {
            if (self) self->TweenBubbleByState(GameState::Start, false);
        })
        .AppendInterval(ShownSeconds)
        .AppendCallback([self] {
            if (self) self->TweenBubbleByState(GameState::None, false);
        });
}

void ArrowedBubble::Hide() {
    showSequence_.Kill();
    TweenBubbleByState(GameState::None, true);
}

void ArrowedBubble::TweenBubbleByState(GameState state, bool isDefault) {
    engine::Node* root = scaleRoot.get();
    if (!root) return;
    for (IStateTweenable* tween : root->GetScripts<IStateTweenable>()) tween->TweenByState(state, isDefault);
}

void ArrowedBubbleHint::Show(engine::World& world, const engine::Template* prefab, engine::Node* root,
                             std::string text) {
    // A handle whose bubble was destroyed counts as empty, so the next hint takes a new bubble.
    // One that is still held stays under the root it was taken for, even when a later call passes
    // another root.
    if (!bubble_ && prefab && root) {
        if (ArrowedBubble* taken = ArrowedBubble::Take(world, *prefab, *root))
            bubble_ = engine::Handle<ArrowedBubble>(taken);
    }
    ArrowedBubble* bubble = bubble_.get();
    if (!bubble) return;
    bubble->SetText(std::move(text));
    bubble->Show();
}

void ArrowedBubbleHint::GiveBack() {
    if (ArrowedBubble* bubble = bubble_.get()) ArrowedBubble::GiveBack(*bubble);
    // Another user may take the same bubble from the pool, so the handle must not reach it any
    // more.
    bubble_ = {};
}

}  // namespace game
