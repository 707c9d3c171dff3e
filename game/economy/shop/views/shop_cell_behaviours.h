#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/card.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/types/card_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Contexts;
class PrefsService;
class Services;
class ShopChestData;

// The look of a chest for sale: its name and picture, and the ribbon of the most popular one.
class ChestShopCellVisualBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IAnyRibbonListener,
                                           public IAnyShopItemDataListener {
public:
    static void Describe(engine::TypeBuilder<ChestShopCellVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyRibbon(ShopEntity& entity, BankCellRibbonType type) override;
    void OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) override;

    engine::Handle<engine::ui::Text> titleText;
    engine::Handle<engine::ui::Image> chestImage;
    engine::Handle<engine::Node> mostPopularRoot;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
};

// The price of a chest for sale in its currency, and its purchase: paid from the balance (the mini bank opens when
// it falls short), the chest opens at once on the rewards screen.
class ChestShopCellBuyBehaviour final : public engine::Script, public IEventListener, public IAnyShopItemDataListener {
public:
    static constexpr const char* Placement = "shop_chest";

    static void Describe(engine::TypeBuilder<ChestShopCellBuyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) override;
    void BuyChest();

    engine::Handle<engine::ui::Text> priceText;
    engine::Handle<engine::ui::Image> currencyImage;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
    const ShopChestData* chest_ = nullptr;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// Puts the picture of what a cell offers into the cell: the view of the card or car that is given the cell as its
// shop-card handler.
template <class Offered, class OfferedListener>
class ShopCellPictureBehaviour : public engine::Script, public IEventListener, public OfferedListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopCardHandler(Offered& entity, engine::ecs::Ref<ShopEntity> handler) override;

    engine::Handle<engine::ui::RectTransform> root;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<Offered> holder_;
};

extern template class ShopCellPictureBehaviour<CardEntity, ICardAnyShopCardHandlerListener>;
extern template class ShopCellPictureBehaviour<ShellEntity, IShellAnyShopCardHandlerListener>;

// The picture of the card a cell offers.
class ShopAbilityCardBehaviour final : public ShopCellPictureBehaviour<CardEntity, ICardAnyShopCardHandlerListener> {
public:
    static void Describe(engine::TypeBuilder<ShopAbilityCardBehaviour>& type);
};

// The picture of the car a cell offers.
class ShopShellCardBehaviour final : public ShopCellPictureBehaviour<ShellEntity, IShellAnyShopCardHandlerListener> {
public:
    static void Describe(engine::TypeBuilder<ShopShellCardBehaviour>& type);
};

// The card back of a mystery car in the shop: while the car is kept hidden its cell shows the back of its rarity,
// with the rarity's shine winking over it.
class ShellShirtBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public IShirtListener,
                                  public IShirtRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellShirtBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnShirt(ShellEntity& entity) override;
    void OnShirtRemoved(ShellEntity& entity) override;

    engine::Handle<engine::ui::Image> shirt;

private:
    void DestroyShine();

    engine::ecs::Ref<ShellEntity> shell_;
    engine::Handle<engine::Node> shellVfx_;
};

// How many copies of its card an offer holds.
class ShopAbilityCardQuantityBehaviour final : public engine::Script,
                                               public IEventListener,
                                               public IShopCardDataListener {
public:
    static void Describe(engine::TypeBuilder<ShopAbilityCardQuantityBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnShopCardData(ShopEntity& cell, std::shared_ptr<SavedShopCard> data) override;

    engine::Handle<engine::ui::Text> quantity;

private:
    engine::ecs::Ref<ShopEntity> cell_;
};

// What the card and car offers share: the price in the offer's currency, or a bought mark once bought.
class ShopOfferPriceBehaviour : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShopOfferPriceBehaviour>& type);

    void DestroyListeners() override;

    std::vector<engine::Handle<engine::ui::Text>> prices;
    engine::Handle<engine::Node> gemsRoot;
    engine::Handle<engine::Node> coinsRoot;
    engine::Handle<engine::Node> boughtRoot;

protected:
    void Bind(engine::ecs::Entity& entity, const ViewServices& game);
    void ShowPrice(CurrencyType currency, std::int64_t price, bool bought);
    // Takes the price from the balance and answers true; when it falls short the mini bank opens for the rest.
    bool Pay(CurrencyType currency, std::int64_t price, CurrencySpendActivityType activity, std::string itemId,
             const char* placement);

    engine::ecs::Ref<ShopEntity> cell_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// A card offer for gems or coins: bought, its copies go to the player through the rewards screen, the offer is
// marked bought, and every card of that kind that the shop shows takes the new count.
class ShopAbilityCardBuyButtonBehaviour final : public ShopOfferPriceBehaviour, public IShopCardDataListener {
public:
    static constexpr const char* Placement = "shop_cards";

    static void Describe(engine::TypeBuilder<ShopAbilityCardBuyButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnShopCardData(ShopEntity& cell, std::shared_ptr<SavedShopCard> data) override;
    void BuyCardsWithGems() { Buy(CurrencyType::Gem); }
    void BuyCardsWithCoins() { Buy(CurrencyType::Coin); }
    void ApplyReward(const SavedShopCard& offer);

private:
    void Buy(CurrencyType currency);
};

// A car offer for gems or coins: bought, the car goes to the player through the rewards screen; a mystery car's place
// offers a new mystery car at once.
class ShopAbilityCarBuyButtonBehaviour final : public ShopOfferPriceBehaviour, public IShopCarDataListener {
public:
    static constexpr const char* Placement = "shop_car";

    static void Describe(engine::TypeBuilder<ShopAbilityCarBuyButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnShopCarData(ShopEntity& cell, std::shared_ptr<SavedShopCar> data) override;
    void BuyCardsWithGems() { Buy(CurrencyType::Gem); }
    void BuyCardsWithCoins() { Buy(CurrencyType::Coin); }
    void ApplyReward(const SavedShopCar& offer);

private:
    void Buy(CurrencyType currency);
};

// Every card of that kind that a shop cell shows takes the player's level and copies of it now.
void RefreshShopCardsOfType(CardContext& cards, PrefsService& prefs, CardType type);

}  // namespace game
