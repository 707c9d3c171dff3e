#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/ui/card_and_car_pictures.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The collection's car popup: the car's picture, its class's emblem, its name and what the designer says of it. The
// picture is the car's icon or its large preview, as the popup's template asks.
class CarPopupInfoBehaviour final : public BaseCarIconBehaviour, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarPopupInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    bool shouldResetIconToNativeSize = false;
    engine::Handle<engine::ui::Image> carClassIcon;
    engine::Handle<engine::ui::Text> carNameText;
    engine::Handle<engine::ui::Text> carDescription;
};

// A locked item's popup wears the ribbon of its cell: the chapter of the map that brings it. An item that is open, or
// that no chapter brings, shows none.
class CollectionPopupUnlockChapterBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CollectionPopupUnlockChapterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> ribbon;
    engine::Handle<engine::ui::Text> chapterLabel;
};

void RegisterCollectionPopupScripts(engine::TypeRegistry& types);

}  // namespace game
