#include "game/core/views/ui_systems.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Counts down every interface delay by the game's frame time, each at its own time scale; a delay that runs out is
// removed, which is what the screens that wait on it hear.
class UiDelayTimeReduceSystem final : public engine::ecs::System {
public:
    UiDelayTimeReduceSystem(Contexts& contexts, ITimeService& time)
        : group_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::DelayTime()}).NoneOf({UiMatcher::Destroyed()}))),
          time_(time) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const auto& entity : group_.GetEntities(buffer_)) {
            if (!entity->hasDelayTime()) continue;
            const float scale = entity->hasTimeScale() ? entity->timeScale().value : 1.0f;
            const float left = entity->delayTime().value - delta * scale;
            if (left <= 0) {
                entity->RemoveDelayTime();
            } else {
                entity->ReplaceDelayTime(left);
            }
        }
        buffer_.clear();
    }

private:
    engine::ecs::Group<UiEntity>& group_;
    ITimeService& time_;
    std::vector<Ref<UiEntity>> buffer_;
};

// An effect held back by a delay gets its template once the delay is over, under the parent it was given.
class UiVfxDelaySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit UiVfxDelaySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::DelayTime().Removed()})) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.hasUiVfxAssetDelay() && !entity.hasDelayTime(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        for (const auto& entity : entities) {
            entity->AddAsset(entity->uiVfxAssetDelay().assetPath);
            if (entity->hasParent()) entity->ReplaceParent(entity->parent().value, entity->parent().worldPositionStays);
            entity->RemoveUiVfxAssetDelay();
        }
    }
};

// An effect with a lifetime goes when it is over; its lifetime follows the game's frame time, unscaled by its own.
class UiVfxDestroyTimesSystem final : public engine::ecs::System {
public:
    UiVfxDestroyTimesSystem(Contexts& contexts, ITimeService& time)
        : group_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::UiVfx(), UiMatcher::UiVfxTimeToDestroy()}))),
          time_(time) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        group_.ForEach([delta](UiEntity& entity) {
            float& left = entity.uiVfxTimeToDestroy().value;
            left -= delta;
            if (left <= 0) entity.isDestroyed(true);
        });
    }

private:
    engine::ecs::Group<UiEntity>& group_;
    ITimeService& time_;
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
            cells_.ForEach([&popup](ShopEntity& cell) {
                if (cell.uiHandler().handler.get() == popup.get()) cell.isDestroyed(true);
            });
        }
    }

private:
    engine::ecs::Group<ShopEntity>& cells_;
};

// Subscription offers cannot be bought while a subscription is running.
class SubscriptionOfferCellUpdateSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    explicit SubscriptionOfferCellUpdateSystem(Contexts& contexts)
        : ReactiveSystem(contexts.subscription->CreateCollector(
              {SubscriptionMatcher::ActiveSubscription().Added(), SubscriptionMatcher::ActiveSubscription().Removed()})),
          contexts_(contexts),
          offers_(contexts.shop->GetGroup(ShopMatcher::SubscriptionOffer())) {}

protected:
    void Execute(std::span<const Ref<SubscriptionEntity>>) override {
        const bool active = contexts_.subscription->isActiveSubscription();
        offers_.ForEach([active](ShopEntity& offer) { offer.isUnavailable(active); });
    }

private:
    Contexts& contexts_;
    engine::ecs::Group<ShopEntity>& offers_;
};

ITimeService& TimeServiceOf(Services& services) {
    ITimeService* time = services.timeService();
    if (!time) throw std::logic_error("the interface systems are built before the time service");
    return *time;
}

}  // namespace

UiSystems::UiSystems(Contexts& contexts, Services& services) : UiSystems(contexts, TimeServiceOf(services)) {}

UiSystems::UiSystems(Contexts& contexts, ITimeService& time) : Feature("Ui Systems") {
    Add(std::make_unique<DestroyBankCellsSystem>(contexts));
    Add(std::make_unique<SubscriptionOfferCellUpdateSystem>(contexts));
    Add(std::make_unique<UiDelayTimeReduceSystem>(contexts, time));
    Add(std::make_unique<UiVfxDelaySystem>(contexts));
    Add(std::make_unique<UiVfxDestroyTimesSystem>(contexts, time));
}

}  // namespace game
