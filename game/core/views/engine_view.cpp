/*
 * Ties a scene object to the entity it shows, and undoes the tie whichever side ends first.
 * InitializeView stores a clone of the entity wrapper as the link and lets the listeners register;
 * DestroyView ends the tie from the game's side, OnDestroyed from the scene's. Both go through
 * Unlink, and an empty link tells the later of the two that the work is done.
 */
#include "game/core/views/engine_view.h"

#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/event_listener.h"
#include "game/model/contexts.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

EngineView::EngineView() = default;
EngineView::~EngineView() = default;

void EngineView::Describe(engine::TypeBuilder<EngineView>& type) { type.Name("EngineView").Base<engine::Script>(); }

void EngineView::InitializeView(engine::ecs::ContextBase&, ViewEntity& entity) {
    entity.AddView(engine::Handle<IView>(this));
    entityLink_ = entity.Clone();
    // Stays true after unlinking, so OnDestroyed can tell an object that was released properly
    // from one that was never bound.
    everLinked_ = true;
    // Listeners register on the override entity when there is one, while the view and the link
    // stay with the entity passed in.
    engine::ecs::Entity* listenerEntity = entity.viewOverride();
    if (!listenerEntity) listenerEntity = &entity.entity();
    // The binding is the one door of view scripts to the game: each is handed the model and the services here.
    const ViewServices game{Contexts::sharedInstance(), Services::sharedInstance()};
    for (auto* listener : node().GetScripts<IEventListener>()) listener->CreateListeners(*listenerEntity, game);
}

void EngineView::SetActive(bool isActive) { node().SetActive(isActive); }

void EngineView::SetParent(engine::Node* parent, bool worldPositionStays) {
    node().SetParent(parent, worldPositionStays);
}

engine::Vec3 EngineView::GetPosition() const { return node().position(); }
void EngineView::SetPosition(engine::Vec3 position) { node().SetPosition(position); }
void EngineView::SetRotation(engine::Quat rotation) { node().SetRotation(rotation); }
void EngineView::SetAsLastSibling() { node().SetAsLastSibling(); }
void EngineView::SetSiblingIndex(int idx) { node().SetSiblingIndex(idx); }
engine::Node& EngineView::transform() const { return node(); }
engine::Node& EngineView::gameObject() const { return node(); }

engine::ecs::Entity* EngineView::linkedEntity() const { return entityLink_ ? &entityLink_->entity() : nullptr; }

// Listeners are taken down before the link is dropped, so the entity is still held while they let
// go of it.
void EngineView::Unlink() {
    // Every listener of the root, those going with the object too: their holder entities must go now.
    for (std::size_t i = 0; i < node().scriptCount(); ++i) {
        if (auto* listener = dynamic_cast<IEventListener*>(&node().script(i))) listener->DestroyListeners();
    }
    entityLink_.reset();
}

void EngineView::DestroyView() {
    if (!entityLink_) return;
    // Kept while unlinking: the link is what keeps the entity counted.
    std::unique_ptr<ViewEntity> entity = entityLink_->Clone();
    if (entity->hasParent()) entity->RemoveParent();
    if (entity->hasSiblingIndex()) entity->RemoveSiblingIndex();
    // Read before the branch because the pooled path clears the flag. The entity's View component
    // is left in place here; the caller removes it or destroys the entity.
    const bool pooled = entity->isPoolView();
    // Unlinking comes before the object is pooled or destroyed: a pooled object can then be bound
    // afresh, and a destroyed one finds no link in OnDestroyed and leaves the entity alone.
    Unlink();
    if (pooled) {
        entity->isPoolView(false);
        modules::general::obsolete::ObjectPoolHelper::ReturnToPool(node());
    } else {
        node().Destroy();
    }
    entity->isAssetLoaded(false);
}

void EngineView::OnDestroyed() {
    if (!everLinked_) {
        modules::general::CustomDebug::LogError("[EngineView] No entity link at " + node().name());
        return;
    }
    // DestroyView has already done the cleanup. Past this point the object went by itself, so its
    // entity must lose the view here.
    if (!entityLink_) return;
    std::unique_ptr<ViewEntity> entity = entityLink_->Clone();
    if (entity->hasView()) entity->RemoveView();
    entity->isAssetLoaded(false);
    Unlink();
}

}  // namespace game
