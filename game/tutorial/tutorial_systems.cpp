#include "game/tutorial/tutorial_systems.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/systems.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/other/subscription_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/storage/race_finish_storage.h"
#include "game/storage/shells_storage.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/popup_type.h"
#include "game/ui/hangar_auto_popup_lock.h"

namespace game {

using engine::ecs::Ref;

namespace {

bool IsState(GameContext& game, GameState state) { return game.hasGameState() && game.gameState().state == state; }

// Starts the saved (or first) step of the main chain when it belongs to the state that the controller starts in. In
// the main garage it waits until the garage stands free, once the popup that the garage offers by itself on a return
// has offered itself and no popup stands over it, so that the lesson comes after the popups that the return brings
// and not under them.
class InitTutorialSystem final : public engine::ecs::System {
public:
    InitTutorialSystem(Contexts& contexts, TutorialService& tutorial) : contexts_(contexts), tutorial_(tutorial) {}

    void Initialize() override {
        waiting_ = IsState(*contexts_.game, GameState::HangarMain);
        if (!waiting_) tutorial_.RunChainTutorial();
    }
    void Execute() override {
        if (!waiting_) return;
        if (!IsState(*contexts_.game, GameState::HangarMain)) {
            waiting_ = false;
            return;
        }
        if (HangarAutoPopupLock::isOffering || PopupStands(*contexts_.ui)) return;
        waiting_ = false;
        tutorial_.RunChainTutorial();
    }

private:
    Contexts& contexts_;
    TutorialService& tutorial_;
    bool waiting_ = false;
};

// A finished tutorial and a finished hand go; a highlight candidate lives for one frame, for the views that hear it
// come. Leaving the controller takes the hand along.
class TutorialCleanupSystem final : public engine::ecs::System {
public:
    explicit TutorialCleanupSystem(Contexts& contexts)
        : finishedTutorials_(
              contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Tutorial(), GameMatcher::Finished()}))),
          hands_(contexts.game->GetGroup(GameMatcher::TutorialHand())),
          finishedHands_(
              contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::TutorialHand(), GameMatcher::Finished()}))),
          candidates_(contexts.game->GetGroup(GameMatcher::TutorialHighlightCandidate())) {}

    void Cleanup() override {
        DestroyAll(finishedTutorials_);
        DestroyAll(finishedHands_);
        DestroyAll(candidates_);
    }
    void TearDown() override { DestroyAll(hands_); }

private:
    void DestroyAll(engine::ecs::Group<GameEntity>& group) {
        for (const auto& entity : group.GetEntities(buffer_)) entity->isDestroyed(true);
    }

    engine::ecs::Group<GameEntity>& finishedTutorials_;
    engine::ecs::Group<GameEntity>& hands_;
    engine::ecs::Group<GameEntity>& finishedHands_;
    engine::ecs::Group<GameEntity>& candidates_;
    std::vector<Ref<GameEntity>> buffer_;
};

// Leads a newcomer through the map until the first race from it starts: the hand goes to the first chapter still to
// be won, and inside a chapter to its first race still to be won.
class TutorialMapSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    static constexpr TutorialType TutorialMapType = TutorialType::Map;

    TutorialMapSystem(Contexts& contexts, TutorialService& tutorial, AnalyticsService& analytics)
        : ReactiveSystem(contexts.map->CreateCollector(
              {MapMatcher::Chapter().Added(), MapMatcher::Marker().Added(), MapMatcher::Selected().AddedOrRemoved()})),
          game_(*contexts.game),
          tutorial_(tutorial),
          analytics_(analytics) {}

    // Once a race has started from the map, the lesson counts as learned and the map may stand at a later chapter:
    // a lesson of the map that the chain brings after that (a save whose chain fell behind) has nothing to point at,
    // so it ends as the map opens and the chain goes on, rather than the map waiting under it for a tap it never gets.
    void Initialize() override {
        const GameEntity* running = game_.tutorialEntity();
        if (IsState(game_, GameState::Map) && running != nullptr && !running->isFinished() &&
            running->tutorial().tutorialType == TutorialMapType &&
            tutorial_.GetTutorialStorage(TutorialMapType).IsComplete()) {
            tutorial_.EndRunningTutorial();
        }
    }

protected:
    void Execute(std::span<const Ref<MapEntity>> entities) override {
        if (!IsState(game_, GameState::Map) || tutorial_.GetTutorialStorage(TutorialMapType).IsComplete()) return;
        const auto open = [](const MapEntity& entity) {
            return !entity.isFinished() && !entity.isUnavailable() && !entity.isSelected();
        };
        for (const auto& entity : entities) {
            if (entity->hasChapter() && open(*entity)) return Point(*entity, "global_map");
        }
        for (const auto& entity : entities) {
            if (entity->isMarker() && open(*entity)) return Point(*entity, "map");
        }
        tutorial_.HideTutorialHand();
    }

