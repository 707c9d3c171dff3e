#pragma once

#include <cstdint>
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
class Text;
}  // namespace engine::ui

namespace game {

class Contexts;
class Services;
enum class CurrencyEarnActivityType : int;

// Gives what a free or video-paid shop cell holds: coins or gems to the balance, the free chest opened at once, or
// the card offer's copies through the rewards screen; and lets the cell's badge show again once it reopens.
class ShopAdsAndFreeItemsGetHelper {
public:
    ShopAdsAndFreeItemsGetHelper(Contexts& contexts, Services& services) : contexts_(contexts), services_(services) {}

    // A cell of another kind is an invalid operation.
    void Get(ShopEntity& cell, CurrencyEarnActivityType earnActivityType);

private:
    Contexts& contexts_;
    Services& services_;
};

// The get button of a free or video-paid cell. A tap checks the server time first (taps wait while it is checked),
// then the free chest is given at once and the others after a watched video. Taken, the cell closes for its cooling
// time, counted on the server's clock, and shows the time until it opens again.
class AdsAndFreeItemShopCellButtonBehaviour final : public engine::Script,
                                                    public IEventListener,
                                                    public IShopTimeRemainingListener,
                                                    public IShopTimeRemainingRemovedListener,
                                                    public IShopTimeValidationStatusListener,
                                                    public IShopTimeValidationRequestedRemovedListener,
                                                    public IShopAdsResultListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

    static void Describe(engine::TypeBuilder<AdsAndFreeItemShopCellButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void GetButton_OnClick();
    void OnTimeRemaining(ShopEntity& cell, float seconds) override;
    void OnTimeRemainingRemoved(ShopEntity& cell) override;
    void OnTimeValidationStatus(ShopEntity& cell, TimeValidationStatus status) override;
    void OnTimeValidationRequestedRemoved(ShopEntity& cell) override;
    void OnAdsResult(ShopEntity& cell, AdsResultComponent::Type result) override;

    engine::Handle<engine::Node> getButtonRoot;
    engine::Handle<engine::Node> timerRoot;
    engine::Handle<engine::ui::Button> getButton;
    engine::Handle<engine::ui::Text> remainingTimeText;

private:
    void UpdateButtons();
    void GiveReward(ShopEntity& cell);
    // Keeps when the item opens again, on the server's clock, and plans the shop's reminder for it.
    void SavePlayerPrefsOpenTime(ShopEntity& cell, float closing);
    void StopWaitingForServerTime();
    std::string GetAnalyticPlacementEventParameter() const;
    std::string GetAnalyticComplexParameter() const;

    engine::ecs::Ref<ShopEntity> cell_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    bool waitingForServerTime_ = false;
    std::int64_t saveServerTimestamp_ = 0;
    std::int64_t saveRealtimeSinceStartup_ = 0;
};

// The one free first take of the coins, gems and card cells: until taken, the cell's button gives its item without a
// video and without closing the cell.
class AdsItemGetForFreeButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<AdsItemGetForFreeButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void GetFreeButton_OnClick();
    // The key that remembers the first take of this cell's item; a cell of another kind is an invalid operation.
    static const char* GetPrefsKey(const ShopEntity& cell);

    engine::Handle<engine::Node> forAdsRoot;
    engine::Handle<engine::Node> getFreeRoot;
    engine::Handle<engine::ui::Button> getFreeButton;

private:
    void Show(bool taken);

    engine::ecs::Ref<ShopEntity> cell_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The look of the coins or gems given for a video: picture, currency, name and amount.
class CurrencyForAdsShopCellVisualBehaviour final : public engine::Script,
                                                    public IEventListener,
                                                    public IAnyShopItemDataListener {
public:
    static void Describe(engine::TypeBuilder<CurrencyForAdsShopCellVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) override;

    engine::Handle<engine::ui::Image> mainImage;
    engine::Handle<engine::ui::Image> currencyIcon;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> currencyAmountText;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
};

// The look of the free chest: its picture and name.
class ChestForAdsShopCellVisualBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IAnyShopItemDataListener {
public:
    static void Describe(engine::TypeBuilder<ChestForAdsShopCellVisualBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) override;

    engine::Handle<engine::ui::Image> mainImage;
    engine::Handle<engine::ui::Text> nameText;

private:
    engine::ecs::Ref<ShopEntity> cell_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
};

// The "new" mark of a free cell that is open to take.
class ItemForAdsNotificationBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IShopTimeRemainingListener,
                                              public IShopTimeRemainingRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ItemForAdsNotificationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ShopEntity& cell, float seconds) override;
    void OnTimeRemainingRemoved(ShopEntity& cell) override;

    engine::Handle<engine::Node> newAlert;

private:
    engine::ecs::Ref<ShopEntity> cell_;
};

}  // namespace game
