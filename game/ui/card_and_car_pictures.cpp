/*
 * Turns a card type or a car type into the colours and sprites that the game's data tables hold
 * for it, and puts them on interface images. When a table, an entry or an image is absent the look
 * stays as it was, apart from a car image in mode None, which is set to no image. A view bound to
 * a car shows its type at once and later changes arrive through the listener, both by way of
 * SetCarType. DestroyListeners ends that link.
 */
#include "game/ui/card_and_car_pictures.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"

namespace game {

void BaseCardBorderBehaviour::Describe(engine::TypeBuilder<BaseCardBorderBehaviour>& type) {
    type.Name("BaseCardBorderBehaviour").Base<engine::Script>();
    type.Field("border", &BaseCardBorderBehaviour::border).Field("borderBack", &BaseCardBorderBehaviour::borderBack);
}

// The two colours go to the GradientMeshEffect on the border's node, not to the border image
// itself, so a border without that script is left alone. The back is tinted independently of
// whether the border could be painted.
void PaintRarityFrame(const RarityData& rarity, engine::ui::Image* border, engine::ui::Image* borderBack) {
    if (auto* gradient = border ? border->node().GetScript<GradientMeshEffect>() : nullptr) {
        gradient->SetTopColor(rarity.gradientColorTop);
        gradient->SetBottomColor(rarity.gradientColorBottom);
    }
    if (borderBack) borderBack->SetColor(rarity.backColor);
}

void BaseCardBorderBehaviour::SetBorderColor(CardType cardType) {
    if (cardType == CardType::None) return;
    const CardsData* cards = Data::Cards();
    const CardData* card = cards ? cards->GetCardData(cardType) : nullptr;
    // A card that isn't in the table, or has no rarity, keeps the colours painted for the card
    // before it.
    if (const RarityData* rarity = card ? card->Rarity() : nullptr)
        PaintRarityFrame(*rarity, border.get(), borderBack.get());
}

void BaseCardIconBehaviour::Describe(engine::TypeBuilder<BaseCardIconBehaviour>& type) {
    type.Name("BaseCardIconBehaviour").Base<engine::Script>();
    type.Field("icon", &BaseCardIconBehaviour::icon);
}

void BaseCardIconBehaviour::SetIcon(CardType cardType) {
    if (cardType == CardType::None) return;
    const CardsData* cards = Data::Cards();
    // The icon is read from the card's interface data, a separate lookup from the card data that
    // gives the border its rarity.
    const CardUiData* ui = cards ? cards->GetUiData(cardType) : nullptr;
    if (auto* picture = icon.get(); picture && ui) picture->SetSprite(ui->icon);
}

void Describe(engine::TypeBuilder<BaseCarIconBehaviour::Mode>& type) {
    using Mode = BaseCarIconBehaviour::Mode;
    type.Name("BaseCarIconBehaviour.Mode")
        .Value("None", Mode::None)
        .Value("Collection", Mode::Collection)
        .Value("Preview", Mode::Preview);
}

void BaseCarIconBehaviour::Describe(engine::TypeBuilder<BaseCarIconBehaviour>& type) {
    type.Name("BaseCarIconBehaviour").Base<engine::Script>();
    type.Field("image", &BaseCarIconBehaviour::image).Field("mode", &BaseCarIconBehaviour::mode);
}

void BaseCarIconBehaviour::SetCarImage(CarType carType) {
    engine::ui::Image* picture = image.get();
    if (!picture) return;
    const CarsData* cars = Data::Cars();
    const CarData* car = cars ? cars->GetCarData(carType) : nullptr;
    // With a known car, Collection shows Visual.icon and Preview shows Visual.previewImage; with
    // an unknown one both keep the earlier picture. None doesn't look at the car at all.
    switch (mode) {
        case Mode::Collection:
            if (car) picture->SetSprite(car->Visual.icon);
            break;
        case Mode::Preview:
            if (car) picture->SetSprite(car->Visual.previewImage);
            break;
        case Mode::None: picture->SetSprite(engine::kNoImage); break;
    }
}

void BaseCarIconBehaviour::SetNativeImageSize() {
    if (auto* picture = image.get()) picture->SetNativeSize();
}

void CarByCarTypeImageBehaviour::Describe(engine::TypeBuilder<CarByCarTypeImageBehaviour>& type) {
    // The image and mode fields are described by the base type, so just the added field is listed
    // here.
    type.Name("CarByCarTypeImageBehaviour").Base<BaseCarIconBehaviour>();
    type.Field("shouldResetToNativeSize", &CarByCarTypeImageBehaviour::shouldResetToNativeSize);
}

void CarByCarTypeImageBehaviour::SetCarType(CarType carType) {
    SetCarImage(carType);
    // The size is taken after the new sprite is set, since it follows the picture the image holds
    // at that moment.
    if (shouldResetToNativeSize) SetNativeImageSize();
}

void CarByCarTypeImageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // The cast is to a reference, so binding the view to an entity that isn't a CarEntity throws
    // std::bad_cast before anything is registered.
    auto& car = dynamic_cast<CarEntity&>(entity);
    car_ = engine::ecs::Ref<CarEntity>(car);
    car.AddCarCarTypeListener(engine::Handle<CarByCarTypeImageBehaviour>(this));
    // Shows the type the car already has, without waiting for the listener to be called.
    if (car.hasCarType()) SetCarType(car.carType().value);
}

void CarByCarTypeImageBehaviour::DestroyListeners() {
    // The reference is empty before binding and after an earlier call, so calling this again does
    // nothing.
    if (car_ && car_->hasCarCarTypeListener()) {
        car_->RemoveCarCarTypeListener(engine::Handle<CarByCarTypeImageBehaviour>(this));
    }
    car_.Reset();
}

}  // namespace game
