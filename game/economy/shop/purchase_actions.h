#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace modules::general::abstraction::in_app_purchase {
class IPurchaseItemResult;
}

namespace game {

class Contexts;
class CurrencyService;
enum class CurrencyType : int;
class MetaContext;
class OffersService;
class RewardGiver;
class Services;
class ShopItemsRepository;

// What a bought product gives, found by the product the store delivered, whichever cell asked for it (or none, for a
// delivery of an earlier run).
class IPurchaseAction {
public:
    virtual ~IPurchaseAction() = default;
    virtual void RunIfNeeded(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) = 0;
};

// Gives a bought currency pack: its amount goes onto the balance as an in-app earning, and the balance is stored in
// the settings at once, so that the caller's save keeps it with the record of the purchase.
void GiveCurrencyPack(MetaContext& metaContext, CurrencyService& currencyService, CurrencyType currency,
                      std::int64_t amount);

// A coin or gem pack of the shop's content.
class CurrencyPurchaseAction final : public IPurchaseAction {
public:
    CurrencyPurchaseAction(MetaContext& metaContext, CurrencyService& currencyService);

    void RunIfNeeded(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    MetaContext& metaContext_;
    CurrencyService& currencyService_;
};

// An offer: it leaves the shop when it is set to and is marked bought; bought now, or paid in a run that ended
// before it was given, it opens its chests.
class OfferPurchaseAction final : public IPurchaseAction {
public:
    // Without a reward service an offer's chests are not opened.
    OfferPurchaseAction(OffersService& offersService, RewardGiver* rewards, ShopItemsRepository& itemsRepository);

    void RunIfNeeded(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    OffersService& offersService_;
    RewardGiver* rewards_;
    ShopItemsRepository& itemsRepository_;
};

// Every action that a purchase may call for, run in order; then the balances they raised are stored in the
// settings, so that the caller's save keeps them with the record of the purchase.
class PurchaseActions final : public IPurchaseAction {
public:
    PurchaseActions(Contexts& contexts, Services& services);
    ~PurchaseActions() override;

    void RunIfNeeded(
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    MetaContext& metaContext_;
    CurrencyService* currencyService_;
    std::vector<std::unique_ptr<IPurchaseAction>> actions_;
};

}  // namespace game
