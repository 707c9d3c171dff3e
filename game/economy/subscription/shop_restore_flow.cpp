#include "game/economy/subscription/shop_restore_flow.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;
using store_flow::IapLoadStep;
using store_flow::InternetCheckStep;
using store_flow::RestoredItems;
using store_flow::RestoreStepBase;
using store_flow::StepBase;
using store_flow::TimeValidationStep;

namespace {

template <class Service>
Service& Required(Service* service, const char* what) {
    if (!service) throw std::logic_error(std::string("A restore needs the ") + what);
    return *service;
}

// A step that does its work at once and succeeds; nothing to call off.
class ImmediateStep : public StepBase<ShopRestoreError> {
public:
    ImmediateStep(IComplexActionFlowHandler<ShopRestoreError>& handler, std::function<void()> work)
        : StepBase(handler), work_(std::move(work)) {}
    void Run() override {
        work_();
        flowHandler_.Success();
    }
    void Cancel() override {}

private:
    std::function<void()> work_;
};

// The store's restore, which gathers the shop item ids of what it gave back.
class MainShopRestoreStep final : public RestoreStepBase<ShopRestoreError> {
public:
    MainShopRestoreStep(IComplexActionFlowHandler<ShopRestoreError>& handler, InternetService& internet,
                        std::set<std::string>& restored)
        : RestoreStepBase(handler), internet_(internet), restored_(restored) {}

    void Run() override {
        if (!internet_.IsInternetAvailable()) {
            flowHandler_.Fail(ShopRestoreError::NoInternet);
            return;
        }
        StartRestore([this](const RestoredItems& items) {
            if (!items) {
                flowHandler_.Fail(ShopRestoreError::StoreError);
                return;
            }
            for (const auto& item : *items) restored_.insert(ShopItemsRepository::GetShopItemId(item->productId()));
            flowHandler_.Success();
        });
    }

private:
    ShopRestoreError Failure() const override { return ShopRestoreError::StoreError; }

    InternetService& internet_;
    std::set<std::string>& restored_;
};

// Gives back each restored offer that this device has not marked bought: it leaves the shop when it is set to, a
// starter pack gives its cars and no longer opens by itself, and a marker entity tells the offer's views.
void GiveBackOffers(const std::set<std::string>& restored, ShopContext& shop, OffersService& offers,
                    PrefsService& prefs, ShopItemsRepository& items) {
    const OffersData* data = Data::Offers();
    if (!data) return;
    for (const std::string& id : restored) {
        const OfferInfo* offer = OffersDataExtension::TryGetOfferInfoByShopItemId(*data, id);
        const std::string productId = ShopItemsRepository::GetProductId(id);
        if (!offer || items.IsPurchased(productId)) continue;
        if (offer->isRemoveOfferAfterPurchase) offers.RemoveOffer(offer->shopItemId);
        items.SetPurchased(productId);
        if (OffersDataExtension::TryGetOfferTypeByShopItemId(*data, id) == OfferType::StarterPack) {
            prefs.SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
            offers.GiveNonConsumableOfferContent(*offer);
        }
        ShopEntity& marker = shop.CreateEntity();
        marker.AddOffer(id);
        marker.AddProductId(productId);
        marker.AddPurchaseTransactionState(iap::PurchaseTransactionState::Restored);
    }
}

}  // namespace

ShopRestoreFlow::ShopRestoreFlow(Contexts& contexts, Services& services, std::string placement) {
    using Error = ShopRestoreError;
    AnalyticsService* analytics = services.analyticsService();
    ShopService& shop = Required(services.shopService(), "shop service");
    InternetService& internet = Required(services.internetService(), "internet service");
    OffersService& offers = Required(services.offersService(), "offers service");
    PrefsService& prefs = Required(services.prefsService(), "preferences service");
    ISubscriptionInjectable& subscriptions = Required(services.subscriptionService(), "subscription service");
    const AnalyticsRestoreDoneSender sender(*contexts.stats, services.statsService(), shop, analytics, placement);

    steps_.push_back(std::make_unique<ImmediateStep>(*this, [analytics, placement] {
        if (analytics) analytics->CreateFirebaseEvent("purchase_restore_try", {{"placement", placement}});
    }));
    steps_.push_back(std::make_unique<TimeValidationStep<Error>>(
        *this, Required(services.timeValidationService(), "time validation service"), Error::NoInternet));
    steps_.push_back(std::make_unique<InternetCheckStep<Error>>(*this, internet, Error::NoInternet));
    steps_.push_back(
        std::make_unique<IapLoadStep<Error>>(*this, shop.itemsRepository(), Error::NoInternet, Error::StoreError));
    steps_.push_back(std::make_unique<MainShopRestoreStep>(*this, internet, restored_));
    steps_.push_back(std::make_unique<ImmediateStep>(*this, [this, &contexts, &offers, &prefs, &shop] {
        GiveBackOffers(restored_, *contexts.shop, offers, prefs, shop.itemsRepository());
    }));
    steps_.push_back(std::make_unique<ImmediateStep>(*this, [this, &subscriptions] {
        for (const std::string& id : restored_) {
            if (const auto type =
                    SubscriptionProductIds::TryGetTypeFromProductId(ShopItemsRepository::GetProductId(id))) {
                subscriptions.TryInject(*type);
            }
        }
    }));
    steps_.push_back(std::make_unique<ImmediateStep>(*this, [this, sender] {
        for (const std::string& id : restored_) sender.Send(id);
    }));
    steps_.push_back(std::make_unique<ImmediateStep>(*this, [&contexts] {
        UiEntity& popup = contexts.ui->CreateEntity();
        popup.AddPopup(PopupType::RestorePurchase);
        // The success is told in the message popup's looks.
        popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::Message).popup);
        popup.AddHeading(SuccessfullyRestoreTitle);
        popup.AddText(SuccessfullyRestoreMessages);
        popup.AddParent(GameUiRoots().uiRoot, false);
        popup.isBlur(true);
    }));
}

std::unique_ptr<ShopRestoreFlow> RestorePurchasesFromView(Contexts& contexts, Services& services, std::string placement,
                                                          std::function<void()> onFinished) {
    contexts.ui->isLoading(true);
    auto flow = std::make_unique<ShopRestoreFlow>(contexts, services, std::move(placement));
    const auto finish = [&contexts, onFinished] {
        if (UiEntity* loading = contexts.ui->loadingEntity()) loading->isDestroyed(true);
        if (onFinished) onFinished();
    };
    flow->SetSuccessCallback(finish);
    flow->SetErrorCallback([&contexts, &services, finish](ShopRestoreError error) {
        finish();
        if (error == ShopRestoreError::NoInternet) {
            if (InternetService* internet = services.internetService()) internet->ShowNoInternetPopup();
            return;
        }
        UiEntity& message = CreateMessagePopup(contexts, PopupType::Message, "Something went wrong");
        message.ReplaceParent(GameUiRoots().lateUiRoot, false);
    });
    flow->Run();
    return flow;
}

}  // namespace game
