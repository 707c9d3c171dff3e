#include "game/core/time/time_validation_systems.h"

#include <tuple>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/time/time_validation_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/achievement_type.h"
#include "game/types/game_state.h"

namespace game {

namespace {

using engine::ecs::Collector;
using engine::ecs::Group;
using engine::ecs::GroupEvent;
using engine::ecs::Matcher;

// One context's requesters and the collector that notices new ones.
template <class E>
struct Requesters {
    template <class Context>
    Requesters(Context& context, const Matcher& matcher)
        : collector(context.CreateCollector({{&matcher, GroupEvent::Added}})) {}

    // Whether a collected entity still asks; empties the collector either way.
    bool TakeAsking() {
        bool asking = false;
        for (const auto& entity : collector->collectedEntities())
            asking = asking || entity->isTimeValidationRequested();
        collector->ClearCollectedEntities();
        return asking;
    }

    std::unique_ptr<Collector<E>> collector;
};

// The requests of the kinds that ask with a second component; collectors and groups keep copies of their matchers.
const Matcher& ChestRequest() {
    static const Matcher matcher =
        Matcher::AllOf({ChestMatcher::OpeningChest(), ChestMatcher::TimeValidationRequested()});
    return matcher;
}
const Matcher& ProposalRequest() {
    static const Matcher matcher =
        Matcher::AllOf({ProposalMatcher::Proposal(), ProposalMatcher::TimeValidationRequested()});
    return matcher;
}
const Matcher& MiniEventRequest() {
    static const Matcher matcher = Matcher::AllOf({UiMatcher::MiniEventType(), UiMatcher::TimeValidationRequested()});
    return matcher;
}
const Matcher& DestroyedPanel() {
    static const Matcher matcher = Matcher::AllOf({UiMatcher::AchievementsPanel(), UiMatcher::Destroyed()});
    return matcher;
}

// Starts one validation for all the requests that came since its last run, however many there were.
class TimeValidationStartSystem final : public engine::ecs::System {
public:
    TimeValidationStartSystem(Contexts& contexts, ITimeValidationService& timeValidationService)
        : timeValidationService_(timeValidationService),
          requesters_(Requesters<ChestEntity>(*contexts.chest, ChestRequest()),
                      Requesters<DailyGiftEntity>(*contexts.dailyGift, DailyGiftMatcher::TimeValidationRequested()),
                      Requesters<MetaEntity>(*contexts.meta, MetaMatcher::TimeValidationRequested()),
                      Requesters<MissionEntity>(*contexts.mission, MissionMatcher::TimeValidationRequested()),
                      Requesters<ProposalEntity>(*contexts.proposal, ProposalRequest()),
                      Requesters<ShopEntity>(*contexts.shop, ShopMatcher::TimeValidationRequested()),
                      Requesters<UiEntity>(*contexts.ui, MiniEventRequest())) {}

    void Execute() override {
        bool asked = false;
        std::apply([&](auto&... kind) { ((asked = kind.TakeAsking() || asked), ...); }, requesters_);
        if (asked) timeValidationService_.StartTimeValidation();
    }
    void ActivateReactiveSystems() override {
        std::apply([](auto&... kind) { (kind.collector->Activate(), ...); }, requesters_);
    }
    void DeactivateReactiveSystems() override {
        std::apply([](auto&... kind) { (kind.collector->Deactivate(), ...); }, requesters_);
    }
    void ClearReactiveSystems() override {
        std::apply([](auto&... kind) { (kind.collector->ClearCollectedEntities(), ...); }, requesters_);
    }

private:
    ITimeValidationService& timeValidationService_;
    std::tuple<Requesters<ChestEntity>, Requesters<DailyGiftEntity>, Requesters<MetaEntity>, Requesters<MissionEntity>,
               Requesters<ProposalEntity>, Requesters<ShopEntity>, Requesters<UiEntity>>
        requesters_;
};

// Withdraws requests of some kinds: the flag is cleared on a snapshot, since clearing it takes the entity out of the
// group being walked. A request already sent goes on; its answer just no longer reaches these entities.
class RequestCanceller {
public:
    explicit RequestCanceller(Contexts& contexts)
        : chests_(contexts.chest->GetGroup(ChestRequest().NoneOf({ChestMatcher::Destroyed()}))),
          proposals_(contexts.proposal->GetGroup(ProposalRequest())),
          meta_(contexts.meta->GetGroup(MetaMatcher::TimeValidationRequested())),
          miniEvents_(contexts.ui->GetGroup(MiniEventRequest().NoneOf({UiMatcher::Destroyed()}))),
          shop_(contexts.shop->GetGroup(ShopMatcher::TimeValidationRequested())),
          missions_(contexts.mission->GetGroup(MissionMatcher::TimeValidationRequested())) {}

