/*
 * Runs the subscription offers: buying a product, wording its price by the purchase history,
 * choosing one product, and closing offers with their products. Systems pass work on through
 * entity flags: a purchase request starts the store call, its answer is left on the product, and a
 * popup marked destroyed sets off the clean-up and, from the opening offer, the launch of the
 * game. Store answers arrive through callbacks, perhaps frames later, so state such as the loading
 * view and the fetch flag spans that wait. The weekly offer shown at start has a feature of its
 * own, which waits for the store before it opens anything.
 */
#include "game/economy/subscription/subscription_systems.h"

#include <fmt/format.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/required_service.h"
#include "game/core/service_initialization.h"
#include "game/core/services.h"
#include "game/core/views/ui_systems.h"
#include "game/data/data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/economy/subscription/subscription_restore.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/subscription.h"
#include "game/model/subscription_context_extension.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

using engine::ecs::Ref;
using modules::general::abstraction::SubscriptionType;

namespace {

// Buys the product the player pressed buy on, under the loading view; a failure says why and leaves the offer open,
// a purchase the player called off leaves it open without a word, and a success closes every offer. The outcome stays
// on the product for the rest of the frame.
class SubscriptionPurchaseSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    SubscriptionPurchaseSystem(Contexts& contexts, ISubscriptionService& subscriptions, InternetService& internet,
                               AnalyticsService* analytics)
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::PurchaseRequested().Added()})),
          contexts_(contexts),
          subscriptions_(subscriptions),
          internet_(internet),
          analytics_(analytics),
          results_(contexts.subscription->GetGroup(SubscriptionMatcher::SubscriptionPurchaseResult())),
          requested_(contexts.subscription->GetGroup(SubscriptionMatcher::AllOf(
              {SubscriptionMatcher::SubscriptionType(), SubscriptionMatcher::PurchaseRequested()}))) {}

    // Takes the outcomes away after the frame's systems have had their chance to read them. The
    // entities are copied to the buffer first, since removing the component also takes each one
    // out of the group being walked.
    void Cleanup() override {
        for (const auto& product : results_.GetEntities(buffer_)) product->RemoveSubscriptionPurchaseResult();
        buffer_.clear();
    }

protected:
    bool Filter(SubscriptionEntity& entity) override {
        return entity.isPurchaseRequested() && entity.hasSubscriptionType();
    }
    void Execute(std::span<const Ref<SubscriptionEntity>> products) override {
        // The loading view goes up before the first request, because an answer given at once would
        // look for it in order to close it.
        contexts_.ui->isLoading(true);
        for (const auto& product : products) {
            const SubscriptionType type = product->subscriptionType().value;
            // The unlimited product is a single sale and no subscription to the store, so no
            // subscription try is reported for it.
            if (SubscriptionProductIds::IsSubscriptionTyped(type)) ReportTry(*product);
            // The callback holds its own reference to the product, as the span passed to this
            // method is gone by the time a later answer comes.
            subscriptions_.Purchase(
                type, [this, product](const SubscriptionPurchaseResult& result) { OnPurchased(*product, result); });
        }
    }

private:
    // Reports the try before the store is asked, so tries that fail or are called off are counted
    // too. Without analytics it does nothing.
    void ReportTry(SubscriptionEntity& product) {
        if (!analytics_) return;
        std::string price = "0";
        const auto store = modules::general::Services::StoreManager();
        const bool trial = store && store->IsSubscriptionTrialAvailable(product.productId().value);
        // The price stays "0" when a free trial is available or there is no internet; otherwise it
        // is the dollar price from the shop's tiers. A missing store counts as no trial.
        if (internet_.IsInternetAvailable() && !trial) {
            const ShopPriceTierData* tiers = Data::PriceTierData();
            price = fmt::format("{}", tiers ? tiers->GetUSDPriceByProductId(product.productId().value) : 0.0f);
        }
        analytics_->CreateFirebaseEvent(
            "subscription_try",
            {{"placement", product.hasPurchasePlacement() ? product.purchasePlacement().value : std::string()},
             {"price", price},
             {SubscriptionPopups::TypeParameter, std::string(SubscriptionTypeName(product.subscriptionType().value))},
             {SubscriptionPopups::ViewTypeParameter, SubscriptionEntityExtension::GetViewType(product)}});
    }

    // Ends one request. The outcome is stored before the request flag falls, so a system that
    // reacts to the flag already finds the result. An outcome still there from before is replaced.
    void OnPurchased(SubscriptionEntity& product, const SubscriptionPurchaseResult& result) {
        product.ReplaceSubscriptionPurchaseResult(std::make_shared<SubscriptionPurchaseResult>(result));
        product.isPurchaseRequested(false);
        if (result.isSuccess) {
            SubscriptionPopups::CloseAll(contexts_);
        } else if (result.errorType != SubscriptionPurchaseError::Canceled) {
            const PopupType type = result.errorType == SubscriptionPurchaseError::AlreadyHaveSubscription
                                       ? PopupType::AlreadyHaveSubscription
                                       : PopupType::Message;
            CreateMessagePopup(contexts_, type, result.errorMessage.value_or(""));
        }
        // The flag was cleared above, so the group now counts only the other requests. With two
        // products requested, the first answer leaves a count of 1 and the loading view stays; the
        // second brings it to 0 and the view closes.
        if (requested_.count() == 0) {
            if (UiEntity* loading = contexts_.ui->loadingEntity()) loading->isDestroyed(true);
        }
    }

    Contexts& contexts_;
    ISubscriptionService& subscriptions_;
    InternetService& internet_;
    AnalyticsService* analytics_;
    engine::ecs::Group<SubscriptionEntity>& results_;
    engine::ecs::Group<SubscriptionEntity>& requested_;
    std::vector<Ref<SubscriptionEntity>> buffer_;
};

