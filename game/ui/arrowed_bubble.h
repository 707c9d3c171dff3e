#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/types/game_state.h"
#include "modules/framework/utilities/object_pool.h"

namespace engine {
class Node;
class Template;
class World;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace game {

// A small speech bubble that points at what it speaks of and tells a short hint for two seconds, shown again from the
// start by each call. It is pooled: a user takes one when it first has something to tell and gives it back when it
// goes. Its state tweens animate it in as the `Start` state and out as `None`.
class ArrowedBubble final : public engine::Script, public modules::general::obsolete::IPoolCallback {
public:
    static constexpr float ShownSeconds = 2;

    explicit ArrowedBubble(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ArrowedBubble>& type);

    // A bubble from the template's pool, placed at the root; none without a template.
    static ArrowedBubble* Take(engine::World& world, const engine::Template& prefab, engine::Node& root);
    // Hides the bubble and puts it back into its pool.
    static void GiveBack(ArrowedBubble& bubble);

    void SetText(std::string text);
    void Show();
    void Hide();
    void TweenBubbleByState(GameState state, bool isDefault);

    void OnCreateFromPool() override { TweenBubbleByState(GameState::None, true); }
    void OnReturnToPool() override {}
    void OnPop() override {}
    void OnPush() override {}

    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::Node> scaleRoot;

protected:
    void OnDisabled() override { showSequence_.Kill(); }

private:
    engine::TweenRunner& tweens_;
    engine::SequenceHandle showSequence_;
};

// Describes a hinting script's two bubble fields, both required: `bubbleRoot`, where the bubble's arrow points, and
// `bubblePrefab`, the bubble's template.
template <class HintingScript>
void DescribeHintBubble(engine::TypeBuilder<HintingScript>& type) {
    type.Field("bubbleRoot", &HintingScript::bubbleRoot)
        .Required()
        .Field("bubblePrefab", &HintingScript::bubblePrefab)
        .Required();
}

// The bubble that one script tells its hints in: taken from the template's pool at the first hint, kept for the next
// ones (each shows for two seconds more) and given back when the script lets it go.
class ArrowedBubbleHint {
public:
    // Nothing shows without a template or a root.
    void Show(engine::World& world, const engine::Template* prefab, engine::Node* root, std::string text);
    void GiveBack();

private:
    engine::Handle<ArrowedBubble> bubble_;
};

}  // namespace game
