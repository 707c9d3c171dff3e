/*
 * Fills in the parts of the collection's popups that depend on the item they were opened for. The
 * item is found through the popup entity's handler, either here or by PopupCardOf, and is read
 * once as the listeners are created. Nothing here subscribes to later changes, so a popup that
 * stays open keeps what it showed at first. The registration at the end makes both scripts known
 * to the type registry.
 */
#include "game/garage/popups/collection_popup_behaviours.h"

#include <optional>

#include "engine/resources/script_types.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/garage/popups/card_popup_behaviours.h"
#include "game/garage/views/collection_views.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/ui.h"

namespace game {

void CarPopupInfoBehaviour::Describe(engine::TypeBuilder<CarPopupInfoBehaviour>& type) {
    type.Name("CarPopupInfoBehaviour").Base<BaseCarIconBehaviour>();
    // The size flag is not marked Required and stays false when a template leaves it out; the
    // three handles after it are Required, and CreateListeners uses them without a check.
    type.Field("shouldResetIconToNativeSize", &CarPopupInfoBehaviour::shouldResetIconToNativeSize)
        .Field("carClassIcon", &CarPopupInfoBehaviour::carClassIcon)
        .Required()
        .Field("carNameText", &CarPopupInfoBehaviour::carNameText)
        .Required()
        .Field("carDescription", &CarPopupInfoBehaviour::carDescription)
        .Required();
}

// Nothing is written until the entity, its handler, the car's type and the car's data have all
// been found. A gap in that chain leaves the view as its template has it.
void CarPopupInfoBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const auto* popup = dynamic_cast<UiEntity*>(&entity);
    const CarEntity* car = popup && popup->hasHandler() ? popup->handler().value.get() : nullptr;
    const CarsData* cars = Data::Cars();
    if (!car || !car->hasCarType() || !cars) return;
    const CarType carType = car->carType().value;
    const CarData* data = cars->GetCarData(carType);
    if (!data) return;
    SetCarImage(carType);
    // Comes after the picture is set, since the native size is that of the picture shown.
    if (shouldResetIconToNativeSize) SetNativeImageSize();
    // A class without data costs only the emblem: the name and description below are still set.
    if (const CarClassData* carClass = cars->GetCarClassData(data->classType)) carClassIcon->SetSprite(carClass->icon);
    carNameText->SetText(data->name);
    carDescription->SetText(data->description);
}

namespace {

// The chapter that brings the popup's item while the item is still locked: a card not yet unlocked, a car not yet
// open to the shop and the chests.
std::optional<int> LockedItemChapter(engine::ecs::Entity& entity) {
    // A popup that names a card is settled in this branch and does not go on to the car. The level
    // serves as the chapter: a card not held, with level 4, gives 4, and the same card once held
    // gives nothing.
    if (const engine::ecs::Ref<CardEntity> card = PopupCardOf(entity)) {
        if (!card->isPlayerHas() && card->hasLevel()) return card->level().value;
        return std::nullopt;
    }
    const auto& popup = dynamic_cast<UiEntity&>(entity);
    const CarEntity* car = popup.hasHandler() ? popup.handler().value.get() : nullptr;
    if (car && !car->isActive() && car->hasLevel()) return car->level().value;
    return std::nullopt;
}

}  // namespace

void CollectionPopupUnlockChapterBehaviour::Describe(engine::TypeBuilder<CollectionPopupUnlockChapterBehaviour>& type) {
    type.Name("CollectionPopupUnlockChapterBehaviour").Base<engine::Script>();
    type.Field("ribbon", &CollectionPopupUnlockChapterBehaviour::ribbon)
        .Required()
        .Field("chapterLabel", &CollectionPopupUnlockChapterBehaviour::chapterLabel)
        .Required();
}

void CollectionPopupUnlockChapterBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const std::optional<int> chapter = LockedItemChapter(entity);
    // The ribbon is switched both ways, so one left on in the template is hidden for an open item.
    // The label is written only when there is a chapter to name.
    SetActive(ribbon, chapter.has_value());
    if (chapter) SetText(chapterLabel, UnlockChapterText(*chapter));
}

void RegisterCollectionPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<CarPopupInfoBehaviour>(types);
    engine::AddScriptType<CollectionPopupUnlockChapterBehaviour>(types);
}

}  // namespace game