// Reads the purchase history for the products shown, so that their prices can show, worded for a player who never
// subscribed; a failed read is tried again at the next scheduler pass while products are shown.
class SubscriptionHistoryFetchSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity>,
                                             public engine::Trackable {
public:
    SubscriptionHistoryFetchSystem(Contexts& contexts, ISubscriptionService& subscriptions)
        : ReactiveSystem(contexts.subscription->CreateCollector(
              {SubscriptionMatcher::AllOf({SubscriptionMatcher::SubscriptionType(), SubscriptionMatcher::ProductId()})
                   .Added()})),
          subscriptions_(subscriptions),
          products_(SubscriptionContextExtension::GetProductsGroup(*contexts.subscription)) {}

    // Products created before this system are not seen by its collector, so they are served here.
    void Initialize() override { Fetch(); }

protected:
    // Products already verified are left out, so their wording is not worked out twice.
    bool Filter(SubscriptionEntity& entity) override {
        return entity.hasSubscriptionType() && entity.hasProductId() && !entity.isHistoryVerified();
    }
    void Execute(std::span<const Ref<SubscriptionEntity>> products) override {
        // Products that arrive during a fetch need nothing here: its success verifies everything
        // in the group, including them.
        if (isFetching_) return;
        if (!subscriptions_.History().IsFetched()) {
            Fetch();
            return;
        }
        for (const auto& product : products) Verify(*product);
    }

private:
    // Needs a fetched history, since WasPurchasedEarlier throws before that. The answer is set
    // before the verified flag, so whoever waits for the flag finds the right answer.
    void Verify(SubscriptionEntity& product) {
        product.isPurchasedEarlier(subscriptions_.History().WasPurchasedEarlier(product.subscriptionType().value));
        product.isHistoryVerified(true);
    }
    // Starts at most one fetch at a time, and none while no product is shown.
    void Fetch() {
        if (isFetching_ || products_.count() == 0) return;
        // Set before the call, because the callback may run before Fetch returns.
        isFetching_ = true;
        subscriptions_.History().Fetch([this, alive = engine::Owner(*this)](SubscriptionHistoryFetchStatus status) {
            // The answer can come after the system is gone, and then none of its members may be
            // touched.
            if (!alive.alive()) return;
            if (status == SubscriptionHistoryFetchStatus::Success) {
                isFetching_ = false;
                for (const auto& product : products_.GetEntities(buffer_)) Verify(*product);
                buffer_.clear();
                return;
            }
            // The flag stays set until the retry runs, so products that arrive meanwhile start no
            // second fetch. Going through the scheduler also keeps a fetch that fails at once from
            // calling itself deeper and deeper. When the products are gone by then, the retry
            // ends, and the next product to appear starts a new fetch.
            modules::general::Scheduler::Instance()->CallMethodWithDelay(
                this, modules::general::SchedulerAction(std::function<void()>([this] {
                    isFetching_ = false;
                    Fetch();
                })),
                0.0f, true);
        });
    }

    ISubscriptionService& subscriptions_;
    engine::ecs::Group<SubscriptionEntity>& products_;
    std::vector<Ref<SubscriptionEntity>> buffer_;
    bool isFetching_ = false;
};

