#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"

namespace engine::ui {
class Image;
}

namespace game {

class RarityData;

// A frame in the colours of a rarity: the border's gradient from its top colour to its bottom one, and the back behind
// it in the rarity's own colour. Either image may be missing.
void PaintRarityFrame(const RarityData& rarity, engine::ui::Image* border, engine::ui::Image* borderBack);

// Paints a card's frame in the colours of its rarity: the border's gradient and the tint of the back behind it. The
// garage's card views build on it.
class BaseCardBorderBehaviour : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<BaseCardBorderBehaviour>& type);

    // No card leaves the frame as it is.
    void SetBorderColor(CardType cardType);

    // Carries the two-colour gradient that the rarity sets.
    engine::Handle<engine::ui::Image> border;
    engine::Handle<engine::ui::Image> borderBack;
};

// Shows a card's own icon. The garage's card views build on it.
class BaseCardIconBehaviour : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<BaseCardIconBehaviour>& type);

    // No card leaves the icon as it is.
    void SetIcon(CardType cardType);

    engine::Handle<engine::ui::Image> icon;
};

// Shows a car's picture: its small icon in collections, its large picture in previews.
class BaseCarIconBehaviour : public engine::Script {
public:
    enum class Mode { None = 0, Collection = 1, Preview = 2 };

    static void Describe(engine::TypeBuilder<BaseCarIconBehaviour>& type);

    void SetCarImage(CarType carType);
    // Sizes the image to its picture.
    void SetNativeImageSize();

    engine::Handle<engine::ui::Image> image;
    Mode mode = Mode::Collection;
};

void Describe(engine::TypeBuilder<BaseCarIconBehaviour::Mode>& type);

// The picture of the car that the view is bound to, following its model when it changes.
class CarByCarTypeImageBehaviour final : public BaseCarIconBehaviour,
                                         public IEventListener,
                                         public ICarCarTypeListener {
public:
    static void Describe(engine::TypeBuilder<CarByCarTypeImageBehaviour>& type);

    void SetCarType(CarType carType);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCarType(CarEntity& entity, CarType value) override { SetCarType(value); }

    bool shouldResetToNativeSize = false;

private:
    engine::ecs::Ref<CarEntity> car_;
};

}  // namespace game
