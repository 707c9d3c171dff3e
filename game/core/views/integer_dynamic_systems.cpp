#include "game/core/views/integer_dynamic_systems.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/integer_dynamic_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "game/model/ui.h"
#include "game/model/ui_context_extension.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"

namespace game {

namespace {

using engine::Handle;
using engine::Node;
using engine::ecs::Group;
using engine::ecs::GroupEvent;
using engine::ecs::Matcher;

const Matcher& Counter(bool meta) {
    static const Matcher metaCounter = Matcher::AllOf({MetaMatcher::Long(), MetaMatcher::ActualLong()});
    static const Matcher proposalCounter = Matcher::AllOf({ProposalMatcher::Long(), ProposalMatcher::ActualLong()});
    return meta ? metaCounter : proposalCounter;
}

// What the counters share: their groups, the open popups, the layers and the counter popups found by counter.
class Counters {
public:
    Counters(Contexts& contexts, Handle<Node> uiRoot, Handle<Node> lateUiRoot)
        : ui_(*contexts.ui),
          game_(*contexts.game),
          meta_(contexts.meta->GetGroup(Counter(true))),
          proposals_(contexts.proposal->GetGroup(Counter(false))),
          openPopups_(contexts.ui->GetGroup(UiMatcher::Popup().NoneOf({UiMatcher::Destroyed()}))),
          openAchievements_(UiContextExtension::GetOpenAchievementsPanels(*contexts.ui)),
          uiRoot_(std::move(uiRoot)),
          lateUiRoot_(std::move(lateUiRoot)) {}

    // Whether a counter may move in the screen shown now, and the layer its popup goes on. Only the player's
    // balances move; a popup other than a counter's own or the curtain decides first, then the game state.
    std::optional<Handle<Node>> CanRunDynamicChange(const MetaEntity& counter) {
        for (const auto& popup : openPopups_.GetEntities(popupBuffer_)) {
            const PopupType type = popup->popup().type;
            if (type == PopupType::IntegerDynamic || type == PopupType::SwitchPlane) continue;
            if (type == PopupType::Card && counter.isCoins()) return lateUiRoot_;
            if (type == PopupType::Shell && counter.isGears()) return lateUiRoot_;
            return std::nullopt;
        }
        if (!game_.hasGameState()) return std::nullopt;
        switch (game_.gameState().state) {
            case GameState::HangarMain:
            case GameState::HangarCards:
            case GameState::HangarCars:
            case GameState::HangarCarsDusting:
                // The missions and quests panel stands over the garage's counters: what is claimed there rises
                // once it has closed, where the player sees it.
                if (openAchievements_.count() > 0) return std::nullopt;
                if (counter.isCoins() || counter.isGems() || counter.isRank() || counter.isGears()) return uiRoot_;
                return std::nullopt;
            // Their screens show some of the balances, or none: a rise of another waits for a screen that shows it
            // (the garage), rather than fly to no counter.
            case GameState::League:
            case GameState::Shop:
                if ((counter.isCoins() || counter.isGems() || counter.isGears()) && InSight(counter)) return uiRoot_;
                return std::nullopt;
            default: return std::nullopt;
        }
    }
    std::optional<Handle<Node>> CanRunDynamicChange(const ProposalEntity&) { return std::nullopt; }

    // A counter's label listens for the rewards that land on it while it shows.
    static bool InSight(const MetaEntity& counter) { return counter.hasMetaNewListener(); }

    // The counter popups that show this counter, copied, since callers change them.
    std::vector<Ref<UiEntity>> PopupsOf(engine::ecs::Entity& counter) {
        std::vector<Ref<UiEntity>> popups;
        for (UiEntity* popup :
             ContextsExtensions::GetEntitiesWithIntegerDynamicTarget(ui_, Ref<engine::ecs::Entity>(counter))) {
            popups.emplace_back(*popup);
        }
        return popups;
    }

    // Replaces every counter's target with itself, so that each is judged afresh by the counter system.
    void Retrigger() {
        for (const auto& counter : meta_.GetEntities(metaBuffer_)) counter->ReplaceLong(counter->longValue().value);
        for (const auto& counter : proposals_.GetEntities(proposalBuffer_)) {
            counter->ReplaceLong(counter->longValue().value);
        }
        metaBuffer_.clear();
        proposalBuffer_.clear();
    }

