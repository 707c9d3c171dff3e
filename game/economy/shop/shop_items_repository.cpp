/*
 * Loads the store's product data and keeps the price texts, next to the saved purchase flags. A
 * request runs from StartProductRequest, through WaitForStore if the store is not ready, to
 * DelayedFill; items then come by the store's signal or from FillFromStore, and both routes end in
 * ReceiveItem on the main thread. The shared state is productsCountToReceive_: empty before a fill
 * has begun, then the number of items still awaited, and zero when the last one is counted.
 * Callers wait in a list that is answered by success, timeout or a lack of connection.
 */
#include "game/economy/shop/shop_items_repository.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/utilities/scheduler_extension.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/subscription_data.h"
#include "game/data/shop/shop_data.h"
#include "game/data/shop/shop_product_ids.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using engine::ecs::Matcher;

namespace {

// The saved flag's key is the prefix and the product id joined, so reading, setting and deleting
// must all go through here to meet the same entry.
std::string PurchasedKey(std::string_view productId) {
    return std::string(ShopItemsRepository::PurchasedPrefix) + std::string(productId);
}

// A store that can tell what it sells: initialised, or already holding its items.
bool StoreIsReady(const iap::IStoreManager& store) { return store.isInitialized() || !store.storeItems().empty(); }

}  // namespace

ShopItemsRepository::ShopItemsRepository(Contexts& contexts, PrefsService& prefsService,
                                         InternetService& internetService)
    : prefsService_(prefsService),
      internetService_(internetService),
      shopEntitiesWithoutPrice_(
          contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::ProductId()}).NoneOf({ShopMatcher::PriceString()}))),
      subscriptionEntitiesWithoutPrice_(contexts.subscription->GetGroup(
          Matcher::AllOf({SubscriptionMatcher::ProductId()}).NoneOf({SubscriptionMatcher::PriceString()}))) {}

std::string ShopItemsRepository::IapPrefix() { return ShopProductIds::IapPrefix(); }

std::string ShopItemsRepository::GetProductId(std::string_view shopItemId) {
    return ShopProductIds::GetProductId(shopItemId);
}

std::string ShopItemsRepository::GetShopItemId(std::string_view productId) {
    return ShopProductIds::GetShopItemId(productId);
}

bool ShopItemsRepository::IsPurchased(std::string_view productId) const {
    return ReadSavedFlag(prefsService_, PurchasedKey(productId), false, "Shop");
}

void ShopItemsRepository::SetPurchased(std::string_view productId) {
    prefsService_.SetBool(PurchasedKey(productId), true);
}

void ShopItemsRepository::DeleteSavedPrefsPurchased(std::string_view productId) {
    prefsService_.DeleteKey(PurchasedKey(productId));
}

const std::set<std::string>& ShopItemsRepository::AllProductIds() { return ProductIds(); }

// The set is built at the first call and then kept, because ReceiveItem erases from it and a
// rebuild would bring the erased products back. A configuration that is null at that first call
// adds no ids.
std::set<std::string>& ShopItemsRepository::ProductIds() {
    if (!allProductIds_) {
        std::set<std::string> ids;
        if (const ShopData* shop = Data::ShopData()) {
            for (const auto* pack : shop->shopItems.CoinsData()) ids.insert(GetProductId(pack->shopItemId));
            for (const auto* pack : shop->shopItems.GemsData()) ids.insert(GetProductId(pack->shopItemId));
        }
        if (const OffersData* offers = Data::Offers()) {
            for (const auto& [type, offer] : offers->offers) ids.insert(GetProductId(offer.shopItemId));
        }
        if (const SubscriptionData* subscription = Data::Subscription()) {
            for (const std::string& id : subscription->shopItemIds) ids.insert(GetProductId(id));
        }
        allProductIds_ = std::move(ids);
    }
    return *allProductIds_;
}

