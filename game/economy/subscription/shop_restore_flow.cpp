/*
 * Runs a restore of the player's purchases as a list of steps, each of which reports success or
 * failure to the flow. The early steps check that the restore can go ahead, the store's step fills
 * the shared set restored_ with shop item ids, and the later ones read that set to give back
 * offers, record subscriptions, report to analytics and show the closing popup. The steps hold
 * references to the flow and its set, so their order matters and the flow must outlive them.
 * RestorePurchasesFromView wraps a run in the loading screen and turns an error into a popup.
 */
#include "game/economy/subscription/shop_restore_flow.h"

#include <memory>
#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/required_service.h"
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

using RestoreHandler = IComplexActionFlowHandler<ShopRestoreError>;
using TimeValidationShopRestoreFlowStep = TimeValidationStep<ShopRestoreError>;
using InternetCheckShopRestoreFlowStep = InternetCheckStep<ShopRestoreError>;
using IapLoadShopRestoreFlowStep = IapLoadStep<ShopRestoreError>;

// A step that does its work at once and succeeds; nothing to call off.
class ImmediateStep : public StepBase<ShopRestoreError> {
public:
    // The work is kept for Run and not done here. Steps that capture the restored set by reference
    // are built while it is still empty and see its contents when they run.
    ImmediateStep(RestoreHandler& handler, std::function<void()> work) : StepBase(handler), work_(std::move(work)) {}
    void Run() override {
        work_();
        // Reported last, so the flow hears of success after the work is complete.
        flowHandler_.Success();
    }
    void Cancel() override {}

private:
    std::function<void()> work_;
};

// Tells the analytics where the player asked for the restore.
class AnalyticsRestoreTryFlowStep final : public ImmediateStep {
public:
    // The placement is moved into the lambda, so the step owns its text. Without an analytics
    // service the step sends nothing and still succeeds.
    AnalyticsRestoreTryFlowStep(RestoreHandler& handler, AnalyticsService* analytics, std::string placement)
        : ImmediateStep(handler, [analytics, placement = std::move(placement)] {
              if (analytics) analytics->CreateFirebaseEvent("purchase_restore_try", {{"placement", placement}});
          }) {}
};

// The store's restore, which gathers the shop item ids of what it gave back.
class MainShopRestoreFlowStep final : public RestoreStepBase<ShopRestoreError> {
public:
    MainShopRestoreFlowStep(RestoreHandler& handler, InternetService& internet, std::set<std::string>& restored)
        : RestoreStepBase(handler), internet_(internet), restored_(restored) {}

