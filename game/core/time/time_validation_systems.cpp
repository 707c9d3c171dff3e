/*
 * Gathers the server-time requests flagged on entities into calls to StartTimeValidation, and
 * withdraws them when the screen behind them changes. The five systems of TimeValidationSystems
 * share one list of request kinds: the start system drains the kinds' collectors, while the four
 * reactive ones hand their own RequestWithdrawal bit to Withdraw, which clears the flags of the
 * kinds that name it. InternetSystems works without that list: one system copies reachability into
 * the Meta context, and the other reacts to that flag by starting a validation directly.
 */
#include "game/core/time/time_validation_systems.h"

#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/time/time_validation_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/achievement_type.h"
#include "game/types/game_state.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;

using Kinds = std::shared_ptr<TimeValidationRequestKinds>;

// A function static, so the address given to CreateCollector stays good after the constructor that
// takes it returns.
const Matcher& DestroyedPanel() {
    static const Matcher matcher = Matcher::AllOf({UiMatcher::AchievementsPanel(), UiMatcher::Destroyed()});
    return matcher;
}

// Withdraws the requests of every kind that the given screen's going away takes back.
void Withdraw(TimeValidationRequestKinds& kinds, RequestWithdrawal screen) {
    for (const auto& kind : kinds) {
        // withdrawnOn is a set of bits, and this & yields a bool. A kind on LeavingHangar | Popup
        // holds 1 | 2 = 3: Popup gives 3 & 2 = 2 and withdraws it, DailyPanel gives 3 & 4 = 0 and
        // leaves it. A kind on Never holds 0 and matches no screen.
        if (kind->withdrawnOn() & screen) kind->Withdraw();
    }
}

// Starts one validation for all the requests that came since its last run, however many there were.
class TimeValidationStartSystem final : public engine::ecs::System {
public:
    TimeValidationStartSystem(ITimeValidationService& timeValidationService, Kinds kinds)
        : timeValidationService_(timeValidationService), kinds_(std::move(kinds)) {}

    void Execute() override {
        bool asked = false;
        // TakeAsking stands left of the || so that it runs for every kind even once one has asked.
        // The other way round, the later kinds would be skipped, their collectors would stay full,
        // and the next run would start a second validation for the same requests.
        for (const auto& kind : *kinds_) asked = kind->TakeAsking() || asked;
        if (asked) timeValidationService_.StartTimeValidation();
    }
    // The collectors live in the kinds and not in a reactive base class, so this system has to
    // pass activation, deactivation and clearing on to them. The withdrawing systems share the
    // kinds but leave this to it.
    void ActivateReactiveSystems() override {
        for (const auto& kind : *kinds_) kind->Activate();
    }
    void DeactivateReactiveSystems() override {
        for (const auto& kind : *kinds_) kind->Deactivate();
    }
    // Empties the collectors but leaves the entities' flags set, so requests dropped here can
    // still be withdrawn later.
    void ClearReactiveSystems() override {
        for (const auto& kind : *kinds_) kind->Clear();
    }

private:
    ITimeValidationService& timeValidationService_;
    Kinds kinds_;
};

// Leaving the hangar for any other state withdraws the hangar's requests.
class TimeValidationCancelHangarMainSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TimeValidationCancelHangarMainSystem(Contexts& contexts, Kinds kinds)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::GameState(), GroupEvent::Added}})),
          kinds_(std::move(kinds)) {}

protected:
    // Looks only at the state now held, not at the one before it: a change between two states
    // outside the hangar withdraws too, while arriving at HangarMain does not.
    bool Filter(GameEntity& entity) override {
        return entity.hasGameState() && entity.gameState().state != GameState::HangarMain;
    }
    // The entities only tell that the change happened. One pass over the kinds covers them all,
    // however many were collected.
    void Execute(std::span<const Ref<GameEntity>>) override { Withdraw(*kinds_, RequestWithdrawal::LeavingHangar); }

private:
    Kinds kinds_;
};

// A popup of any kind covers the hangar and the shop, so their requests are withdrawn.
class TimeValidationCancelOnPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TimeValidationCancelOnPopupSystem(Contexts& contexts, Kinds kinds)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::Popup(), GroupEvent::Added}})),
          kinds_(std::move(kinds)) {}

protected:
    // Checked again because the popup may have been taken off the entity between being collected
    // and this run.
    bool Filter(UiEntity& entity) override { return entity.hasPopup(); }
    void Execute(std::span<const Ref<UiEntity>>) override { Withdraw(*kinds_, RequestWithdrawal::Popup); }

private:
    Kinds kinds_;
};

