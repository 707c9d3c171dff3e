/*
 * Keeps bank cells in step with what they depend on: an opening mini bank popup is given its
 * packs, a closing popup takes its cells along, countdowns run and subscription offers lock or
 * unlock. Three of the systems react to changes in the ui and subscription contexts, while the
 * countdown does its work on each Execute. They do not call one another but meet through
 * components on the shop entities, chiefly the UiHandler that ties a cell to its popup and the
 * TimeRemaining that says it is still closed.
 */
#include "game/economy/bank/bank_systems.h"

#include <span>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/subscription/active_subscription_control_system.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

bool IsMiniBank(const UiEntity& entity) {
    return entity.hasPopup() &&
           (entity.popup().type == PopupType::MiniBankCoins || entity.popup().type == PopupType::MiniBankGems);
}

// A mini bank that opens gets the two packs that cover what is missing. Opening it counts as a skipped offer until a
// pack is bought from it.
class CreateMiniBankCellsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateMiniBankCellsSystem(Contexts& contexts, BankService& bank)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {UiMatcher::Popup().Added(), UiMatcher::BankType().Added(), UiMatcher::MiniBankDifference().Added()})),
          contexts_(contexts),
          bank_(bank) {}

protected:
    // The three parts may arrive in any order and each arrival wakes the system, so a popup passes
    // once the last is in place, and Execute can read them without checking again.
    bool Filter(UiEntity& entity) override {
        return IsMiniBank(entity) && entity.hasBankType() && entity.hasMiniBankDifference();
    }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        // Set once for the batch and before the cells exist, so that it cannot overwrite the
        // record of a purchase made from them.
        contexts_.stats->ReplaceMiniBank(MiniBankComponent::State::Skip, "");
        for (const auto& popup : popups) {
            for (const ShopCurrencyData* pack : bank_.GetShopCurrencyDataForMiniBank(
                     popup->bankType().currencyType, popup->miniBankDifference().value)) {
                // The popup goes along as the handler, the owner by which DestroyBankCellsSystem
                // picks out a popup's cells.
                bank_.CreateShopCurrencyCell(*pack, *popup);
            }
        }
    }

private:
    Contexts& contexts_;
    BankService& bank_;
};

// A closed popup takes its bank cells with it.
class DestroyBankCellsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit DestroyBankCellsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          cells_(contexts.shop->GetGroup(ShopMatcher::AllOf({ShopMatcher::BankCell(), ShopMatcher::UiHandler()}))) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.hasPopup() && entity.isDestroyed(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        for (const auto& popup : entities) {
            for (const auto& cell : cells_.GetEntities(buffer_)) {
                // Owners are compared by identity, so the cells of another popup or of the shop
                // screen stay. The cell is only marked as destroyed at this point, not taken out
                // of its context.
                if (cell->uiHandler().handler.get() == popup.get()) cell->isDestroyed(true);
            }
            buffer_.clear();
        }
    }

private:
    engine::ecs::Group<ShopEntity>& cells_;
    std::vector<Ref<ShopEntity>> buffer_;
};

// Subscription offers cannot be bought while a subscription is running.
class SubscriptionOfferCellUpdateSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    explicit SubscriptionOfferCellUpdateSystem(Contexts& contexts)
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::ActiveSubscription().Added(),
                                                                 SubscriptionMatcher::ActiveSubscription().Removed()})),
          contexts_(contexts),
          offers_(contexts.shop->GetGroup(ShopMatcher::SubscriptionOffer())) {}

protected:
    // The changed entities are ignored and the flag is read afresh, so if it was both added and
    // removed within one batch, the offers still get its final state.
    void Execute(std::span<const Ref<SubscriptionEntity>>) override {
        const bool active = contexts_.subscription->isActiveSubscription();
        offers_.ForEach([active](ShopEntity& offer) { offer.isUnavailable(active); });
    }

private:
    Contexts& contexts_;
    engine::ecs::Group<ShopEntity>& offers_;
};

// The timers of the shop's cells run in true time, whatever the game's time scale.
class ReduceShopTimeSystem final : public engine::ecs::System {
public:
    ReduceShopTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time), timers_(contexts.shop->GetGroup(ShopMatcher::TimeRemaining())) {}

    void Execute() override {
        const float delta = time_.UnscaledDeltaTime();
        // Removing a timer takes the cell out of this very group, so the loop runs over a copy of
        // it.
        for (const Ref<ShopEntity>& cell : timers_.GetEntities(buffer_)) {
            if (const auto left = CountDown(cell->timeRemaining().value, delta)) {
                cell->ReplaceTimeRemaining(*left);
            } else {
                // The component goes away instead of staying at zero, because the shop tells a
                // ready free item by its having no timer at all.
                cell->RemoveTimeRemaining();
            }
        }
        buffer_.clear();
    }

private:
    ITimeService& time_;
    engine::ecs::Group<ShopEntity>& timers_;
    std::vector<Ref<ShopEntity>> buffer_;
};

BankService& BankOf(Services& services) {
    if (!services.bankService()) throw std::logic_error("The bank's systems need the bank service");
    return *services.bankService();
}

}  // namespace

// Only the bank is demanded. The other services are handed on as pointers that may be null, and
// the constructor below leaves out the systems that cannot run without them.
BankSystems::BankSystems(Contexts& contexts, Services& services)
    : BankSystems(contexts, BankOf(services), services.subscriptionService(), services.timeService(),
                  services.badgeRecounts()) {}

BankSystems::BankSystems(Contexts& contexts, BankService& bankService, ISubscriptionService* subscriptions,
                         ITimeService* time, BadgeRecounts* badges)
    : Feature("BankSystems") {
    Add<CreateMiniBankCellsSystem>(contexts, bankService);
    Add<DestroyBankCellsSystem>(contexts);
    if (time) Add<ReduceShopTimeSystem>(contexts, *time);
    if (subscriptions) Add<ActiveSubscriptionControlSystem>(contexts, *subscriptions, badges);
    // Added after the system that controls the subscription's flag, which is the flag this one
    // listens to.
    Add<SubscriptionOfferCellUpdateSystem>(contexts);
}

}  // namespace game
