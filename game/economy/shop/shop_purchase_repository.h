#pragma once

#include <memory>
#include <string>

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
class Services;
class ShopEntity;

// Buys a store product for the shop entities that asked for it: it starts the store's purchase under the loading
// view, and when the store answers marks the requesters with the outcome and gives what was bought.
class ShopPurchaseRepository {
public:
    explicit ShopPurchaseRepository(Contexts& contexts);
    ~ShopPurchaseRepository();

    // What was bought is given through the services of the one who asked.
    void PurchaseProduct(const std::string& productId, Services& services);
    // The store's answer to a purchase; always taken, so that the store completes the transaction.
    bool StoreManager_PurchaseComplete(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& purchaseInfo);
    void CancellationEvents();

private:
    void MarkFailed(const std::string& productId);
    void FinishRequest();

    Contexts& contexts_;
    Services* services_ = nullptr;
    engine::ecs::Group<ShopEntity>& purchaseRequesters_;
    engine::Connection purchaseComplete_;
};

}  // namespace game
