#include "game/race/views/car_effect_views.h"

#include "engine/render/sorting_group.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view.h"
#include "game/model/enumerations.h"
#include "game/types/car_vfx_type.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

using modules::general::obsolete::ObjectPoolHelper;

void CarIdleVfxBehaviour::VfxDef::Describe(engine::TypeBuilder<VfxDef>& type) {
    type.Name("CarIdleVfxBehaviour.VfxDef").Constructor<>().Field("type", &VfxDef::type).Field("root", &VfxDef::root);
}

void CarIdleVfxBehaviour::Describe(engine::TypeBuilder<CarIdleVfxBehaviour>& type) {
    type.Name("CarIdleVfxBehaviour").Base<engine::Script>();
    type.Field("vfxDefs", &CarIdleVfxBehaviour::vfxDefs);
}

void CarIdleVfxBehaviour::OnEnabled() {
    const auto& paths = AssetsPathVfx::Car();
    for (const VfxDef& def : vfxDefs) {
        const auto path = paths.find(def.type);
        const auto* prefab = path == paths.end()
                                 ? nullptr
                                 : engine::Resources::Current()->Load<engine::Template>("Prefabs/" + path->second);
        engine::Node* vfx = prefab ? ObjectPoolHelper::Clone(world(), *prefab, /*autocreatepool=*/true) : nullptr;
        if (!vfx) continue;
        vfx->SetParent(def.root.get(), /*worldPositionStays=*/false);
        vfx->SetLocalPosition({0, 0, 0});
        vfx->SetLocalRotation({1, 0, 0, 0});
        vfx->SetLocalScale({1, 1, 1});
        vfxs_.emplace_back(vfx);
    }
}

void CarIdleVfxBehaviour::OnDisabled() {
    for (const auto& vfx : vfxs_) {
        if (engine::Node* shown = vfx.get()) ObjectPoolHelper::ReturnToPool(*shown);
    }
    vfxs_.clear();
}

void CarSortingGroupBehaviour::Describe(engine::TypeBuilder<CarSortingGroupBehaviour>& type) {
    type.Name("CarSortingGroupBehaviour").Base<engine::Script>();
    type.Field("sortingGroup", &CarSortingGroupBehaviour::sortingGroup).Required();
}

void CarSortingGroupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->AddCarSortingOrderListener(engine::Handle<CarSortingGroupBehaviour>(this));
    // A car whose order was set before its view came draws at it at once.
    if (car->hasCarSortingOrder()) OnCarSortingOrder(*car, car->carSortingOrder().value);
}

void CarSortingGroupBehaviour::OnCarSortingOrder(CarEntity&, int value) {
    if (sortingGroup) sortingGroup->SetSortingOrder(value);
}

void CarTriggerProvider::Describe(engine::TypeBuilder<CarTriggerProvider>& type) {
    type.Name("CarTriggerProvider").Base<engine::Script>();
    type.Field("linkedObject", &CarTriggerProvider::linkedObject).Required();
}

CarEntity* CarTriggerProvider::Entity() const {
    const auto* view = linkedObject ? linkedObject->GetScript<EngineView>() : nullptr;
    return view ? dynamic_cast<CarEntity*>(view->linkedEntity()) : nullptr;
}

}  // namespace game
