#include "game/garage/popups/collection_popup_behaviours.h"

#include "engine/resources/script_types.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/model/car.h"
#include "game/model/ui.h"

namespace game {

void CarPopupInfoBehaviour::Describe(engine::TypeBuilder<CarPopupInfoBehaviour>& type) {
    type.Name("CarPopupInfoBehaviour").Base<BaseCarIconBehaviour>();
    type.Field("shouldResetIconToNativeSize", &CarPopupInfoBehaviour::shouldResetIconToNativeSize)
        .Field("carClassIcon", &CarPopupInfoBehaviour::carClassIcon)
        .Required()
        .Field("carNameText", &CarPopupInfoBehaviour::carNameText)
        .Required()
        .Field("carDescription", &CarPopupInfoBehaviour::carDescription)
        .Required();
}

void CarPopupInfoBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const auto* popup = dynamic_cast<UiEntity*>(&entity);
    const CarEntity* car = popup && popup->hasHandler() ? popup->handler().value.get() : nullptr;
    const CarsData* cars = Data::Cars();
    if (!car || !car->hasCarType() || !cars) return;
    const CarType carType = car->carType().value;
    const CarData* data = cars->GetCarData(carType);
    if (!data) return;
    SetCarImage(carType);
    if (shouldResetIconToNativeSize) SetNativeImageSize();
    if (const CarClassData* carClass = cars->GetCarClassData(data->classType)) carClassIcon->SetSprite(carClass->icon);
    carNameText->SetText(data->name);
    carDescription->SetText(data->description);
}

void RegisterCollectionPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<CarPopupInfoBehaviour>(types);
}

}  // namespace game
