/*
 * Keeps the blurred elements of the interface and game contexts in one stack, of which only the
 * top is shown sharp. BlurSwitchSystem reacts to a change of blur: it numbers the new elements and
 * switches the camera's blur. PostEffectParentSystem reacts to a change of blur or order, or to a
 * destruction, and sets the parents of the living blurred elements anew. The two share no fields:
 * the order component on the entities carries the stack between them, so new elements need the
 * switch system to run first to be placed by their number.
 */
#include "game/core/blur/blur_systems.h"

#include <algorithm>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"

namespace game {
namespace {

// A blurred element of either context, seen through what the blur needs of it.
struct BlurrableEntity {
    int order;
    // Refers to the entity without owning it, so the list that Living builds is meant to be used
    // within one Execute and not kept.
    std::function<void(engine::Node*)> setParent;
};

template <class E>
BlurrableEntity Blurrable(E& entity) {
    // An element without an order counts as 0, level with the first one put on an empty stack.
    return {entity.hasBlurOrder() ? entity.blurOrder().value : 0,
            [&entity](engine::Node* parent) { entity.ReplaceParent(engine::Handle<engine::Node>(parent), false); }};
}

// Older blurred elements first; elements of one age keep the order they were found in.
struct BlurOrderComparer {
    bool operator()(const BlurrableEntity& a, const BlurrableEntity& b) const { return a.order < b.order; }
};

// The living entities of both contexts that match, interface first, by age.
std::vector<BlurrableEntity> Living(Contexts& contexts, const engine::ecs::Matcher& ui,
                                    const engine::ecs::Matcher& game) {
    std::vector<BlurrableEntity> found;
    contexts.ui->GetGroup(engine::ecs::Matcher::AllOf({ui}).NoneOf({UiMatcher::Destroyed()}))
        .ForEach([&](UiEntity& entity) { found.push_back(Blurrable(entity)); });
    contexts.game->GetGroup(engine::ecs::Matcher::AllOf({game}).NoneOf({GameMatcher::Destroyed()}))
        .ForEach([&](GameEntity& entity) { found.push_back(Blurrable(entity)); });
    // The sort has to be stable: if an interface and a game element both have order 1, the
    // interface one was found first and stays first, so the game one ends up last and counts as
    // the newest.
    std::stable_sort(found.begin(), found.end(), BlurOrderComparer{});
    return found;
}

std::vector<std::unique_ptr<engine::ecs::CollectorBase>> BlurCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    // Removal matters as much as addition: the camera's blur has to go off when the last element
    // stops blurring.
    collectors.push_back(contexts.ui->CreateCollector({UiMatcher::Blur().AddedOrRemoved()}));
    collectors.push_back(contexts.game->CreateCollector({GameMatcher::Blur().AddedOrRemoved()}));
    return collectors;
}

std::vector<std::unique_ptr<engine::ecs::CollectorBase>> ParentCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    // Destruction is watched as well, because Living leaves destroyed elements out: when the top
    // one goes, the one below it has to be moved to the late root.
    collectors.push_back(contexts.ui->CreateCollector(
        {UiMatcher::Blur().AddedOrRemoved(), UiMatcher::BlurOrder().AddedOrRemoved(), UiMatcher::Destroyed().Added()}));
    collectors.push_back(
        contexts.game->CreateCollector({GameMatcher::Blur().AddedOrRemoved(), GameMatcher::BlurOrder().AddedOrRemoved(),
                                        GameMatcher::Destroyed().Added()}));
    return collectors;
}

// A missing root comes out as a null node instead of being dereferenced.
engine::Node* NodeOf(engine::ui::RectTransform* transform) { return transform ? &transform->node() : nullptr; }

}  // namespace

BlurSwitchSystem::BlurSwitchSystem(Contexts& contexts)
    : MultiReactiveSystem(BlurCollectors(contexts)), contexts_(contexts) {}

// Elements that start to blur in one pass share one order: the stack is read once, before any of them joins it.
void BlurSwitchSystem::Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) {
    const auto ordered = Living(contexts_, UiMatcher::BlurOrder(), GameMatcher::BlurOrder());
    // The highest order plus one, not the number of elements: if orders 3 and 5 are left, the next
    // is 6, which is above both, while a count would give 2.
    const int next = ordered.empty() ? 0 : ordered.back().order + 1;
    for (const auto& entity : entities) {
        if (auto* ui = dynamic_cast<UiEntity*>(entity.get())) {
            // An order that is already held is kept, so an element reported again doesn't change
            // its place.
            if (ui->isBlur() && !ui->hasBlurOrder()) ui->AddBlurOrder(next);
        } else if (auto* game = dynamic_cast<GameEntity*>(entity.get())) {
            if (game->isBlur() && !game->hasBlurOrder()) game->AddBlurOrder(next);
        }
    }
    // The flag is worked out from all living blurred elements, since `entities` holds only those
    // that changed. Without a post-effect camera the orders are still given out.
    if (CameraEntity* camera = contexts_.camera->postEffectEntity()) {
        camera->isBlur(!Living(contexts_, UiMatcher::Blur(), GameMatcher::Blur()).empty());
    }
}

// GameController and its roots are asked for only when Execute runs, so they needn't exist when
// the system is built.
PostEffectParentSystem::PostEffectParentSystem(Contexts& contexts, Services&)
    : PostEffectParentSystem(
          contexts, [] { return NodeOf(GameController::Instance()->uiRoot()); },
          [] { return NodeOf(GameController::Instance()->lateUiRoot()); }) {}

PostEffectParentSystem::PostEffectParentSystem(Contexts& contexts, Root uiRoot, Root lateUiRoot)
    : MultiReactiveSystem(ParentCollectors(contexts)),
      contexts_(contexts),
      uiRoot_(std::move(uiRoot)),
      lateUiRoot_(std::move(lateUiRoot)) {}

// A destroyed element still counts while it keeps its blur, so that the next one can move up in the same frame.
bool PostEffectParentSystem::Filter(engine::ecs::Entity& entity) {
    if (auto* ui = dynamic_cast<UiEntity*>(&entity)) return !ui->isDestroyed() || (ui->isBlur() && ui->hasBlurOrder());
    if (auto* game = dynamic_cast<GameEntity*>(&entity)) {
        return !game->isDestroyed() || (game->isBlur() && game->hasBlurOrder());
    }
    return false;
}

void PostEffectParentSystem::Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>>) {
    // One change can also move the element below it, so the whole stack is placed again and the
    // changed entities themselves aren't looked at.
    const auto blurred = Living(contexts_, UiMatcher::Blur(), GameMatcher::Blur());
    // With orders 0, 1 and 2 the first two go under the interface root and the third under the
    // late root. A single element goes straight to the late root, and with none nothing is
    // touched.
    for (std::size_t i = 0; i < blurred.size(); ++i) {
        blurred[i].setParent(i + 1 < blurred.size() ? uiRoot_() : lateUiRoot_());
    }
}

}  // namespace game