    void Run() override {
        // Asked again although an earlier step checks it: the connection may drop while the
        // store's items load.
        if (!internet_.IsInternetAvailable()) {
            flowHandler_.Fail(ShopRestoreError::NoInternet);
            return;
        }
        // The callback holds this, so the step, and with it the flow, must live until the store
        // answers.
        StartRestore([this](const RestoredItems& items) {
            // No list at all is a store error. An empty list is a success that leaves the set
            // empty, which the closing popup words differently.
            if (!items) {
                flowHandler_.Fail(ShopRestoreError::StoreError);
                return;
            }
            // The store speaks in product ids and the set keeps shop item ids, so later steps
            // convert back with GetProductId. Being a set, it holds a product the store lists
            // twice once.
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
class OffersShopRestoreFlowStep final : public ImmediateStep {
public:
    OffersShopRestoreFlowStep(RestoreHandler& handler, const std::set<std::string>& restored, ShopContext& shop,
                              OffersService& offers, PrefsService& prefs, ShopItemsRepository& items)
        : ImmediateStep(handler, [&restored, &shop, &offers, &prefs, &items] {
              const OffersData* data = Data::Offers();
              // Without offers data there is nothing to match; the step still succeeds and the
              // flow goes on to the subscriptions.
              if (!data) return;
              for (const std::string& id : restored) {
                  const OfferInfo* offer = OffersDataExtension::TryGetOfferInfoByShopItemId(*data, id);
                  const std::string productId = ShopItemsRepository::GetProductId(id);
                  // The set also holds ids that are no offers, such as subscriptions, and those
                  // are passed over. The purchased mark, set below, keeps a second restore on this
                  // device from giving the same content again.
                  if (!offer || items.IsPurchased(productId)) continue;
                  if (offer->isRemoveOfferAfterPurchase) offers.RemoveOffer(offer->shopItemId);
                  items.SetPurchased(productId);
                  if (OffersDataExtension::TryGetOfferTypeByShopItemId(*data, id) == OfferType::StarterPack) {
                      prefs.SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
                      offers.GiveNonConsumableOfferContent(*offer);
                  }
                  // One new entity for each offer given back; its Restored state tells it from a
                  // fresh purchase.
                  ShopEntity& marker = shop.CreateEntity();
                  marker.AddOffer(id);
                  marker.AddProductId(productId);
                  marker.AddPurchaseTransactionState(iap::PurchaseTransactionState::Restored);
              }
          }) {}
};

// Records each restored subscription that the store says the player owns.
class SubscriptionsShopRestoreFlowStep final : public ImmediateStep {
public:
    SubscriptionsShopRestoreFlowStep(RestoreHandler& handler, const std::set<std::string>& restored,
                                     ISubscriptionInjectable& subscriptions)
        : ImmediateStep(handler, [&restored, &subscriptions] {
              for (const std::string& id : restored) {
                  // Yields no type for a product that is not a subscription, so offers in the set
                  // fall through here.
                  if (const auto type =
                          SubscriptionProductIds::TryGetTypeFromProductId(ShopItemsRepository::GetProductId(id))) {
                      subscriptions.TryInject(*type);
                  }
              }
          }) {}
};

// Reports each restored product.
class AnalyticsRestoreDoneFlowStep final : public ImmediateStep {
public:
    AnalyticsRestoreDoneFlowStep(RestoreHandler& handler, const std::set<std::string>& restored,
                                 AnalyticsRestoreDoneSender sender)
        : ImmediateStep(handler, [&restored, sender = std::move(sender)] {
              for (const std::string& id : restored) sender.Send(id);
          }) {}
};

// "Success!" in the message popup's looks. A restore that the store answered with nothing says so, under a heading of
// its own rather than a success, and rather than that purchases came back: a player who bought only gems and coins,
// or nothing, has none to restore.
class SuccessPopupShopRestoreFlowStep final : public ImmediateStep {
public:
    SuccessPopupShopRestoreFlowStep(RestoreHandler& handler, UiContext& ui, const std::set<std::string>& restored)
        : ImmediateStep(handler, [&ui, &restored] {
              UiEntity& popup = ui.CreateEntity();
              // The popup has a type of its own, RestorePurchase, but borrows the asset of the
              // Message popup.
              popup.AddPopup(PopupType::RestorePurchase);
              popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::Message).popup);
              // Read when the step runs, after the store's step has filled the set.
              const bool found = !restored.empty();
              popup.AddHeading(found ? ShopRestoreFlow::SuccessfullyRestoreTitle
                                     : ShopRestoreFlow::NothingToRestoreTitle);
              popup.AddText(found ? ShopRestoreFlow::SuccessfullyRestoreMessages
                                  : ShopRestoreFlow::NothingToRestoreMessages);
              popup.AddParent(GameUiRoots().uiRoot, false);
              popup.isBlur(true);
          }) {}
};

}  // namespace

ShopRestoreFlow::ShopRestoreFlow(Contexts& contexts, Services& services, std::string placement) {
    using Error = ShopRestoreError;
    // Analytics is the one service here that is passed on as a pointer, and the first step checks
    // it for null; the shop, internet, offers, preferences, time validation and subscription
    // services go through RequiredService.
    AnalyticsService* analytics = services.analyticsService();
    ShopService& shop = RequiredService(services.shopService(), "restores", "shop service");
    InternetService& internet = RequiredService(services.internetService(), "restores", "internet service");
    OffersService& offers = RequiredService(services.offersService(), "restores", "offers service");
    PrefsService& prefs = RequiredService(services.prefsService(), "restores", "preferences service");
    ISubscriptionInjectable& subscriptions =
        RequiredService(services.subscriptionService(), "restores", "subscription service");
    // Built before the first step is added, because that step moves the placement away.
    AnalyticsRestoreDoneSender sender(*contexts.stats, services.statsService(), shop, analytics, placement);

    // Comes first so that an attempt is counted even when a later check stops the restore.
    steps_.push_back(std::make_unique<AnalyticsRestoreTryFlowStep>(*this, analytics, std::move(placement)));
    steps_.push_back(std::make_unique<TimeValidationShopRestoreFlowStep>(
        *this, RequiredService(services.timeValidationService(), "restores", "time validation service"),
        Error::NoInternet));
    steps_.push_back(std::make_unique<InternetCheckShopRestoreFlowStep>(*this, internet, Error::NoInternet));
    // This step can end in two ways that the player sees differently, so it takes an error for a
    // missing connection and one for the store.
    steps_.push_back(std::make_unique<IapLoadShopRestoreFlowStep>(*this, shop.itemsRepository(), Error::NoInternet,
                                                                  Error::StoreError));
    // Must come before the steps below, which read the set it fills.
    steps_.push_back(std::make_unique<MainShopRestoreFlowStep>(*this, internet, restored_));
    steps_.push_back(std::make_unique<OffersShopRestoreFlowStep>(*this, restored_, *contexts.shop, offers, prefs,
                                                                 shop.itemsRepository()));
    steps_.push_back(std::make_unique<SubscriptionsShopRestoreFlowStep>(*this, restored_, subscriptions));
    steps_.push_back(std::make_unique<AnalyticsRestoreDoneFlowStep>(*this, restored_, std::move(sender)));
    // Comes last, so the player is told of success once the offers and subscriptions have been
    // handled.
    steps_.push_back(std::make_unique<SuccessPopupShopRestoreFlowStep>(*this, *contexts.ui, restored_));
}

// The caller owns the returned flow and must keep it while the restore runs, since the store may
// answer later. A step can also fail at once, so onFinished may be called before this function
// returns and the caller has the flow.
std::unique_ptr<ShopRestoreFlow> RestorePurchasesFromView(Contexts& contexts, Services& services, std::string placement,
                                                          std::function<void()> onFinished) {
    contexts.ui->isLoading(true);
    auto flow = std::make_unique<ShopRestoreFlow>(contexts, services, std::move(placement));
    // Shared by both outcomes, each callback holding its own copy. The contexts are held by
    // reference and must outlive the flow.
    const auto finish = [&contexts, onFinished] {
        // The loading entity may already be gone by the time the restore ends.
        if (UiEntity* loading = contexts.ui->loadingEntity()) loading->isDestroyed(true);
        if (onFinished) onFinished();
    };
    // Both callbacks are set before Run, which may reach an outcome before it returns.
    flow->SetSuccessCallback(finish);
    flow->SetErrorCallback([&contexts, &services, finish](ShopRestoreError error) {
        // Takes the loading screen down before either popup is put up.
        finish();
        // A missing connection gets the internet service's own popup; the remaining errors get the
        // general message.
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
