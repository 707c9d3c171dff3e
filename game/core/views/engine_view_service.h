#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/handle.h"
#include "game/core/service.h"
#include "game/core/views/engine_view_prefab_loader.h"
#include "game/core/views/view_service.h"

namespace modules::general::obsolete {
class ObjectPool;
}

namespace game {

// The game's views: gives an entity that names a template its scene object (a pooled one for entities that ask for
// pooling), binds it, hangs it under its parent and puts it in place; and takes it away again. It is the first
// service made and lives for the whole run.
class EngineViewService final : public Service, public IViewService {
public:
    explicit EngineViewService(Contexts& contexts);
    ~EngineViewService() override;

    IViewPreloader& viewPreloader() override { return prefabLoader_; }
    EngineViewPrefabLoader& prefabLoader() { return prefabLoader_; }

    using IViewService::CreateView;
    using IViewService::DestroyView;
    using IViewService::DestroyViewAndEntity;
    using IViewService::SetParent;
    using IViewService::SetPosition;
    using IViewService::SetSiblingIndex;

    void CreateView(engine::ecs::ContextBase& context, ViewEntity& entity) override;
    void SetParent(ViewEntity& entity) override;
    void SetPosition(ViewEntity& entity) override;
    void SetSiblingIndex(ViewEntity& entity) override;
    void DestroyViewAndEntity(ViewEntity& entity) override;
    void DestroyView(ViewEntity& entity) override;

private:
    modules::general::obsolete::ObjectPool* PoolFor(const std::string& assetPath);

    std::unordered_map<std::string, engine::Handle<modules::general::obsolete::ObjectPool>> poolsCache_;
    EngineViewPrefabLoader prefabLoader_;
};

}  // namespace game