// A known price wins over the set of ids, so a product that has been priced stays Available even
// if it is erased later. An erased product without a price becomes Invalid. The text in shopPrice
// is written only for Available.
ShopItemsRepository::ProductState ShopItemsRepository::TryGetProductPrice(const std::string& productId,
                                                                          std::string& shopPrice) {
    if (const auto price = shopPricesByProductId_.find(productId); price != shopPricesByProductId_.end()) {
        shopPrice = price->second;
        return ProductState::Available;
    }
    if (!AllProductIds().contains(productId)) return ProductState::Invalid;
    if (!productsCountToReceive_) StartProductRequest();
    return ProductState::Loading;
}

void ShopItemsRepository::RequestProducts(std::function<void(ShopItemsRequestStatus)> callback) {
    // Zero means that the items have all been counted, so the callback runs at once, inside this
    // call. An empty count does not compare equal to zero.
    if (productsCountToReceive_ == 0) {
        callback(ShopItemsRequestStatus::Success);
        return;
    }
    // One timer serves all waiting callers and is not restarted for a later one: with a first
    // caller at second 0 and another at second 15, both hear Timeout at second 20.
    if (!timeoutTask_) {
        timeoutTask_ = modules::general::Scheduler::Instance()->CallMethodWithDelay(
            this, modules::general::SchedulerAction(this, &ShopItemsRepository::Timeout), MaxTimeout, true);
    }
    // The callback is queued before the request starts, because without a connection
    // StartProductRequest answers the queue immediately.
    productsRequestCallbacks_.push_back(std::move(callback));
    if (!productsCountToReceive_) StartProductRequest();
}

void ShopItemsRepository::StartProductRequest() {
    // Any value in the count, zero included, means that a fill has already begun, so callers test
    // for an empty count first.
    if (productsCountToReceive_) {
        engine::log::Error("shop", "Can't run multiple product requests simultaneously.");
        return;
    }
    // Without a connection the request is not made, so a later one may try again.
    if (!internetService_.IsInternetAvailable()) {
        CallBack(ShopItemsRequestStatus::NoInternet);
        return;
    }
    const auto store = modules::general::Services::StoreManager();
    if (store && store->isInitialized()) {
        DelayedFill();
    } else {
        // WaitForStore is run by the scheduler until the store is ready; it then unschedules
        // itself.
        modules::general::Scheduler::Instance()->ScheduleMethod(
            this, modules::general::SchedulerAction(this, &ShopItemsRepository::WaitForStore));
    }
}

void ShopItemsRepository::WaitForStore() {
    const auto store = modules::general::Services::StoreManager();
    if (!store || !StoreIsReady(*store)) return;
    // Unscheduled before the fill, since another run would connect again and reset the count.
    modules::general::Scheduler::Instance()->UnscheduleMethod(
        this, modules::general::SchedulerAction(this, &ShopItemsRepository::WaitForStore));
    DelayedFill();
}

void ShopItemsRepository::DelayedFill() {
    const auto store = modules::general::Services::StoreManager();
    itemDataReceived_ = store->itemDataReceived().Connect(
        [this](const std::shared_ptr<iap::IStoreItem>& item) { StoreManager_ItemDataReceived(item); });
    // The count is fixed here and does not follow the set: with 12 ids of which 2 turn out not
    // actual, 12 items are still awaited while the set shrinks to 10.
    productsCountToReceive_ = static_cast<std::int32_t>(AllProductIds().size());
    // The store is given a moment to settle its products before they are read.
    modules::general::Scheduler::Instance()->CallMethodWithDelay(
        this, modules::general::SchedulerAction(this, &ShopItemsRepository::FillFromStore), 2.0f, false);
}

void ShopItemsRepository::FillFromStore() {
    const auto store = modules::general::Services::StoreManager();
    if (!store) return;
    // A copy is walked, because handling an item may erase its id from the live set.
    const std::set<std::string> ids = AllProductIds();
    for (const std::string& id : ids) {
        // An id for which the store gives no item is passed over and does not lower the count.
        if (auto item = store->GetStoreItem(id)) StoreManager_ItemDataReceived(item);
    }
}