private:
    void Point(MapEntity& entity, std::string_view step) {
        tutorial_.CreateHighlightCandidate(entity, /*isShowTutorialHand=*/true);
        analytics_.CreateTutorialFirebaseEvent(TutorialMapType, step);
    }

    GameContext& game_;
    TutorialService& tutorial_;
    AnalyticsService& analytics_;
};

// What the four garage tutorials share: each is tried as the garage opens, unless a new league is still to be shown,
// and again once it has been; it starts in the garage's front only, once, and only when the player can do what it
// teaches.
class HangarTutorialSystem : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    HangarTutorialSystem(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map,
                         TutorialType type)
        : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::Launched().Removed()})),
          contexts_(contexts),
          map_(std::move(map)),
          prefs_(*services.prefsService()),
          tutorial_(*services.tutorialService()),
          type_(type) {}

    void Initialize() override {
        const MetaEntity* rank = contexts_.meta->rankEntity();
        if (rank != nullptr && !rank->isLaunched()) TryRun();
    }

protected:
    bool Filter(MetaEntity& entity) override { return &entity == contexts_.meta->rankEntity() && !entity.isLaunched(); }
    void Execute(std::span<const Ref<MetaEntity>>) override { TryRun(); }

    // What the player must be able to do now for the tutorial to be worth showing.
    virtual bool CanRun() = 0;

    int FinishedMapRaces() const { return map_->FinishedRaces(); }
    // The player has done what the tutorial teaches without it: it will not come.
    void Learnt() { tutorial_.GetTutorialStorage(type_).SetComplete(); }
    static const TutorialData& Tutorials() { return *Data::Tutorial(); }

    Contexts& contexts_;
    std::shared_ptr<const TutorialMap> map_;
    PrefsService& prefs_;

private:
    void TryRun() {
        if (!IsState(*contexts_.game, GameState::HangarMain) || tutorial_.GetTutorialStorage(type_).IsComplete())
            return;
        if (CanRun()) tutorial_.RunTutorial(type_, 0);
    }

    TutorialService& tutorial_;
    TutorialType type_;
};

// Enough map races won and the gears for the next level of the car in the chosen slot.
class TutorialUpgradeCarSystem final : public HangarTutorialSystem {
public:
    TutorialUpgradeCarSystem(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map)
        : HangarTutorialSystem(contexts, services, std::move(map), TutorialType::CarUpgrade) {}

protected:
    bool CanRun() override {
        if (FinishedMapRaces() < Tutorials().UpgradeCarOnWinCount()) return false;
        const Slot* slot = ShellsStorage::Player(prefs_).ActiveSlot();
        const ShellsUpgradeData* upgrades = Data::ShellsUpgrade();
        if (slot == nullptr || upgrades == nullptr) return false;
        const auto price = upgrades->UpgradePrice(slot->shell.rarityType, slot->shell.level);
        return price && Balance(contexts_.meta->gearsEntity()) >= *price;
    }
};

// A second car to drive, once enough map races are won. A player who already drives another car than the first,
// chosen on the map's panel or given with a bought car, has no need of it: it is marked done instead.
class TutorialCarChangeSlotSystem final : public HangarTutorialSystem {
public:
    TutorialCarChangeSlotSystem(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map)
        : HangarTutorialSystem(contexts, services, std::move(map), TutorialType::CarChangeSlot) {}

protected:
    bool CanRun() override {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        if (storage.SavedSlots().size() < 2 || FinishedMapRaces() < Tutorials().CarChangeSlotOnWinCount()) return false;
        if (storage.ActiveSlotIndex() == 0) return true;
        Learnt();
        return false;
    }
};

// Past the first chapter, with more cars than the garage's places. The subscription's car waits in storage without
// being one too many: it cannot be taken apart, so a lesson on it would point at nothing to do.
class TutorialCarDustingSystem final : public HangarTutorialSystem {
public:
    TutorialCarDustingSystem(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map)
        : HangarTutorialSystem(contexts, services, std::move(map), TutorialType::CarDusting) {}

protected:
    bool CanRun() override {
        const ShellsStorageData* tuning = Data::ShellsStorage();
        if (tuning == nullptr || map_->ActualChapterNumber() <= 1) return false;
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const SubscriptionData* subscription = Data::Subscription();
        const auto spare = std::ranges::count_if(storage.SavedShells(), [&](const Shell& shell) {
            return subscription == nullptr || !subscription->IsSubscriptionShell(shell);
        });
        return static_cast<int>(storage.SavedSlots().size()) + static_cast<int>(spare) > tuning->maxSlotsCount;
    }
};