    UiContext& ui() { return ui_; }

private:
    UiContext& ui_;
    GameContext& game_;
    Group<MetaEntity>& meta_;
    Group<ProposalEntity>& proposals_;
    Group<UiEntity>& openPopups_;
    Group<UiEntity>& openAchievements_;
    Handle<Node> uiRoot_;
    Handle<Node> lateUiRoot_;
    std::vector<Ref<MetaEntity>> metaBuffer_;
    std::vector<Ref<ProposalEntity>> proposalBuffer_;
    std::vector<Ref<UiEntity>> popupBuffer_;
};

template <class E>
void Settle(E& counter) {
    counter.ReplaceActualLong(counter.longValue().value);
    counter.isActive(false);
    if (counter.hasIntegerDynamicChangeValue()) counter.RemoveIntegerDynamicChangeValue();
}

// Settles the moving counters that the screen no longer shows, and moves the popups of those it still shows to
// their new layer.
class IntegerDynamicStopper {
public:
    IntegerDynamicStopper(Contexts& contexts, Counters& counters)
        : counters_(counters),
          meta_(contexts.meta->GetGroup(Matcher::AllOf({Counter(true), MetaMatcher::Active()}))),
          proposals_(contexts.proposal->GetGroup(Matcher::AllOf({Counter(false), ProposalMatcher::Active()}))) {}

    void Execute() {
        for (const auto& counter : meta_.GetEntities(metaBuffer_)) Stop(*counter);
        for (const auto& counter : proposals_.GetEntities(proposalBuffer_)) Stop(*counter);
        metaBuffer_.clear();
        proposalBuffer_.clear();
    }

private:
    template <class E>
    void Stop(E& counter) {
        const auto parent = counters_.CanRunDynamicChange(counter);
        for (const auto& popup : counters_.PopupsOf(counter)) {
            if (!parent) {
                popup->isDestroyed(true);
            } else if (!popup->hasParent() || popup->parent().value != *parent) {
                popup->ReplaceParent(*parent, false);
            }
        }
        if (!parent) Settle(counter);
    }

    Counters& counters_;
    Group<MetaEntity>& meta_;
    Group<ProposalEntity>& proposals_;
    std::vector<Ref<MetaEntity>> metaBuffer_;
    std::vector<Ref<ProposalEntity>> proposalBuffer_;
};

// Runs an action when the game state is set or changed.
class OnGameStateSystem : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    OnGameStateSystem(Contexts& contexts, std::function<void()> action)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::GameState(), GroupEvent::Added}})),
          action_(std::move(action)) {}

protected:
    bool Filter(GameEntity& entity) override { return entity.hasGameState(); }
    void Execute(std::span<const Ref<GameEntity>>) override { action_(); }

private:
    std::function<void()> action_;
};

// A state change settles the counters that its screen does not show.
class IntegerDynamicStopOnGameStateSystem final : public OnGameStateSystem {
public:
    IntegerDynamicStopOnGameStateSystem(Contexts& contexts, IntegerDynamicStopper& stopper)
        : OnGameStateSystem(contexts, [&stopper] { stopper.Execute(); }) {}
};

// ...and then lets every counter be judged afresh for the new screen.
class IntegerDynamicTriggerOnGameStateSystem final : public OnGameStateSystem {
public:
    IntegerDynamicTriggerOnGameStateSystem(Contexts& contexts, Counters& counters)
        : OnGameStateSystem(contexts, [&counters] { counters.Retrigger(); }) {}
};

// A popup, or the garage's missions and quests panel, that opens over a moving counter settles it.
class IntegerDynamicStopOnPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    IntegerDynamicStopOnPopupSystem(Contexts& contexts, IntegerDynamicStopper& stopper)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {{&UiMatcher::Popup(), GroupEvent::Added}, {&UiMatcher::AchievementsPanel(), GroupEvent::Added}})),
          stopper_(stopper) {}

protected:
    bool Filter(UiEntity& entity) override {
        return (entity.hasPopup() && entity.popup().type != PopupType::IntegerDynamic) || entity.hasAchievementsPanel();
    }
    void Execute(std::span<const Ref<UiEntity>>) override { stopper_.Execute(); }

private:
    IntegerDynamicStopper& stopper_;
};

// A popup, or the missions and quests panel, opening or closing can free a counter that was waiting.
class IntegerDynamicTriggerOnPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    IntegerDynamicTriggerOnPopupSystem(Contexts& contexts, Counters& counters)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::Popup(), GroupEvent::Added},
                                                       {&UiMatcher::AchievementsPanel(), GroupEvent::Added},
                                                       {&UiMatcher::Destroyed(), GroupEvent::Added}})),
          counters_(counters) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.hasPopup() || entity.hasAchievementsPanel(); }
    void Execute(std::span<const Ref<UiEntity>>) override { counters_.Retrigger(); }

