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
class Services;
class ShopItemsRepository;
class ShopEntity;

// What a bought product gives, run for the shop entity that asked for it.
class IPurchaseAction {
public:
    virtual ~IPurchaseAction() = default;
    virtual void RunIfNeeded(
        ShopEntity& purchasedEntity,
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) = 0;
};

// Gives a bought currency pack: its amount goes onto the balance as an in-app earning, and the balance is saved at
// the end of the frame that stores it. A purchase made now and one that the store delivers again at start-up both
// give their pack through here.
void GiveCurrencyPack(MetaContext& metaContext, CurrencyService& currencyService, CurrencyType currency,
                      std::int64_t amount);

// A currency pack: the cell's amount of its currency.
class CurrencyPurchaseAction final : public IPurchaseAction {
public:
    CurrencyPurchaseAction(MetaContext& metaContext, CurrencyService& currencyService);

    void RunIfNeeded(
        ShopEntity& purchasedEntity,
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    MetaContext& metaContext_;
    CurrencyService& currencyService_;
};

// An offer: it leaves the shop when it is set to and is marked bought; a restored starter pack gives its cars again.
class OfferPurchaseAction final : public IPurchaseAction {
public:
    OfferPurchaseAction(OffersService& offersService, ShopItemsRepository& itemsRepository);

    void RunIfNeeded(
        ShopEntity& purchasedEntity,
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    OffersService& offersService_;
    ShopItemsRepository& itemsRepository_;
};

// Every action that a purchase may call for, run in order.
class PurchaseActions final : public IPurchaseAction {
public:
    PurchaseActions(Contexts& contexts, Services& services);
    ~PurchaseActions() override;

    void RunIfNeeded(
        ShopEntity& purchasedEntity,
        const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) override;

private:
    std::vector<std::unique_ptr<IPurchaseAction>> actions_;
};

}  // namespace game
