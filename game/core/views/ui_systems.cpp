#include "game/core/views/ui_systems.h"

#include <algorithm>
#include <optional>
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
#include "game/core/time/time_service.h"
#include "game/core/utilities/integer_dynamic_systems.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/map/chapter_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/map/map_service.h"
#include "game/types/popup_type.h"
#include "game/types/shell.h"
#include "game/types/slot.h"
#include "game/ui/race_start/race_start_sequence.h"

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
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::ActiveSubscription().Added(),
                                                                 SubscriptionMatcher::ActiveSubscription().Removed()})),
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

// The end of a wait frees the touches, also those that the hangar held when it opened at the same moment.
class LoadingCheckDestroySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit LoadingCheckDestroySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})), contexts_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isLoading() && entity.isDestroyed(); }
    void Execute(std::span<const Ref<UiEntity>>) override {
        if (UiEntity* blocker = contexts_.ui->blockUserTouchEntity()) blocker->isDestroyed(true);
    }

private:
    Contexts& contexts_;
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

// Before a race, warns once per car that the active car still has free card places, unless a tutorial runs or the
// car was warned about before; a warning not shown lets the start sequence go on to its next step.
class PopupShellEmptySlotsCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    PopupShellEmptySlotsCreateSystem(Contexts& contexts, PrefsService& prefs, engine::Handle<engine::Node> uiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          prefs_(prefs),
          uiRoot_(std::move(uiRoot)),
          slotShells_(
              contexts.shell->GetGroup(ShellMatcher::AllOf({ShellMatcher::Shell(), ShellMatcher::SlotHandler()}))) {
        warnedShells_.reserve(8);
    }

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::ShellEmptySlots;
    }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        for (const auto& popup : entities) {
            const std::optional<Shell> shell = ShellToWarnAbout();
            ShellEntity* shown = shell ? SlotShellEntity(*shell) : nullptr;
            // Without a view of the slot's car the warning has nothing to show: it ends as if it were skipped.
            if (!shown) {
                Skip(*popup);
                continue;
            }
            warnedShells_.push_back(*shell);
            popup->AddShellHandler(Ref<ShellEntity>(shown));
            popup->AddAsset(AssetsPathPopups::Popups().at(PopupType::ShellEmptySlots).popup);
            popup->AddParent(uiRoot_, false);
            popup->isBlur(true);
        }
    }

private:
    // The active slot's car when it has free card places and has not been warned about; none during a tutorial.
    std::optional<Shell> ShellToWarnAbout() const {
        const ShellsStorageData* storage = Data::ShellsStorage();
        if (!storage || contexts_.game->hasTutorial()) return std::nullopt;
        const auto& slots = storage->SavedSlots(prefs_);
        const int active = storage->ActiveSlotIndex(prefs_);
        if (active < 0 || static_cast<std::size_t>(active) >= slots.size() || !slots[active]) return std::nullopt;
        const Slot& slot = *slots[static_cast<std::size_t>(active)];
        if (static_cast<int>(slot.abilities.size()) >= SlotAbilities::AdditionalAbilitiesCount(slot.shell)) {
            return std::nullopt;
        }
        if (std::ranges::find(warnedShells_, slot.shell) != warnedShells_.end()) return std::nullopt;
        return slot.shell;
    }

    ShellEntity* SlotShellEntity(const Shell& shell) const {
        for (const auto& entity : slotShells_.GetEntities(buffer_)) {
            if (entity->shell().value == shell) return entity.get();
        }
        return nullptr;
    }

    void Skip(UiEntity& popup) {
        popup.isDestroyed(true);
        AdvanceStartSequence(*contexts_.map);
    }

    Contexts& contexts_;
    PrefsService& prefs_;
    engine::Handle<engine::Node> uiRoot_;
    engine::ecs::Group<ShellEntity>& slotShells_;
    // Every car warned about in this run of the game.
    std::vector<Shell> warnedShells_;
    mutable std::vector<Ref<ShellEntity>> buffer_;
};

// Closing the fuel offer while the race start waits on it for fuel stops the start: the player chose not to refill.
// A fuel offer opened from the fuel counter, or one left open after its step, stops nothing.
class PopupFuelCloseSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit PopupFuelCloseSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})), map_(*contexts.map) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasPopup() && entity.popup().type == PopupType::Fuel &&
               map_.hasStartSequence();
    }
    void Execute(std::span<const Ref<UiEntity>>) override {
        const MapEntity* sequence = map_.startSequenceEntity();
        if (!sequence || !sequence->hasOrder() || !sequence->startSequence().elements) return;
        const auto& elements = *sequence->startSequence().elements;
        const int order = sequence->order().value;
        if (order < 0 || static_cast<std::size_t>(order) >= elements.size()) return;
        if (dynamic_cast<const RaceStartSequenceElementPopupFuelRefill*>(elements[order].get())) {
            StopStartSequence(map_);
        }
    }