private:
    Counters& counters_;
};

// Counts down the delay of each counter popup; when one runs out, the counters waiting behind it get theirs.
class IntegerDynamicReduceTimeSystem final : public engine::ecs::System {
public:
    IntegerDynamicReduceTimeSystem(Contexts& contexts, Counters& counters, ITimeService& timeService)
        : counters_(counters),
          timeService_(timeService),
          waiting_(contexts.ui->GetGroup(
              Matcher::AllOf({UiMatcher::Popup(), UiMatcher::IntegerDynamicTarget(), UiMatcher::TimeRemaining()}))) {}

    void Execute() override {
        const float dt = timeService_.DeltaTime();
        bool ranOut = false;
        for (const auto& popup : waiting_.GetEntities(buffer_)) {
            if (const auto left = CountDown(popup->timeRemaining().value, dt)) {
                popup->ReplaceTimeRemaining(*left);
            } else {
                popup->RemoveTimeRemaining();
                ranOut = true;
            }
        }
        buffer_.clear();
        if (ranOut) counters_.Retrigger();
    }

private:
    Counters& counters_;
    ITimeService& timeService_;
    Group<UiEntity>& waiting_;
    std::vector<Ref<UiEntity>> buffer_;
};

// Judges each counter whose target was set: a fall starts counting down where the screen allows it (else jumps), a
// rise gets a counter popup when none is flying yet.
class MultiIntegerDynamicSystem final : public engine::ecs::System {
public:
    MultiIntegerDynamicSystem(Contexts& contexts, Counters& counters)
        : counters_(counters),
          meta_(contexts.meta->CreateCollector({{&MetaMatcher::Long(), GroupEvent::Added}})),
          proposals_(contexts.proposal->CreateCollector({{&ProposalMatcher::Long(), GroupEvent::Added}})),
          flying_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::Popup(), UiMatcher::TimeRemaining()}))) {}

    void Execute() override {
        Judge(*meta_, metaBuffer_);
        Judge(*proposals_, proposalBuffer_);
    }
    void ActivateReactiveSystems() override {
        meta_->Activate();
        proposals_->Activate();
    }
    void DeactivateReactiveSystems() override {
        meta_->Deactivate();
        proposals_->Deactivate();
    }
    void ClearReactiveSystems() override {
        meta_->ClearCollectedEntities();
        proposals_->ClearCollectedEntities();
    }

private:
    template <class E>
    void Judge(engine::ecs::Collector<E>& collector, std::vector<Ref<E>>& buffer) {
        buffer.assign(collector.collectedEntities().begin(), collector.collectedEntities().end());
        collector.ClearCollectedEntities();
        for (const auto& counter : buffer) {
            if (counter->hasLong() && counter->hasActualLong()) Judge(*counter);
        }
        buffer.clear();
    }

    template <class E>
    void Judge(E& counter) {
        const std::int64_t target = counter.longValue().value;
        const std::int64_t shown = counter.actualLong().value;
        // Without its timing a counter cannot move, so it shows its amount at once rather than not at all.
        const IntegerDynamicData* timing = Data::IntegerDynamic();
        if (timing == nullptr) {
            if (shown != target) counter.ReplaceActualLong(target);
            return;
        }
        if (shown > target) {
            const auto parent = counters_.CanRunDynamicChange(counter);
            if (counter.hasIntegerDynamicChangeValue() || !parent || !counters_.PopupsOf(counter).empty()) {
                counter.ReplaceActualLong(target);
                return;
            }
            counter.AddIntegerDynamicChangeValue(shown, 0.0f, timing->GetDecreaseDuration(counter));
            counter.isActive(true);
        } else if (shown < target) {
            const auto parent = counters_.CanRunDynamicChange(counter);
            if (!parent) return;
            if (counters_.PopupsOf(counter).empty() && flying_.count() == 0) {
                auto& popup = counters_.ui().CreateEntity();
                popup.AddPopup(PopupType::IntegerDynamic);
                popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::IntegerDynamic).popup);
                popup.AddParent(*parent, false);
                popup.AddIntegerDynamicTarget(Ref<engine::ecs::Entity>(counter));
                popup.ReplaceTimeRemaining(timing->otherValuesDelay);
                if (counter.hasIntegerDynamicChangeValue()) counter.RemoveIntegerDynamicChangeValue();
            }
            counter.isActive(true);
        }
    }

    Counters& counters_;
    std::unique_ptr<engine::ecs::Collector<MetaEntity>> meta_;
    std::unique_ptr<engine::ecs::Collector<ProposalEntity>> proposals_;
    Group<UiEntity>& flying_;
    std::vector<Ref<MetaEntity>> metaBuffer_;
    std::vector<Ref<ProposalEntity>> proposalBuffer_;
};

