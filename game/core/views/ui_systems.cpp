#include "game/core/views/ui_systems.h"

#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/blur/blur_systems.h"
#include "game/core/destruction/destroy_handled_entities_systems.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/integer_dynamic_systems.h"
#include "game/data/data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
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
            if (const auto left = CountDown(entity->delayTime().value, delta, TimeScaleOf(*entity))) {
                entity->ReplaceDelayTime(*left);
            } else {
                entity->RemoveDelayTime();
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

// A wait the player asked for (a purchase, an advert) shows the loading view above everything, and holds touches
// while it is up.
class CreateLoadingViewSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    CreateLoadingViewSystem(Contexts& contexts, engine::Handle<engine::Node> lateUiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Loading().Added()})),
          contexts_(contexts),
          lateUiRoot_(std::move(lateUiRoot)) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isLoading() && !entity.hasView(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        const AssetPaths* paths = Data::Assets();
        if (!paths) return;
        contexts_.ui->isBlockUserTouch(true);
        UiEntity& loading = *entities.front();
        loading.AddAsset(paths->loadingView);
        loading.AddParent(lateUiRoot_, false);
    }

private:
    Contexts& contexts_;
    engine::Handle<engine::Node> lateUiRoot_;
};

const engine::ecs::Matcher& WaitsFlaggedToGo() {
    static const engine::ecs::Matcher matcher = UiMatcher::AllOf({UiMatcher::Loading(), UiMatcher::Destroyed()});
    return matcher;
}

// The end of a wait frees the touches, also those that the hangar held when it opened at the same moment. The wait
// is over when it is flagged to go or its flag goes, however its entity went: a wait whose entity is already gone by
// the time this runs (a video shown and closed between two runs) frees them too. A wait seen flagged frees them once:
// its entity going a frame later is the same end, and a blocker set in between (cards flying in once the video was
// watched) stands. Any other interface entity that goes leaves the touches held: a blocker of a car driving off or of
// cards flying in stands until its own end.
class LoadingCheckDestroySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit LoadingCheckDestroySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({WaitsFlaggedToGo().Added(), UiMatcher::Loading().Removed()})),
          contexts_(contexts) {}

protected:
    void Execute(std::span<const Ref<UiEntity>> waits) override {
        bool ended = false;
        for (const Ref<UiEntity>& wait : waits) ended = EndsNow(wait) || ended;
        if (!ended || WaitGoesOn()) return;
        if (UiEntity* blocker = contexts_.ui->blockUserTouchEntity()) blocker->isDestroyed(true);
    }

private:
    bool EndsNow(const Ref<UiEntity>& wait) {
        if (wait->isLoading()) {
            seenFlagged_.push_back(wait);
            return true;
        }
        return std::erase(seenFlagged_, wait) == 0;
    }
    bool WaitGoesOn() const {
        const UiEntity* loading = contexts_.ui->loadingEntity();
        return loading != nullptr && !loading->isDestroyed();
    }

    Contexts& contexts_;
    std::vector<Ref<UiEntity>> seenFlagged_;  // flagged to go, their entities not yet gone
};

// A full-screen view above everything that swallows every touch until its entity goes.
class BlockUserTouchSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BlockUserTouchSystem(Contexts& contexts, engine::Handle<engine::Node> lateUiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::BlockUserTouch().Added()})),
          lateUiRoot_(std::move(lateUiRoot)) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isBlockUserTouch(); }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        const AssetPaths* paths = Data::Assets();
        if (!paths) return;
        UiEntity& blocker = *entities.front();
        blocker.AddAsset(paths->blockInputView);
        blocker.AddParent(lateUiRoot_, false);
    }

private:
    engine::Handle<engine::Node> lateUiRoot_;
};

class LoadingViewSystems final : public Feature {
public:
    LoadingViewSystems(Contexts& contexts, const engine::Handle<engine::Node>& lateUiRoot)
        : Feature("LoadingViewSystems") {
        Add<CreateLoadingViewSystem>(contexts, lateUiRoot);
        Add<LoadingCheckDestroySystem>(contexts);
    }
};

ITimeService& TimeServiceOf(Services& services) {
    ITimeService* time = services.timeService();
    if (!time) throw std::logic_error("the interface systems are built before the time service");
    return *time;
}

engine::Handle<engine::Node> NodeOf(engine::ui::RectTransform* root) {
    return root ? root->node().handle() : engine::Handle<engine::Node>();
}

}  // namespace

UiRoots GameUiRoots() {
    const GameController* controller = GameController::InstanceIfExist();
    if (!controller) return {};
    return {NodeOf(controller->uiRoot()), NodeOf(controller->lateUiRoot())};
}

UiSystems::UiSystems(Contexts& contexts, Services& services, UiSystemsParts parts)
    : UiSystems(contexts, TimeServiceOf(services), GameUiRoots(), std::move(parts)) {}

UiSystems::UiSystems(Contexts& contexts, ITimeService& time, const UiRoots& roots, UiSystemsParts parts)
    : Feature("UiSystems") {
    if (parts.bankSystems) Add(std::move(parts.bankSystems));
    Add<LoadingViewSystems>(contexts, roots.lateUiRoot);
    Add<BlockUserTouchSystem>(contexts, roots.lateUiRoot);
    Add<IntegerDynamicSystems>(contexts, time, roots.uiRoot, roots.lateUiRoot);
    Add<BlurSwitchSystem>(contexts);
    Add<PostEffectParentSystem>(
        contexts, [root = roots.uiRoot] { return root.get(); }, [root = roots.lateUiRoot] { return root.get(); });
    if (parts.panelSystems) Add(std::move(parts.panelSystems));
    Add<UiDelayTimeReduceSystem>(contexts, time);
    if (parts.afterDelays) Add(std::move(parts.afterDelays));
    Add<UiVfxDelaySystem>(contexts);
    Add<UiVfxDestroyTimesSystem>(contexts, time);
    if (parts.shellCards) Add(std::move(parts.shellCards));
    Add<DestroyShopCardHandledEntitiesSystem>(contexts);
    Add<DestroyShellHandledEntitiesSystem>(contexts);
    Add<DestroyUiHandledEntitiesSystem>(contexts);
    Add<DestroyCardHandledEntitiesSystem>(contexts);
    if (parts.reports) Add(std::move(parts.reports));
}

}  // namespace game
