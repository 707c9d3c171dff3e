#pragma once

#include <string>

#include "engine/base/handle.h"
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
class Text;
}  // namespace engine::ui

namespace game {

class Contexts;
class Services;

// An offer that can be bought only once shows "Bought" in place of its price once the store reports it bought.
class OfferPurchaseOnceMessageBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public IPurchaseTransactionStateListener {
public:
    static void Describe(engine::TypeBuilder<OfferPurchaseOnceMessageBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPurchaseTransactionState(ShopEntity& cell,
                                    modules::general::abstraction::PurchaseTransactionState state) override;
    void CheckOfferPurchase(const std::string& offerId, const std::string& productId);

    engine::Handle<engine::ui::Button> buttonBuy;
    engine::Handle<engine::Node> priceRoot;
    engine::Handle<engine::Node> purchasedRoot;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    Services* services_ = nullptr;
};

// A timed offer whose countdown ends asks the server's clock whether its time is really up: then it leaves the
// shop. Without an answer the device's clock decides whether the countdown resumes or only the cell goes.
class OfferRemoveFromShopBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IShopTimeRemainingRemovedListener,
                                           public IShopTimeValidationStatusListener,
                                           public IShopTimeValidationRequestedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<OfferRemoveFromShopBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemainingRemoved(ShopEntity& cell) override;
    void OnTimeValidationStatus(ShopEntity& cell, TimeValidationStatus status) override;
    void OnTimeValidationRequestedRemoved(ShopEntity& cell) override;

private:
    void StopWaitingForServerTime();
    void Remove(ShopEntity& cell);

    engine::ecs::Ref<ShopEntity> cell_;
    Services* services_ = nullptr;
    bool waitingForServerTime_ = false;
};

// The badge of how much more an offer holds than the same money buys in packs ("x5").
class OfferStarterPackProfitBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<OfferStarterPackProfitBehaviour>& type);

    void OnCreated() override;

    engine::Handle<engine::ui::Text> profitText;
};

// The subscription cell of the offers tab: a tap opens the subscription offers; while a subscription runs the cell
// is locked under its cover.
class SubscriptionFullShowPopupBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IShopAnyUnavailableListener,
                                                 public IShopAnyUnavailableRemovedListener {
public:
    static constexpr const char* Placement = "bank";

    static void Describe(engine::TypeBuilder<SubscriptionFullShowPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUnavailable(ShopEntity& entity) override;
    void OnAnyUnavailableRemoved(ShopEntity& entity) override;
    void Button_OnClick();

    engine::Handle<engine::Node> blockRoot;
    engine::Handle<engine::ui::Button> button;

private:
    void ShowLocked(bool locked);

    engine::ecs::Ref<ShopEntity> cell_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

}  // namespace game