// Moves the shown amounts of the counting counters a frame's worth toward their targets; the last frame lands on
// the target exactly, whatever it became meanwhile.
class IntegerDynamicValueChangeSystem final : public engine::ecs::System {
public:
    IntegerDynamicValueChangeSystem(Contexts& contexts, ITimeService& timeService)
        : timeService_(timeService),
          meta_(contexts.meta->GetGroup(Matcher::AllOf({Counter(true), MetaMatcher::IntegerDynamicChangeValue()}))),
          proposals_(contexts.proposal->GetGroup(
              Matcher::AllOf({Counter(false), ProposalMatcher::IntegerDynamicChangeValue()}))) {}

    void Execute() override {
        const float dt = timeService_.DeltaTime();
        for (const auto& counter : meta_.GetEntities(metaBuffer_)) Step(*counter, dt);
        for (const auto& counter : proposals_.GetEntities(proposalBuffer_)) Step(*counter, dt);
        metaBuffer_.clear();
        proposalBuffer_.clear();
    }

private:
    template <class E>
    static void Step(E& counter, float dt) {
        const auto change = counter.integerDynamicChangeValue();
        const std::int64_t target = counter.longValue().value;
        // A count of no length is over at once.
        const float t = change.totalTime > 0 ? std::clamp(change.elapsedTime / change.totalTime, 0.0f, 1.0f) : 1.0f;
        const float start = static_cast<float>(change.startValue);
        const auto shown = static_cast<std::int64_t>(start + (static_cast<float>(target) - start) * t);
        if (shown != counter.actualLong().value) counter.ReplaceActualLong(shown);
        const float elapsed = change.elapsedTime + dt;
        counter.ReplaceIntegerDynamicChangeValue(change.startValue, elapsed, change.totalTime);
        if (elapsed >= change.totalTime) {
            counter.ReplaceActualLong(target);
            counter.RemoveIntegerDynamicChangeValue();
            counter.isActive(false);
        }
    }

    ITimeService& timeService_;
    Group<MetaEntity>& meta_;
    Group<ProposalEntity>& proposals_;
    std::vector<Ref<MetaEntity>> metaBuffer_;
    std::vector<Ref<ProposalEntity>> proposalBuffer_;
};

// Owns what the systems share, and goes first so that it outlives them.
class IntegerDynamicState final : public engine::ecs::System {
public:
    IntegerDynamicState(Contexts& contexts, Handle<Node> uiRoot, Handle<Node> lateUiRoot)
        : counters(contexts, std::move(uiRoot), std::move(lateUiRoot)), stopper(contexts, counters) {}

    Counters counters;
    IntegerDynamicStopper stopper;
};

}  // namespace

IntegerDynamicSystems::IntegerDynamicSystems(Contexts& contexts, Services& services, Handle<Node> uiRoot,
                                             Handle<Node> lateUiRoot)
    : IntegerDynamicSystems(contexts, *services.timeService(), std::move(uiRoot), std::move(lateUiRoot)) {}

IntegerDynamicSystems::IntegerDynamicSystems(Contexts& contexts, ITimeService& timeService, Handle<Node> uiRoot,
                                             Handle<Node> lateUiRoot)
    : Feature("IntegerDynamicSystems") {
    auto& state = Add<IntegerDynamicState>(contexts, std::move(uiRoot), std::move(lateUiRoot));
    Add<IntegerDynamicStopOnGameStateSystem>(contexts, state.stopper);
    Add<IntegerDynamicStopOnPopupSystem>(contexts, state.stopper);
    Add<IntegerDynamicTriggerOnGameStateSystem>(contexts, state.counters);
    Add<IntegerDynamicTriggerOnPopupSystem>(contexts, state.counters);
    Add<IntegerDynamicReduceTimeSystem>(contexts, state.counters, timeService);
    Add<MultiIntegerDynamicSystem>(contexts, state.counters);
    Add<IntegerDynamicValueChangeSystem>(contexts, timeService);
}

}  // namespace game
