/*
 * Shows trophy toasts one at a time on entering the garage. Initialize fills a queue with the
 * trophies finished while the system was torn down or, if there are none, with the one that gained
 * most since its noted start progress. Each toast is an entity that points at its trophy, and its
 * destruction triggers the next. TearDown empties the queue and starts the collector that the next
 * Initialize reads.
 */
#include "game/progression/trophies/trophy_toast_systems.h"

#include <memory>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/trophy.h"
#include "game/tutorial/tutorial_service.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

const Matcher& FinishedUnclaimed() {
    static const Matcher matcher = Matcher::AllOf({TrophyMatcher::Finished()}).NoneOf({TrophyMatcher::Claimed()});
    return matcher;
}

// The share of the target reached, so integer and float trophies compare on one scale. The casts
// keep the fraction: 3 of 10 gives 0.3, where integer division would give 0. A trophy without a
// quantity must have a quantityFloat.
float Progress(const TrophyEntity& trophy) {
    if (trophy.hasQuantity()) {
        return static_cast<float>(trophy.quantity().value) / static_cast<float>(trophy.quantity().maxValue);
    }
    return trophy.quantityFloat().value / trophy.quantityFloat().maxValue;
}

// The collector of trophies finished outside the garage listens only while the garage is left.
class StartTrophyToastSystem final : public engine::ecs::ReactiveSystem<TrophyEntity> {
public:
    static constexpr const char* ToastAssetPath = "GUI/Screens/Hangar/Trophy/GUI_Screens_Hangar_Trophy_toast";

    StartTrophyToastSystem(Contexts& contexts, TutorialService& tutorial)
        : ReactiveSystem(contexts.trophy->CreateCollector({TrophyMatcher::Destroyed().Added()})),
          contexts_(contexts),
          tutorial_(tutorial),
          started_(
              contexts.trophy->GetGroup(Matcher::AllOf({TrophyMatcher::StartProgress()})
                                            .WithAnyOf({TrophyMatcher::Quantity(), TrophyMatcher::QuantityFloat()}))),
          toasts_(contexts.trophy->GetGroup(TrophyMatcher::Toast())),
          finishedAway_(contexts.trophy->CreateCollector({FinishedUnclaimed().Added()})) {
        // Off until the first TearDown, so the first Initialize can only queue a trophy by its
        // gain.
        finishedAway_->Deactivate();
    }

    void Initialize() override {
        CollectTrophiesToShow();
        ShowNext();
    }

    void TearDown() override {
        waiting_.clear();
        for (const Ref<TrophyEntity>& toast : toasts_.GetEntities(buffer_)) toast->isDestroyed(true);
        buffer_.clear();
        waiting_.clear();
        finishedAway_->ClearCollectedEntities();
        finishedAway_->Activate();
    }

protected:
    bool Filter(TrophyEntity& entity) override { return entity.isToast() && entity.isDestroyed(); }
    // However many toasts went in this step, just one new one is started.
    void Execute(std::span<const Ref<TrophyEntity>>) override { ShowNext(); }

private:
    // A lesson of the main chain that waits for the return's popups to close takes the garage as one that runs does.
    void CollectTrophiesToShow() {
        const bool tutorial = tutorial_.IsTutorialRunningOrDue();
        for (const Ref<TrophyEntity>& trophy : finishedAway_->collectedEntities()) {
            // Finished is checked again because the collector remembers a trophy that matched
            // once, even if it has changed since.
            if (trophy->isFinished() && !tutorial) waiting_.push_back(trophy);
        }
        finishedAway_->Deactivate();
        if (waiting_.empty()) {
            float bestGain = 0;
            TrophyEntity* best = nullptr;
            started_.ForEach([&](TrophyEntity& trophy) {
                const float gain = Progress(trophy) - trophy.startProgress().value;
                // Strictly greater, from 0: a trophy without gain is never picked, and a tie keeps
                // the earlier one. Going from 0.3 to 0.5 beats going from 0.5 to 0.6.
                if (gain > bestGain) {
                    bestGain = gain;
                    best = &trophy;
                }
            });
            if (best != nullptr && !tutorial) waiting_.emplace_back(*best);
        }
        // The start marks go even when a tutorial suppresses the toast, so old gains don't count
        // next time. The loop runs over a buffer since each removal takes the trophy out of the
        // group.
        for (const Ref<TrophyEntity>& trophy : started_.GetEntities(buffer_)) trophy->RemoveStartProgress();
        buffer_.clear();
    }

    void ShowNext() {
        if (waiting_.empty()) return;
        // Held by its own Ref, since the erase destroys the queue's element.
        const Ref<TrophyEntity> trophy = waiting_.front();
        waiting_.erase(waiting_.begin());
        TrophyEntity& toast = contexts_.trophy->CreateEntity();
        toast.isToast(true);
        toast.AddViewOverride(Ref<engine::ecs::Entity>(*trophy));
        toast.AddAsset(ToastAssetPath);
        toast.isPoolView(true);
    }

    Contexts& contexts_;
    TutorialService& tutorial_;
    engine::ecs::Group<TrophyEntity>& started_;
    engine::ecs::Group<TrophyEntity>& toasts_;
    std::unique_ptr<engine::ecs::Collector<TrophyEntity>> finishedAway_;
    std::vector<Ref<TrophyEntity>> waiting_;
    std::vector<Ref<TrophyEntity>> buffer_;
};

}  // namespace

TrophyToastSystems::TrophyToastSystems(Contexts& contexts, Services& services) : Feature("TrophyToastSystems") {
    Add<StartTrophyToastSystem>(contexts, *services.tutorialService());
}

}  // namespace game
