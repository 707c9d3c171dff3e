#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/signal.h"

namespace engine::ecs {
template <class E>
class Group;
}
namespace modules::general::abstraction::in_app_purchase {
class IPurchaseItemResult;
}

namespace game {

class Contexts;
class PrefsService;
class PurchaseActions;
class Services;
class ShopEntity;

// Buys a store product for the shop entities that asked for it: it starts the store's purchase under the loading
// view, and when the store answers gives what was bought and marks the requesters with the outcome.
//
// A delivery is given exactly once, by the product the store delivered, whether its cell is still there or not: what
// it gives and the record of its transaction reach the disk together before the store hears that it was taken, so a
// kill before that point delivers it again at the next start, and a delivery already recorded gives nothing more.
// The store's answers reach the entities and the save on the main thread only; one still on its way when the repository
// goes is dropped, and stays open at the store.
class ShopPurchaseRepository : public engine::Trackable {
public:
    ShopPurchaseRepository(Contexts& contexts, PrefsService& prefsService);
    ~ShopPurchaseRepository();

    // What was bought is given through the services of the one who asked.
    void PurchaseProduct(const std::string& productId, Services& services);
    // The store's answer to a purchase, on whatever thread the store gives it: handed to the main thread, and left
    // open at the store (false) until what it gives is on the disk, when the store is told to complete it.
    bool StoreManager_PurchaseComplete(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& purchaseInfo);
    void CancellationEvents();

    // Gives a successful delivery unless its transaction was given before, and writes both to the disk at once;
    // whether they are there.
    bool Deliver(const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& purchase,
                 PurchaseActions& actions);
    // The settings key that records a given transaction.
    static std::string DeliveredKey(const std::string& transactionId);

private:
    // Main thread: gives a success and marks the requesters with the outcome.
    void OnPurchaseAnswered(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& purchaseInfo);
    void MarkFailed(const std::string& productId);
    void FinishRequest();

    Contexts& contexts_;
    PrefsService& prefsService_;
    Services* services_ = nullptr;
    engine::ecs::Group<ShopEntity>& purchaseRequesters_;
    engine::Connection purchaseComplete_;
};

}  // namespace game
