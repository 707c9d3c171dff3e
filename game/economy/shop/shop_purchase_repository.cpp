#include "game/economy/shop/shop_purchase_repository.h"

#include <stdexcept>
#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/core/utilities/scheduler_extension.h"
#include "game/economy/shop/purchase_actions.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using engine::ecs::Matcher;

ShopPurchaseRepository::ShopPurchaseRepository(Contexts& contexts, PrefsService& prefsService)
    : contexts_(contexts),
      prefsService_(prefsService),
      purchaseRequesters_(
          contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::ProductId(), ShopMatcher::PurchaseRequested()}))) {}

ShopPurchaseRepository::~ShopPurchaseRepository() = default;

void ShopPurchaseRepository::PurchaseProduct(const std::string& productId, Services& services) {
    services_ = &services;
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    contexts_.ui->isLoading(true);
    if (!store) {
        // Without a store there is nothing to wait for: the request fails as a refused purchase would.
        MarkFailed(productId);
        FinishRequest();
        return;
    }
    purchaseComplete_ =
        store->purchaseComplete().Connect([this](const std::shared_ptr<iap::IPurchaseItemResult>& result) {
            return StoreManager_PurchaseComplete(result);
        });
    // The store tells its purchase's end to every listener, but a purchase that it refuses to start (while it is busy
    // with another purchase or a restore) only to the one who asked: that refusal fails the request here.
    store->PurchaseItem(
        productId,
        [this](const std::shared_ptr<iap::IPurchaseItemResult>& result) {
            if (result->resultCode() != iap::PurchaseItemResultCode::InvalidState) return false;
            return StoreManager_PurchaseComplete(result);
        },
        "", nullptr);
}

bool ShopPurchaseRepository::StoreManager_PurchaseComplete(
    const std::shared_ptr<iap::IPurchaseItemResult>& purchaseInfo) {
    // The answer may come from the store's own thread: the main thread gives what was bought and marks the
    // requesters, and tells the store afterwards. Until then the delivery stays open at the store.
    modules::general::SchedulerAction action(
        std::function<void()>([this, purchaseInfo] { OnPurchaseAnswered(purchaseInfo); }));
    SchedulerExtension::CallMethodWithDelayLocked(*modules::general::Scheduler::Instance(), this, std::move(action),
                                                  0.0f, false);
    return false;
}

void ShopPurchaseRepository::OnPurchaseAnswered(const std::shared_ptr<iap::IPurchaseItemResult>& purchaseInfo) {
    const std::string productId = purchaseInfo->storeItem() ? purchaseInfo->storeItem()->productId() : std::string();
    if (!purchaseInfo->isSucceeded()) {
        MarkFailed(productId);
        FinishRequest();
        return;
    }
    if (!services_) throw std::logic_error("A purchase completed that the shop did not start");
    PurchaseActions actions(contexts_, *services_);
    const bool stored = Deliver(purchaseInfo, actions);
    std::vector<engine::ecs::Ref<ShopEntity>> requesters;
    for (const auto& entity : purchaseRequesters_.GetEntities(requesters)) {
        if (entity->productId().value != productId) continue;
        entity->isPurchaseRequested(false);
        entity->AddPurchaseTransactionState(purchaseInfo->transactionState());
        entity->AddPurchaseInfo(purchaseInfo);
        contexts_.stats->ReplaceMiniBank(MiniBankComponent::State::Done, productId);
    }
    FinishRequest();
    // A disk that refused leaves the delivery open at the store, which delivers it again at the next start.
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    if (stored && store) store->ConfirmPendingPurchase(purchaseInfo);
}

std::string ShopPurchaseRepository::DeliveredKey(const std::string& transactionId) {
    return "delivered_purchase_" + transactionId;
}

bool ShopPurchaseRepository::Deliver(const std::shared_ptr<iap::IPurchaseItemResult>& purchase,
                                     PurchaseActions& actions) {
    // A store that names no transaction cannot deliver one twice; there is nothing to record.
    const std::string transactionId = purchase->transactionId();
    const bool recorded = !transactionId.empty();
    if (recorded && prefsService_.HasKey(DeliveredKey(transactionId))) return true;
    actions.RunIfNeeded(purchase);
    if (recorded) prefsService_.SetBool(DeliveredKey(transactionId), true);
    return prefsService_.Commit();
}

void ShopPurchaseRepository::MarkFailed(const std::string& productId) {
    std::vector<engine::ecs::Ref<ShopEntity>> requesters;
    for (const auto& entity : purchaseRequesters_.GetEntities(requesters)) {
        if (entity->productId().value != productId) continue;
        entity->isPurchaseRequested(false);
        entity->AddPurchaseTransactionState(iap::PurchaseTransactionState::Failed);
    }
}

void ShopPurchaseRepository::CancellationEvents() { purchaseComplete_.Disconnect(); }

void ShopPurchaseRepository::FinishRequest() {
    CancellationEvents();
    if (UiEntity* loading = contexts_.ui->loadingEntity()) loading->isDestroyed(true);
}

}  // namespace game