// The missions' requests belong to the daily panel that shows them: it going away withdraws them.
class TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem(Contexts& contexts, Kinds kinds)
        : ReactiveSystem(contexts.ui->CreateCollector({{&DestroyedPanel(), GroupEvent::Added}})),
          kinds_(std::move(kinds)) {}

protected:
    // The component is tested before its value is read, since the entity may have lost it after
    // being collected. Panels of other achievement types leave the missions' requests alone.
    bool Filter(UiEntity& entity) override {
        return entity.hasAchievementsPanel() && entity.achievementsPanel().value == AchievementType::Daily &&
               entity.isDestroyed();
    }
    void Execute(std::span<const Ref<UiEntity>>) override { Withdraw(*kinds_, RequestWithdrawal::DailyPanel); }

private:
    Kinds kinds_;
};

// So does the daily panel opening or changing: what it shows asks afresh.
class TimeValidationCancelOnAchievementsPanelDailySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TimeValidationCancelOnAchievementsPanelDailySystem(Contexts& contexts, Kinds kinds)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::AchievementsPanel(), GroupEvent::Added}})),
          kinds_(std::move(kinds)) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasAchievementsPanel() && entity.achievementsPanel().value == AchievementType::Daily;
    }
    // Passes the same bit as the system for the destroyed panel, so a kind that names DailyPanel
    // is withdrawn at both ends of the panel's life and cannot choose only one.
    void Execute(std::span<const Ref<UiEntity>>) override { Withdraw(*kinds_, RequestWithdrawal::DailyPanel); }

private:
    Kinds kinds_;
};

// Polls the service on each run and writes the answer whether or not it changed; the reactive
// system below depends on this flag and does not ask the service itself.
class InternetAvailabilityUpdateSystem final : public engine::ecs::System {
public:
    InternetAvailabilityUpdateSystem(Contexts& contexts, InternetService& internetService)
        : meta_(*contexts.meta), internetService_(internetService) {}

    void Execute() override { meta_.isInternetAvailable(internetService_.IsInternetAvailable()); }

private:
    MetaContext& meta_;
    InternetService& internetService_;
};

// Reachability coming back is a good moment to fetch the server time that failed before.
class RequestValidationByInternetAvailabilitySystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    RequestValidationByInternetAvailabilitySystem(Contexts& contexts, ITimeValidationService& timeValidationService)
        : ReactiveSystem(contexts.meta->CreateCollector({{&MetaMatcher::InternetAvailable(), GroupEvent::Added}})),
          timeValidationService_(timeValidationService) {}

protected:
    // Lets through only a flag that is still set, so a connection lost again before this run
    // starts nothing.
    bool Filter(MetaEntity& entity) override { return entity.isInternetAvailable(); }
    // Goes straight to the service, past the request kinds, so a validation starts even when no
    // entity is asking.
    void Execute(std::span<const Ref<MetaEntity>>) override { timeValidationService_.StartTimeValidation(); }

private:
    ITimeValidationService& timeValidationService_;
};

}  // namespace

// Both services are dereferenced or bound by reference, here and in InternetSystems, so they must
// exist before the features are built and outlive them.
TimeValidationSystems::TimeValidationSystems(Contexts& contexts, Services& services, TimeValidationRequestKinds kinds)
    : TimeValidationSystems(contexts, *services.timeValidationService(), std::move(kinds)) {}

TimeValidationSystems::TimeValidationSystems(Contexts& contexts, ITimeValidationService& timeValidationService,
                                             TimeValidationRequestKinds kinds)
    : Feature("TimeValidationSystems") {
    // The kinds are held by unique_ptr and cannot be copied for each system, so the list is moved
    // once into shared ownership and lives as long as the last system holding it. Withdrawing
    // through one system therefore acts on the same collectors and groups that the start system
    // reads.
    const auto shared = std::make_shared<TimeValidationRequestKinds>(std::move(kinds));
    Add<TimeValidationStartSystem>(timeValidationService, shared);
    Add<TimeValidationCancelHangarMainSystem>(contexts, shared);
    Add<TimeValidationCancelOnPopupSystem>(contexts, shared);
    Add<TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem>(contexts, shared);
    Add<TimeValidationCancelOnAchievementsPanelDailySystem>(contexts, shared);
}

InternetSystems::InternetSystems(Contexts& contexts, Services& services)
    : InternetSystems(contexts, *services.internetService(), *services.timeValidationService()) {}

InternetSystems::InternetSystems(Contexts& contexts, InternetService& internetService,
                                 ITimeValidationService& timeValidationService)
    : Feature("InternetSystems") {
    // Listed ahead of the system that reacts to the flag it writes.
    Add<InternetAvailabilityUpdateSystem>(contexts, internetService);
    Add<RequestValidationByInternetAvailabilitySystem>(contexts, timeValidationService);
}

}  // namespace game
