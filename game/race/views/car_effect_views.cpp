#include "game/race/views/car_effect_views.h"

#include "engine/render/sorting_group.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/views/engine_view.h"

namespace game {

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