    // The requests that belong to the hangar's screen: opening chests, the offer proposal, meta and mini events.
    void CancelHangar() {
        Clear(chests_, chestBuffer_);
        Clear(proposals_, proposalBuffer_);
        Clear(meta_, metaBuffer_);
        Clear(miniEvents_, uiBuffer_);
    }
    void CancelShop() { Clear(shop_, shopBuffer_); }
    void CancelMissions() { Clear(missions_, missionBuffer_); }

private:
    template <class E>
    static void Clear(Group<E>& group, std::vector<Ref<E>>& buffer) {
        for (const auto& entity : group.GetEntities(buffer)) entity->isTimeValidationRequested(false);
        buffer.clear();
    }

    Group<ChestEntity>& chests_;
    Group<ProposalEntity>& proposals_;
    Group<MetaEntity>& meta_;
    Group<UiEntity>& miniEvents_;
    Group<ShopEntity>& shop_;
    Group<MissionEntity>& missions_;
    std::vector<Ref<ChestEntity>> chestBuffer_;
    std::vector<Ref<ProposalEntity>> proposalBuffer_;
    std::vector<Ref<MetaEntity>> metaBuffer_;
    std::vector<Ref<UiEntity>> uiBuffer_;
    std::vector<Ref<ShopEntity>> shopBuffer_;
    std::vector<Ref<MissionEntity>> missionBuffer_;
};

// Leaving the hangar for any other state withdraws the hangar's requests.
class TimeValidationCancelHangarMainSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TimeValidationCancelHangarMainSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::GameState(), GroupEvent::Added}})),
          canceller_(contexts) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasGameState() && entity.gameState().state != GameState::HangarMain;
    }
    void Execute(std::span<const Ref<GameEntity>>) override { canceller_.CancelHangar(); }

private:
    RequestCanceller canceller_;
};

// A popup of any kind covers the hangar and the shop, so their requests are withdrawn.
class TimeValidationCancelOnPopupSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit TimeValidationCancelOnPopupSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::Popup(), GroupEvent::Added}})),
          canceller_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.hasPopup(); }
    void Execute(std::span<const Ref<UiEntity>>) override {
        canceller_.CancelHangar();
        canceller_.CancelShop();
    }

private:
    RequestCanceller canceller_;
};

// The missions' requests belong to the daily panel that shows them: it going away withdraws them.
class TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({{&DestroyedPanel(), GroupEvent::Added}})),
          canceller_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasAchievementsPanel() && entity.achievementsPanel().value == AchievementType::Daily &&
               entity.isDestroyed();
    }
    void Execute(std::span<const Ref<UiEntity>>) override { canceller_.CancelMissions(); }

private:
    RequestCanceller canceller_;
};

// So does the daily panel opening or changing: what it shows asks afresh.
class TimeValidationCancelOnAchievementsPanelDailySystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit TimeValidationCancelOnAchievementsPanelDailySystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({{&UiMatcher::AchievementsPanel(), GroupEvent::Added}})),
          canceller_(contexts) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasAchievementsPanel() && entity.achievementsPanel().value == AchievementType::Daily;
    }
    void Execute(std::span<const Ref<UiEntity>>) override { canceller_.CancelMissions(); }

private:
    RequestCanceller canceller_;
};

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
    bool Filter(MetaEntity& entity) override { return entity.isInternetAvailable(); }
    void Execute(std::span<const Ref<MetaEntity>>) override { timeValidationService_.StartTimeValidation(); }

private:
    ITimeValidationService& timeValidationService_;
};

}  // namespace

TimeValidationSystems::TimeValidationSystems(Contexts& contexts, Services& services)
    : TimeValidationSystems(contexts, *services.timeValidationService()) {}

TimeValidationSystems::TimeValidationSystems(Contexts& contexts, ITimeValidationService& timeValidationService)
    : Feature("TimeValidationSystems") {
    Add<TimeValidationStartSystem>(contexts, timeValidationService);
    Add<TimeValidationCancelHangarMainSystem>(contexts);
    Add<TimeValidationCancelOnPopupSystem>(contexts);
    Add<TimeValidationCancelOnAchievementsPanelDailyDestroyedSystem>(contexts);
    Add<TimeValidationCancelOnAchievementsPanelDailySystem>(contexts);
}

InternetSystems::InternetSystems(Contexts& contexts, Services& services)
    : InternetSystems(contexts, *services.internetService(), *services.timeValidationService()) {}

InternetSystems::InternetSystems(Contexts& contexts, InternetService& internetService,
                                 ITimeValidationService& timeValidationService)
    : Feature("InternetSystems") {
    Add<InternetAvailabilityUpdateSystem>(contexts, internetService);
    Add<RequestValidationByInternetAvailabilitySystem>(contexts, timeValidationService);
}

}  // namespace game