void ShopItemsRepository::StoreManager_ItemDataReceived(const std::shared_ptr<iap::IStoreItem>& item) {
    // The store may report from its own thread; the catalogue is kept on the main thread only.
    modules::general::SchedulerAction action(std::function<void()>([this, item] { ReceiveItem(item); }));
    SchedulerExtension::CallMethodWithDelayLocked(*modules::general::Scheduler::Instance(), this, std::move(action),
                                                  0.0f, false);
}

void ShopItemsRepository::ReceiveItem(const std::shared_ptr<iap::IStoreItem>& item) {
    const std::string productId = item->productId();
    const bool actual = item->status() == iap::StoreItemStatus::Actual;
    if (actual) {
        // Lira prices are shown as the plain amount, the store's local text of them being unreliable.
        const std::string price = item->currencyCode() == "TRY" ? "TRY " + item->realPrice() : item->localizedPrice();
        // A later report replaces the stored text, but GivePrice reaches only entities that have
        // no price yet, so a text already shown stays as it is.
        shopPricesByProductId_[productId] = price;
        GivePrice(shopEntitiesWithoutPrice_, productId, price);
        GivePrice(subscriptionEntitiesWithoutPrice_, productId, price);
    } else {
        // A product that the store cannot sell now is not offered for the rest of the process.
        ProductIds().erase(productId);
    }
    // Prices are taken from every report, but only the one that brings the count from 1 to 0 goes
    // on to finish the request. Before a fill has begun there is no count to lower.
    if (!productsCountToReceive_ || --*productsCountToReceive_ != 0) return;

    // The timer is stopped before the callers are answered, so that it cannot report a timeout
    // after the success. It is already null if it has fired.
    if (timeoutTask_) {
        modules::general::Scheduler::Instance()->UnscheduleTask(timeoutTask_);
        timeoutTask_.reset();
    }
    itemDataReceived_.Disconnect();
    CallBack(ShopItemsRequestStatus::Success);

    const auto store = modules::general::Services::StoreManager();
    if (item->tierPrice() == 0 || !store || !store->IsStoreItemPurchased(item)) return;
    const std::int32_t count = IncrementSavedCount(prefsService_, NumIapsKey, "Shop");
    const float sum =
        ReadSavedFloat(prefsService_, SumIapsKey, 0, 0, std::numeric_limits<float>::max(), "Shop") + item->tierPrice();
    prefsService_.SetFloat(SumIapsKey, sum);
    if (const auto analytics = modules::general::Services::AnalyticsManager()) {
        analytics->SetUserProperty(AnalyticsService::TypesAmp(), std::string(NumIapsKey), std::to_string(count));
        analytics->SetUserProperty(AnalyticsService::TypesAmp(), std::string(SumIapsKey), std::to_string(sum));
    }
}

template <class Entity>
void ShopItemsRepository::GivePrice(engine::ecs::Group<Entity>& withoutPrice, const std::string& productId,
                                    const std::string& price) {
    // Adding a price text takes the entity out of this group, so the loop runs over a separate
    // list of references.
    std::vector<engine::ecs::Ref<Entity>> entities;
    for (const auto& entity : withoutPrice.GetEntities(entities)) {
        if (entity->productId().value == productId) entity->AddPriceString(price);
    }
}

// Only the waiting callers are given up here. The count and the signal connection stay, so late
// items still bring their prices and can complete the request. Dropping the task lets the next
// RequestProducts start a new timer.
void ShopItemsRepository::Timeout() {
    timeoutTask_.reset();
    CallBack(ShopItemsRequestStatus::Timeout);
}

void ShopItemsRepository::CallBack(ShopItemsRequestStatus status) {
    // The list is moved out first: a callback may call RequestProducts, which appends to the
    // member and would otherwise disturb this loop. It also means that each caller is answered
    // once. The clear is needed because a moved-from vector has no guaranteed content.
    auto callbacks = std::move(productsRequestCallbacks_);
    productsRequestCallbacks_.clear();
    for (const auto& callback : callbacks) callback(status);
}

}  // namespace game
