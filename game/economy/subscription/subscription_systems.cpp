#include "game/economy/subscription/subscription_systems.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/systems.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/service_initialization.h"
#include "game/core/services.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

using engine::ecs::Ref;

namespace {

// A closed subscription offer takes its products along; the first close of any offer also means that the game no
// longer opens on the weekly one, and when the game did open on it, it goes on to the state the player is at.
class SubscriptionPopupEntitiesDestroySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    SubscriptionPopupEntitiesDestroySystem(Contexts& contexts, PrefsService& prefs, std::function<void()> launchGame)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          contexts_(contexts),
          prefs_(prefs),
          launchGame_(std::move(launchGame)),
          products_(contexts.subscription->GetGroup(
              SubscriptionMatcher::AllOf({SubscriptionMatcher::SubscriptionType(), SubscriptionMatcher::ProductId(),
                                          SubscriptionMatcher::UiHandler()}))) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasPopup() &&
               SubscriptionPopups::IsSubscriptionBuyPopupType(entity.popup().type);
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const auto& popup : popups) {
            for (const auto& product : products_.GetEntities(buffer_)) {
                if (product->uiHandler().handler == popup) product->isDestroyed(true);
            }
        }
        prefs_.SetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, true);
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

// Opens the weekly offer as soon as the store is up (initialised, or already holding its products), since its price
// and product come from the store; until then it asks again every frame.
class SubscriptionWeekPopupPresentSystem final : public engine::ecs::System {
public:
    SubscriptionWeekPopupPresentSystem(Contexts& contexts, AnalyticsService* analytics)
        : contexts_(contexts), analytics_(analytics) {}

    void Initialize() override {
        waiting_ = true;
        PresentWhenTheStoreIsUp();
    }
    void Execute() override { PresentWhenTheStoreIsUp(); }

private:
    void PresentWhenTheStoreIsUp() {
        if (!waiting_) return;
        const auto store = modules::general::Services::StoreManager();
        if (!store || (!store->isInitialized() && store->storeItems().empty())) return;
        waiting_ = false;
        SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, analytics_);
    }

    Contexts& contexts_;
    AnalyticsService* analytics_;
    bool waiting_ = false;
};

}  // namespace

SubscriptionCommonSystems::SubscriptionCommonSystems(Contexts& contexts, Services& services)
    : SubscriptionCommonSystems(contexts, *services.prefsService(), [] {
          if (GameController* controller = GameController::InstanceIfExist()) controller->LaunchGame();
      }) {}

SubscriptionCommonSystems::SubscriptionCommonSystems(Contexts& contexts, PrefsService& prefs,
                                                     std::function<void()> launchGame)
    : Feature("SubscriptionCommonSystems") {
    Add<SubscriptionPopupEntitiesDestroySystem>(contexts, prefs, std::move(launchGame));
}

SubscriptionWeekPopupSystems::SubscriptionWeekPopupSystems(Contexts& contexts, Services& services)
    : SubscriptionWeekPopupSystems(contexts, services.analyticsService()) {}

SubscriptionWeekPopupSystems::SubscriptionWeekPopupSystems(Contexts& contexts, AnalyticsService* analytics)
    : Feature("SubscriptionWeekPopupSystems") {
    Add<SubscriptionWeekPopupPresentSystem>(contexts, analytics);
}

}  // namespace game
