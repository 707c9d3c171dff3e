#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/economy/shop/views/bank_cell_behaviours.h"
#include "game/model/shop.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class OffersService;

// The starter pack's cell opens its popup, which lists what the pack holds; inside the popup it opens nothing more.
class ShowStarterPackPopupBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShowStarterPackPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Button_OnClick();

private:
    engine::ecs::Ref<ShopEntity> shopEntity_;
    OffersService* offers_ = nullptr;
};

// Pulls the pack the starter-pack popup offers into the popup's content: a mini bank's row under its own name, whose
// template calls the root `starterPackContentRoot`.
class StarterPackContentBehaviour final : public BankPopupCellsBehaviour {
public:
    static void Describe(engine::TypeBuilder<StarterPackContentBehaviour>& type);
};

// The pack's old price, struck out beside the store's: three times the store's price rounded up, less a cent, written
// as the store writes its price. A price without digits shows none.
class StarterPackOldPriceBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IShopPriceStringListener {
public:
    static void Describe(engine::TypeBuilder<StarterPackOldPriceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPriceString(ShopEntity& shop, std::string text) override;

    engine::Handle<engine::Node> oldPriceRoot;
    engine::Handle<engine::ui::Text> oldPriceText;

private:
    engine::ecs::Ref<ShopEntity> shopEntity_;
};

// The old price for a store's price text, with its currency sign on the same side and spacing; none when the text
// holds no number that reads.
std::optional<std::string> StarterPackOldPrice(std::string_view price);

}  // namespace game