// Enough map races won and a collected card, not built into the chosen car, with the copies and coins for its next
// level.
class TutorialUpgradeAbilitySystem final : public HangarTutorialSystem {
public:
    TutorialUpgradeAbilitySystem(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map)
        : HangarTutorialSystem(contexts, services, std::move(map), TutorialType::AbilityUpgrade) {}

protected:
    bool CanRun() override {
        if (FinishedMapRaces() < Tutorials().UpgradeAbilityOnWinCount()) return false;
        const Slot* slot = ShellsStorage::Player(prefs_).ActiveSlot();
        const std::int64_t coins = Balance(contexts_.meta->coinsEntity());
        return std::ranges::any_of(CardsProgress::GetCollectedCards(prefs_), [&](CardType card) {
            if (slot != nullptr && std::ranges::find(slot->shell.abilities, card) != slot->shell.abilities.end()) {
                return false;
            }
            const CardUpgradeStorage& upgrade = CardsProgress::GetUpgradeStorage(card, prefs_);
            return CardsProgress::GetPrefsStorage(card, prefs_).Quantity() >= upgrade.UpgradeQuantity() &&
                   coins >= upgrade.UpgradePrice();
        });
    }
};

// The popup that says the garage holds more cars than its places starts the tutorial on it, once.
class TutorialRedundantCarsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TutorialRedundantCarsSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          game_(*contexts.game),
          tutorial_(*services.tutorialService()),
          prefs_(*services.prefsService()) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::ModeSelectLocked;
    }
    void Execute(std::span<const Ref<UiEntity>>) override {
        if (!IsState(game_, GameState::HangarMain) ||
            tutorial_.GetTutorialStorage(TutorialType::CarRedundant).IsComplete()) {
            return;
        }
        tutorial_.RunTutorial(TutorialType::CarRedundant, 0);
        prefs_.SetBool(CarRedundantTutorialPrefs::IsTutorialFourStartedKey, true);
    }

private:
    GameContext& game_;
    TutorialService& tutorial_;
    PrefsService& prefs_;
};

// Reports each step in which the mechanic speaks, under the name of what it teaches, once per installation.
class TutorialAnalyticSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TutorialAnalyticSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Tutorial().Added()})), analytics_(analytics) {}

protected:
    bool Filter(GameEntity& entity) override { return entity.hasTutorial(); }
    void Execute(std::span<const Ref<GameEntity>> entities) override {
        const TutorialComponent& tutorial = entities.front()->tutorial();
        if (!TutorialData::IsShowMechanic(tutorial.step)) return;
        switch (tutorial.tutorialType) {
            case TutorialType::AbilityUpgrade: analytics_.CreateTutorialFirebaseEvent("upgrade_card"); return;
            case TutorialType::CarChangeSlot: analytics_.CreateTutorialFirebaseEvent("change_car"); return;
            case TutorialType::CarDusting:
                if (!analytics_.CreateTutorialFirebaseEvent("hangar_text")) {
                    analytics_.CreateTutorialFirebaseEvent("garage_text");
                }
                return;
            case TutorialType::CarUpgrade: analytics_.CreateTutorialFirebaseEvent("upgrade_car"); return;
            case TutorialType::RaceBossMode:
            case TutorialType::RaceDuelMode:
            case TutorialType::RacePursuitMode: analytics_.CreateTutorialFirebaseEvent("text"); return;
            default: return;
        }
    }

private:
    AnalyticsService& analytics_;
};

template <class S>
S& Needed(S* service, const char* name) {
    if (service == nullptr) throw std::logic_error(std::string("The tutorial's systems need the ") + name);
    return *service;
}

}  // namespace

TutorialSystems::TutorialSystems(Contexts& contexts, Services& services, std::shared_ptr<const TutorialMap> map,
                                 std::unique_ptr<engine::ecs::System> leagueCheck)
    : Feature("TutorialSystems") {
    TutorialService& tutorial = Needed(services.tutorialService(), "tutorial service");
    AnalyticsService& analytics = Needed(services.analyticsService(), "analytics service");
    Needed(map.get(), "map's answers");
    Needed(services.prefsService(), "prefs service");
    Needed(leagueCheck.get(), "league's check");
    Add(std::move(leagueCheck));
    Add<InitTutorialSystem>(contexts, tutorial);
    Add<TutorialCleanupSystem>(contexts);
    Add<TutorialMapSystem>(contexts, tutorial, analytics);
    Add<TutorialUpgradeCarSystem>(contexts, services, map);
    Add<TutorialCarChangeSlotSystem>(contexts, services, map);
    Add<TutorialCarDustingSystem>(contexts, services, map);
    Add<TutorialUpgradeAbilitySystem>(contexts, services, map);
    Add<TutorialRedundantCarsSystem>(contexts, services);
    Add<TutorialAnalyticSystem>(contexts, analytics);
}

}  // namespace game
