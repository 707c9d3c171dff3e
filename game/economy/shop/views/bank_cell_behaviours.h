#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/shop.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class InternetService;
class SoundService;
class UiEntity;
class VibrationService;

// The row of a mini bank's packs: each bank cell made for this popup goes into the row as it comes, side by side in
// the order they were made. Cells of the shop screen or of another mini bank stay where they are.
class BankPopupCellsBehaviour : public engine::Script, public IEventListener, public IAnyBankCellListener {
public:
    static void Describe(engine::TypeBuilder<BankPopupCellsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyBankCell(ShopEntity& cell) override;

    engine::Handle<engine::ui::RectTransform> contentRoot;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::ListenerHolder<ShopEntity> bankCellListener_;
};

// The buy button of a pack sold for real money. A tap asks the store for the cell's product once the store's price
// is known; the button stays off until the store has answered, so a second tap buys nothing more. A cell in a popup
// (the mini bank) closes its popup on the answer, bought or not.
class BuyButtonBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public IPurchaseTransactionStateListener {
public:
    static void Describe(engine::TypeBuilder<BuyButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void BuyButton_OnClick();
    void OnPurchaseTransactionState(ShopEntity& cell,
                                    modules::general::abstraction::PurchaseTransactionState state) override;

    engine::Handle<engine::ui::Button> buyButton;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    InternetService* internet_ = nullptr;
};

// The store's price of a pack, with a spinner in its place until the store has told it.
class PriceLabelBehaviour final : public engine::Script, public IEventListener, public IShopPriceStringListener {
public:
    static void Describe(engine::TypeBuilder<PriceLabelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPriceString(ShopEntity& cell, std::string value) override;

    engine::Handle<engine::Node> loadingSpinnerRoot;
    engine::Handle<engine::ui::Text> priceText;

private:
    void Show(const std::string* price);

    engine::ecs::Ref<ShopEntity> cell_;
};

// A light buzz and the till's sound when the store reports a pack bought; a refusal is silent.
class CurrencyPurchaseResultBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IPurchaseTransactionStateListener {
public:
    static constexpr const char* BuySound = "ui_shop_button_buy";

    static void Describe(engine::TypeBuilder<CurrencyPurchaseResultBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPurchaseTransactionState(ShopEntity& cell,
                                    modules::general::abstraction::PurchaseTransactionState state) override;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    SoundService* sound_ = nullptr;
    VibrationService* vibration_ = nullptr;
};

// The look of a currency pack: its picture, currency, name and amount, and its ribbon when it has one.
class CurrencyShopCellVisualBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IAnyRibbonListener,
                                              public IAnyShopItemDataListener {
public:
    static void Describe(engine::TypeBuilder<CurrencyShopCellVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyRibbon(ShopEntity& entity, BankCellRibbonType type) override;
    void OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) override;

    engine::Handle<engine::Node> mostPopularRibbon;
    engine::Handle<engine::Node> bestValueRibbon;
    engine::Handle<engine::ui::Image> mainImage;
    engine::Handle<engine::ui::Image> currencyIcon;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> currencyAmountText;

private:
    void ShowRibbon(BankCellRibbonType type);

    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
};

}  // namespace game