// A restore or an already-subscribed message that closes while a subscription runs closes the offers too.
class SubscriptionPopupCloseSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    SubscriptionPopupCloseSystem(Contexts& contexts, ISubscriptionService& subscriptions)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          contexts_(contexts),
          subscriptions_(subscriptions) {}

protected:
    // The subscription is asked for last, only for the two popup types that matter. When a restore
    // found nothing, no subscription runs and the offers stay open for the player to buy.
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.isDestroyed() &&
               (entity.popup().type == PopupType::RestorePurchase ||
                entity.popup().type == PopupType::AlreadyHaveSubscription) &&
               subscriptions_.GetActive() != nullptr;
    }
    void Execute(std::span<const Ref<UiEntity>>) override { SubscriptionPopups::CloseAll(contexts_); }

private:
    Contexts& contexts_;
    ISubscriptionService& subscriptions_;
};

// A closed subscription offer takes its products along; the first close of any offer also means that the game no
// longer opens on the weekly one, and when the game did open on it, it goes on to the state the player is at.
class SubscriptionPopupEntitiesDestroySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    SubscriptionPopupEntitiesDestroySystem(Contexts& contexts, PrefsService& prefs, std::function<void()> launchGame)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          contexts_(contexts),
          prefs_(prefs),
          launchGame_(std::move(launchGame)),
          products_(SubscriptionContextExtension::GetProductsGroupWithUiHandler(*contexts.subscription)) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasPopup() &&
               SubscriptionPopups::IsSubscriptionBuyPopupType(entity.popup().type);
    }
    // Products are matched by the popup that handles them, so those of another open offer are left
    // alone.
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const auto& popup : popups) {
            for (const auto& product : products_.GetEntities(buffer_)) {
                if (product->uiHandler().handler == popup) product->isDestroyed(true);
            }
            buffer_.clear();
        }
        // Stored before the launch, so that the game, when it goes on, already finds the offer
        // marked as closed.
        prefs_.SetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, true);
        // Stands outside the loop over popups: several offers that close in one pass launch the
        // game once. Offers closed in any other state do not launch it.
        if (contexts_.game->hasGameState() && contexts_.game->gameState().state == GameState::SubscriptionWeek) {
            launchGame_();
        }
    }

private:
    Contexts& contexts_;
    PrefsService& prefs_;
    std::function<void()> launchGame_;
    engine::ecs::Group<SubscriptionEntity>& products_;
    std::vector<Ref<SubscriptionEntity>> buffer_;
};

// One product is chosen at a time: choosing one unchooses the others.
class SubscriptionPopupEntitiesUnselectSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    explicit SubscriptionPopupEntitiesUnselectSystem(Contexts& contexts)
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::Selected().Added()})),
          products_(SubscriptionContextExtension::GetProductsGroup(*contexts.subscription)) {}

protected:
    bool Filter(SubscriptionEntity& entity) override { return entity.isSelected(); }
    // When several products are chosen in the same pass, the first one collected wins. The pointer
    // serves only to compare identity.
    void Execute(std::span<const Ref<SubscriptionEntity>> selected) override {
        const SubscriptionEntity* chosen = selected.front().get();
        for (const auto& product : products_.GetEntities(buffer_)) product->isSelected(product.get() == chosen);
        buffer_.clear();
    }

private:
    engine::ecs::Group<SubscriptionEntity>& products_;
    std::vector<Ref<SubscriptionEntity>> buffer_;
};

// Opens the weekly offer as soon as the store is up (initialised, or already holding its products), since its price
// and product come from the store; until then it asks again every frame.
class SubscriptionWeekPopupPresentSystem final : public engine::ecs::System {
public:
    SubscriptionWeekPopupPresentSystem(Contexts& contexts, SubscriptionSystemsServices services)
        : contexts_(contexts), services_(std::move(services)) {}

