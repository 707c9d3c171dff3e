/*
 * Makes, places and removes the scene objects that show entities. CreateView gets an object from a
 * pool or straight from a template, has its IView script bind it to the entity, then applies the
 * parent, sibling place and position the entity holds. The setters can also be called later to
 * push a changed value to an existing view. Pools are remembered by asset path, and templates come
 * from the prefab loader.
 */
#include "game/core/views/engine_view_service.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/views/view.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {

using modules::general::SingletonWorld;
using modules::general::obsolete::ObjectPool;
using modules::general::obsolete::PoolManager;

namespace {

engine::World& ViewsWorld() {
    engine::World* world = SingletonWorld::Get();
    if (!world) throw std::logic_error("views are made before the game's world is set");
    return *world;
}
}  // namespace

EngineViewService::EngineViewService(Contexts& contexts) : Service(contexts) {
    constexpr std::size_t InitialCapacity = 50;
    poolsCache_.reserve(InitialCapacity);
}

EngineViewService::~EngineViewService() = default;

ObjectPool* EngineViewService::PoolFor(const std::string& assetPath) {
    // A remembered handle can be empty once its pool has gone; the lookup then falls through, and
    // the new pool overwrites the old entry.
    if (auto cached = poolsCache_.find(assetPath); cached != poolsCache_.end() && cached->second) {
        return cached->second.get();
    }
    const engine::Template* prefab = prefabLoader_.GetPrefab(assetPath);
    if (!prefab) return nullptr;
    ObjectPool& pool = PoolManager::Instance(ViewsWorld()).PoolForObject(*prefab);
    poolsCache_[assetPath] = engine::Handle<ObjectPool>(&pool);
    return &pool;
}

void EngineViewService::CreateView(engine::ecs::ContextBase& context, ViewEntity& entity) {
    const std::string path = entity.assetName();
    const bool pooled = entity.isPoolView();
    engine::Node* object = nullptr;
    if (pooled) {
        ObjectPool* pool = PoolFor(path);
        // A missing template has been logged by the loader, so the entity is just left without a
        // view and isAssetLoaded is not set.
        if (!pool) return;
        object = pool->Pop();
    } else {
        const engine::Template* prefab = prefabLoader_.GetPrefab(path);
        if (!prefab) return;
        object = prefab->Instantiate(ViewsWorld());
    }
    // Unlike a missing template, a template or pool that yields no object stops the call with an
    // exception carrying the asset path.
    if (!object) throw std::runtime_error(path);

    auto* view = object->GetScript<IView>();
    if (!view) {
        // Nothing would ever take such a view back from its entity: it would stay in the world for good.
        engine::log::Error("ViewService", "Prefabs/" + path + ": the template's root has no view script");
        object->Destroy();
        return;
    }
    view->InitializeView(context, entity);
    // A popped object may still carry the transform of its last use: one left at scale 2 would
    // show the next entity at double size. The reset has to precede the parent and position below,
    // or it would wipe out the entity's own values.
    if (pooled) {
        object->SetParent(nullptr, false);
        // An interface view's place is its rectangle's, which the layout keeps.
        if (!object->GetScript<engine::ui::RectTransform>()) object->SetLocalPosition({0, 0, 0});
        object->SetLocalScale({1, 1, 1});
        object->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    }
    // Set only after binding has succeeded; EngineView clears it again when the view goes.
    entity.isAssetLoaded(true);
    if (entity.hasParent()) {
        SetParent(entity);
        // Taking its parent put the object last among its siblings: a chest, whose place there the views keep, goes
        // back at once to the place its entity holds, before the chests around it move again and push it into
        // another's place.
        if (&context == contexts_.chest.get()) SetSiblingIndex(entity);
    }
    // Position is applied after the parent, so that taking the parent cannot shift an object
    // already placed.
    if (entity.hasPosition()) SetPosition(entity);
}

void EngineViewService::SetParent(ViewEntity& entity) {
    // Having the component is not enough: the handle inside it is tested too, because the object
    // behind it may be gone. The two setters below follow the same pattern.
    if (!entity.hasView() || !entity.hasParent()) return;
    if (auto view = entity.view()) view->SetParent(entity.parent(), entity.parentWorldPositionStays());
}

void EngineViewService::SetPosition(ViewEntity& entity) {
    if (!entity.hasView() || !entity.hasPosition()) return;
    if (auto view = entity.view()) view->SetPosition(entity.position());
}

void EngineViewService::SetSiblingIndex(ViewEntity& entity) {
    if (!entity.hasView() || !entity.hasSiblingIndex()) return;
    if (auto view = entity.view()) view->SetSiblingIndex(entity.siblingIndex());
}

// The view goes first because EngineView::DestroyView still writes to the entity, removing its
// parent and clearing its flags, which needs the entity alive.
void EngineViewService::DestroyViewAndEntity(ViewEntity& entity) {
    if (entity.hasView()) {
        if (auto view = entity.view()) view->DestroyView();
    }
    entity.Destroy();
}

void EngineViewService::DestroyView(ViewEntity& entity) {
    if (!entity.hasView()) return;
    if (auto view = entity.view()) view->DestroyView();
    // The entity lives on here, so the View component, which EngineView::DestroyView leaves
    // behind, is removed to let hasView tell the truth. When there is no view, nothing is touched.
    entity.RemoveView();
}

}  // namespace game