private:
    MapContext& map_;
};

// The bank cells of popups and the offers that a subscription locks.
class BankSystems final : public Feature {
public:
    explicit BankSystems(Contexts& contexts) : Feature("BankSystems") {
        Add<DestroyBankCellsSystem>(contexts);
        Add<SubscriptionOfferCellUpdateSystem>(contexts);
    }
};

class LoadingViewSystems final : public Feature {
public:
    LoadingViewSystems(Contexts& contexts, const engine::Handle<engine::Node>& lateUiRoot)
        : Feature("LoadingViewSystems") {
        Add<CreateLoadingViewSystem>(contexts, lateUiRoot);
        Add<LoadingCheckDestroySystem>(contexts);
    }
};

// Completes the popup of what a finished act opened: its template, and one cell for each card the act unlocked, in
// the act's order, which go with the popup.
class UnlockedNewContentPopupCardsCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UnlockedNewContentPopupCardsCreateSystem(Contexts& contexts, MapService& map, engine::Handle<engine::Node> uiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          map_(map),
          uiRoot_(std::move(uiRoot)) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::UnlockedNewContent;
    }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        UiEntity& popup = *entities.front();
        const PopupPath& paths = AssetsPathPopups::Popups().at(PopupType::UnlockedNewContent);
        popup.AddAsset(paths.popup);
        popup.AddParent(uiRoot_, false);
        popup.isBlur(true);
        const ActData* act = map_.DataStorage().LoadActDataByChapterNumber(map_.ActualChapterNumber() - 1);
        if (!act) return;
        for (CardType type : act->UnlockAbilities()) {
            CardEntity& cell = contexts_.card->CreateEntity();
            cell.AddUiHandler(Ref<UiEntity>(popup));
            cell.AddCard(type);
            cell.AddAsset(paths.elements.at(ScreenElementType::UnlockedNewContentCellAbility));
        }
    }

private:
    Contexts& contexts_;
    MapService& map_;
    engine::Handle<engine::Node> uiRoot_;
};

ITimeService& TimeServiceOf(Services& services) {
    ITimeService* time = services.timeService();
    if (!time) throw std::logic_error("the interface systems are built before the time service");
    return *time;
}

MapService& MapServiceOf(Services& services) {
    MapService* map = services.mapService();
    if (!map) throw std::logic_error("the interface systems are built before the map service");
    return *map;
}

PrefsService& PrefsServiceOf(Services& services) {
    PrefsService* prefs = services.prefsService();
    if (!prefs) throw std::logic_error("the interface systems are built before the preferences service");
    return *prefs;
}

engine::Handle<engine::Node> NodeOf(engine::ui::RectTransform* root) {
    return root ? root->node().handle() : engine::Handle<engine::Node>();
}

UiRoots RootsOfTheGame() {
    const GameController* controller = GameController::InstanceIfExist();
    if (!controller) return {};
    return {NodeOf(controller->uiRoot()), NodeOf(controller->lateUiRoot())};
}

}  // namespace

UiSystems::UiSystems(Contexts& contexts, Services& services)
    : UiSystems(contexts, TimeServiceOf(services), PrefsServiceOf(services), MapServiceOf(services), RootsOfTheGame()) {
}

UiSystems::UiSystems(Contexts& contexts, ITimeService& time, PrefsService& prefs, MapService& map, const UiRoots& roots)
    : Feature("UiSystems") {
    Add<BankSystems>(contexts);
    Add<LoadingViewSystems>(contexts, roots.lateUiRoot);
    Add<BlockUserTouchSystem>(contexts, roots.lateUiRoot);
    Add<IntegerDynamicSystems>(contexts, time, roots.uiRoot, roots.lateUiRoot);
    Add<BlurSwitchSystem>(contexts);
    Add<PostEffectParentSystem>(
        contexts, [root = roots.uiRoot] { return root.get(); }, [root = roots.lateUiRoot] { return root.get(); });
    Add<UiDelayTimeReduceSystem>(contexts, time);
    Add<UnlockedNewContentPopupCardsCreateSystem>(contexts, map, roots.uiRoot);
    Add<UiVfxDelaySystem>(contexts);
    Add<UiVfxDestroyTimesSystem>(contexts, time);
    Add<PopupShellEmptySlotsCreateSystem>(contexts, prefs, roots.uiRoot);
    Add<PopupFuelCloseSystem>(contexts);
    Add<DestroyShopCardHandledEntitiesSystem>(contexts);
    Add<DestroyShellHandledEntitiesSystem>(contexts);
    Add<DestroyUiHandledEntitiesSystem>(contexts);
    Add<DestroyCardHandledEntitiesSystem>(contexts);
}

}  // namespace game
