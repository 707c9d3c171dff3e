#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"

namespace engine::ecs {
template <class E>
class Group;
}
namespace modules::general {
class SchedulerTask;
namespace abstraction::in_app_purchase {
class IStoreItem;
}
}  // namespace modules::general

namespace game {

class Contexts;
class InternetService;
class PrefsService;
class ShopEntity;
class SubscriptionEntity;

// The result of asking the store for the products' data.
enum class ShopItemsRequestStatus : int {
    Success = 0,
    NoInternet = 1,
    Timeout = 2,
};

// The shop's catalogue of store products: it turns the shop item ids of the configuration into store product ids
// and back, asks the store for the products' data once a process, keeps the price text of each product as the store
// gives it and hands the texts to every shop and subscription entity that shows a product, and keeps one purchased
// flag per product on this device. Its timers never call it once it is gone.
class ShopItemsRepository : public engine::Trackable {
public:
    static constexpr std::string_view PurchasedPrefix = "purchased_";
    static constexpr float MaxTimeout = 20.0f;
    static constexpr std::string_view NumIapsKey = "num_iaps";
    static constexpr std::string_view SumIapsKey = "sum_iaps";

    enum class ProductState : int {
        Available = 0,
        Loading = 1,
        Invalid = 2,
    };

    ShopItemsRepository(Contexts& contexts, PrefsService& prefsService, InternetService& internetService);

    // The application identifier followed by ".iap.", as the store builds its own product ids.
    static std::string IapPrefix();
    static std::string GetProductId(std::string_view shopItemId);
    // The product id without the prefix, wherever it occurs.
    static std::string GetShopItemId(std::string_view productId);

    bool IsPurchased(std::string_view productId) const;
    void SetPurchased(std::string_view productId);
    void DeleteSavedPrefsPurchased(std::string_view productId);

    // Every product the game sells: the coin and gem packs, the offers and the subscriptions. A product that the
    // store reports as not actual leaves the set.
    const std::set<std::string>& AllProductIds();
    // Available with the store's price text; Loading (the products are asked for) until it arrives; Invalid for a
    // product the game does not sell.
    ProductState TryGetProductPrice(const std::string& productId, std::string& shopPrice);
    // Asks the store for the products; the callback hears once how that went.
    void RequestProducts(std::function<void(ShopItemsRequestStatus)> callback);
    // The store's data of one product, as the store reports it, on the main thread.
    void StoreManager_ItemDataReceived(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem>& item);

private:
    std::set<std::string>& ProductIds();
    void StartProductRequest();
    void WaitForStore();
    void DelayedFill();
    void FillFromStore();
    void ReceiveItem(const std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem>& item);
    void Timeout();
    void CallBack(ShopItemsRequestStatus status);
    // Gives the price text to every entity of the group that shows the product and has no price yet.
    template <class Entity>
    static void GivePrice(engine::ecs::Group<Entity>& withoutPrice, const std::string& productId,
                          const std::string& price);

    PrefsService& prefsService_;
    InternetService& internetService_;
    // The shop and subscription entities that show a product and have no price text yet.
    engine::ecs::Group<ShopEntity>& shopEntitiesWithoutPrice_;
    engine::ecs::Group<SubscriptionEntity>& subscriptionEntitiesWithoutPrice_;
    std::map<std::string, std::string> shopPricesByProductId_;
    std::vector<std::function<void(ShopItemsRequestStatus)>> productsRequestCallbacks_;
    std::optional<std::set<std::string>> allProductIds_;
    std::optional<std::int32_t> productsCountToReceive_;
    std::shared_ptr<modules::general::SchedulerTask> timeoutTask_;
    engine::Connection itemDataReceived_;
};

}  // namespace game
