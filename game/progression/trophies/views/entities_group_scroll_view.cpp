/*
 * Passes a cell's bind and unbind calls on to the sibling listener scripts gathered when the cell
 * is created.
 */
#include "game/progression/trophies/views/entities_group_scroll_view.h"

namespace game {

void EntitiesGroupRecyclingScrollViewCell::Describe(engine::TypeBuilder<EntitiesGroupRecyclingScrollViewCell>& type) {
    type.Name("EntitiesGroupRecyclingScrollViewCell").Base<engine::Script>();
}

void EntitiesGroupRecyclingScrollViewCell::OnCreated() {
    allEventListenersExceptSelf_.clear();
    for (IEventListener* listener : node().GetScripts<IEventListener>()) {
        // Skipping itself matters: CreateListeners would otherwise call itself without end.
        if (listener != this) allEventListenersExceptSelf_.push_back(listener);
    }
}

void EntitiesGroupRecyclingScrollViewCell::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    for (IEventListener* listener : allEventListenersExceptSelf_) listener->CreateListeners(entity, game);
    isInitialized_ = true;
}

void EntitiesGroupRecyclingScrollViewCell::DestroyListeners() {
    // Recycling and OnDestroyed both end here, so an unbind with nothing bound must do nothing.
    if (!isInitialized_) return;
    for (IEventListener* listener : allEventListenersExceptSelf_) listener->DestroyListeners();
    isInitialized_ = false;
}

}  // namespace game