    void Initialize() override {
        waiting_ = true;
        // A subscription that the store's restore finds while the offer is open closes it.
        changed_ = services_.subscriptions.OnActiveSubscriptionChanged().Connect(
            [this](ISubscriptionService&, const std::shared_ptr<const ISubscription>& subscription) {
                subscribed_ = subscribed_ || subscription != nullptr;
            });
        PresentWhenTheStoreIsUp();
    }
    // While a restore shows, the flag is kept, and the closing is tried again on the next frame.
    void Execute() override {
        PresentWhenTheStoreIsUp();
        if (!subscribed_ || RestoreShowing()) return;
        subscribed_ = false;
        SubscriptionPopups::CloseAll(contexts_);
    }
    // The handler points at this system, so it must not stay connected after the teardown.
    void TearDown() override { changed_.Disconnect(); }

private:
    // A restore that the player asked for ends in its message, whose closing closes the offer: the message never
    // stays over the state that the game goes on to.
    bool RestoreShowing() {
        // The loading view alone counts as a restore under way, since its message does not exist
        // yet. A purchase in progress therefore also holds back the closing.
        if (contexts_.ui->isLoading()) return true;
        for (const auto& popup : contexts_.ui->GetGroup(UiMatcher::Popup()).GetEntities(popups_)) {
            const PopupType type = popup->popup().type;
            // A message already marked destroyed has been closed by the player and no longer holds
            // anything up.
            if (!popup->isDestroyed() &&
                (type == PopupType::RestorePurchase || type == PopupType::AlreadyHaveSubscription)) {
                return true;
            }
        }
        return false;
    }
    void PresentWhenTheStoreIsUp() {
        if (!waiting_) return;
        const auto store = modules::general::Services::StoreManager();
        if (!store || (!store->isInitialized() && store->storeItems().empty())) return;
        // Cleared before either way on, so the offer opens or the game is launched once, not on
        // each frame that follows.
        waiting_ = false;
        // A player who is subscribed already is not shown the offer. As no popup will close, the
        // closed mark and the launch that normally follow a closing are done here.
        if (services_.subscriptions.GetActive()) {
            services_.prefs.SetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, true);
            services_.launchGame();
            return;
        }
        SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, services_.analytics);
    }

    Contexts& contexts_;
    SubscriptionSystemsServices services_;
    std::vector<Ref<UiEntity>> popups_;
    engine::Connection changed_;
    bool waiting_ = false;
    bool subscribed_ = false;
};

// Analytics is the one service that may be missing, and the purchase system checks for it. The
// launch does nothing when no game controller exists at that moment.
SubscriptionSystemsServices ServicesOf(Services& services) {
    return {RequiredService(services.prefsService(), "the subscription systems", "preferences service"),
            RequiredService(services.subscriptionService(), "the subscription systems", "subscription service"),
            RequiredService(services.internetService(), "the subscription systems", "internet service"),
            services.analyticsService(), [] {
                if (GameController* controller = GameController::InstanceIfExist()) controller->LaunchGame();
            }};
}

}  // namespace

SubscriptionCommonSystems::SubscriptionCommonSystems(Contexts& contexts, Services& services)
    : SubscriptionCommonSystems(contexts, ServicesOf(services)) {}

// The closing systems are added in the order the work flows: the one that closes offers comes
// before the one that clears a closed offer's products. The launch function is moved out of the
// services, so nothing after that line may use it.
SubscriptionCommonSystems::SubscriptionCommonSystems(Contexts& contexts, SubscriptionSystemsServices services)
    : Feature("SubscriptionCommonSystems") {
    Add<SubscriptionPurchaseSystem>(contexts, services.subscriptions, services.internet, services.analytics);
    Add<SubscriptionHistoryFetchSystem>(contexts, services.subscriptions);
    Add<SubscriptionPopupCloseSystem>(contexts, services.subscriptions);
    Add<SubscriptionPopupEntitiesDestroySystem>(contexts, services.prefs, std::move(services.launchGame));
    Add<SubscriptionPopupEntitiesUnselectSystem>(contexts);
}

SubscriptionRewardDestroySystem::SubscriptionRewardDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
      rewards_(contexts.subscription->GetGroup(SubscriptionMatcher::SubscriptionReward())) {}

bool SubscriptionRewardDestroySystem::Filter(UiEntity& entity) {
    return entity.hasPopup() && entity.popup().type == PopupType::SubscriptionReward && entity.isDestroyed();
}

// Which popup closed does not matter: all reward entities are marked destroyed. They are copied to
// the buffer first, so the loop does not depend on the group while they change.
void SubscriptionRewardDestroySystem::Execute(std::span<const Ref<UiEntity>>) {
    for (const auto& reward : rewards_.GetEntities(buffer_)) reward->isDestroyed(true);
    buffer_.clear();
}

SubscriptionWeekPopupSystems::SubscriptionWeekPopupSystems(Contexts& contexts, Services& services)
    : SubscriptionWeekPopupSystems(contexts, ServicesOf(services)) {}

// The services are passed on whole, because the system keeps them for as long as it waits for the
// store.
SubscriptionWeekPopupSystems::SubscriptionWeekPopupSystems(Contexts& contexts, SubscriptionSystemsServices services)
    : Feature("SubscriptionWeekPopupSystems") {
    Add<SubscriptionWeekPopupPresentSystem>(contexts, std::move(services));
}

}  // namespace game
