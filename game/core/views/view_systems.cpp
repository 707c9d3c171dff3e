/*
 * Turns component changes on entities of many contexts into calls on the view service. Each
 * multi-context system fills a Routes with one collector and one route per context; RoutedSystem
 * then uses an entity's own context to find the route that filters it and wraps it as a
 * ViewEntity. The systems share no state and work through the entities' components, so their order
 * matters: destruction comes first, then the making of views, then parent, position, scale and
 * sibling index, which act on views that must already be there.
 */
#include "game/core/views/view_systems.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/model/ability.h"
#include "game/model/analytics.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/league.h"
#include "game/model/location.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/model/proposal.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/slot.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/trophy.h"
#include "game/model/ui.h"

namespace game {

using engine::ecs::ContextBase;
using engine::ecs::Entity;
using engine::ecs::Ref;

namespace {

// How a system that serves several contexts treats the entities of one of them: whether one still qualifies, how
// the view code sees it, and its rank in the order of destruction.
struct ContextRoute {
    // Checked when the system runs, not when the change was collected, so an entity that no longer
    // qualifies by then is skipped.
    std::function<bool(Entity&)> filter;
    // Left empty for a context whose entities cannot have views.
    std::function<std::unique_ptr<ViewEntity>(Entity&)> wrap;
    // Lower ranks are destroyed first. Only MultiDestroyViewSystem reads it; the default of -1
    // sorts ahead of every rank from 0 up.
    int rank = -1;
};

// The collectors of a multi-context system, one per context, with the route of each context.
struct Routes {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    // Keyed by the context's address, which is what entityContext() is looked up with.
    std::unordered_map<const ContextBase*, ContextRoute> byContext;

    // Registers one context: a collector for the component being added, and a route that hides the
    // entity type E behind Entity&. The collector does not react to the component being removed.
    template <class E, class F>
    Routes& Add(engine::ecs::Context<E>& context, const engine::ecs::Matcher& component, F filter, int rank = -1) {
        collectors.push_back(context.CreateCollector({component.Added()}));
        ContextRoute route;
        // The downcast holds because a route is found only through the entity's own context, and a
        // Context<E> holds entities of type E.
        route.filter = [filter](Entity& entity) { return filter(static_cast<E&>(entity)); };
        // Decided at compile time, so ViewEntityOf is never instantiated for an entity type that
        // does not meet its constraint, such as one that has no view.
        if constexpr (IViewableEntity<E>) {
            route.wrap = [](Entity& entity) -> std::unique_ptr<ViewEntity> {
                return std::make_unique<ViewEntityOf<E>>(static_cast<E&>(entity));
            };
        }
        route.rank = rank;
        // emplace keeps the first route if a context is added twice, while the second collector
        // would still be pushed, so each context belongs in a chain once.
        byContext.emplace(&context, std::move(route));
        return *this;
    }
};

// Base of the systems that serve several contexts. A derived class supplies the routes and
// Execute; filtering and wrapping are settled here by the entity's context.
class RoutedSystem : public engine::ecs::MultiReactiveSystem {
protected:
    // The two moves take different members of the same Routes: the collectors go to the base
    // class, the map stays here.
    explicit RoutedSystem(Routes routes)
        : MultiReactiveSystem(std::move(routes.collectors)), routes_(std::move(routes.byContext)) {}

    // Null when the entity's context was not registered, so callers either check it or rely on
    // Filter having run.
    const ContextRoute* RouteOf(const Entity& entity) const {
        auto found = routes_.find(entity.entityContext());
        return found == routes_.end() ? nullptr : &found->second;
    }
    bool Filter(Entity& entity) override {
        const ContextRoute* route = RouteOf(entity);
        return route && route->filter(entity);
    }
    // Null for an unknown context as well as for one without views, so callers test the result
    // before using it. The wrapper made here holds a reference on the entity for as long as it
    // lives.
    std::unique_ptr<ViewEntity> Wrap(Entity& entity) const {
        const ContextRoute* route = RouteOf(entity);
        return route && route->wrap ? route->wrap(entity) : nullptr;
    }

private:
    std::unordered_map<const ContextBase*, ContextRoute> routes_;
};

// Requires the view service to be registered before the view systems are built; otherwise
// construction stops here with an exception instead of failing at the first view.
IViewService& ViewServiceOf(Services& services) {
    IViewService* service = services.viewService();
    if (!service) throw std::logic_error("the view systems are built before the view service");
    return *service;
}

// Generic, so that one filter serves each context's entity type.
const auto IsDestroyed = [](auto& entity) { return entity.isDestroyed(); };

// Entities without views: analytics records, statistics, motion cells.
class MultiDestroySystem final : public RoutedSystem {
public:
    // Add returns an lvalue reference, so the whole chain is wrapped in std::move: Routes holds
    // unique_ptrs and cannot be copied. The temporary lives until the constructor's parameter has
    // taken its contents.
    explicit MultiDestroySystem(Contexts& contexts)
        : RoutedSystem(std::move(Routes()
                                     .Add(*contexts.analytics, AnalyticsMatcher::Destroyed(), IsDestroyed)
                                     .Add(*contexts.stats, StatsMatcher::Destroyed(), IsDestroyed)
                                     .Add(*contexts.motion, MotionMatcher::Destroyed(), IsDestroyed))) {}

protected:
    void Execute(std::span<const Ref<Entity>> entities) override {
        for (const auto& entity : entities) entity->Destroy();
    }
};

// Among map entities destroyed together: the side panels first, then the markers, then the rest of the map.
class MapEntityDestroyableViewComparer {
public:
    // An entity with a view override gets 0 even when it is also a marker, since that test comes
    // first.
    static int GetOrder(const MapEntity& entity) {
        if (entity.hasViewOverride()) return 0;
        if (entity.isMarker()) return 1;
        return 2;
    }
};

// Entities with views: the view is unbound (back to its pool, or destroyed), then the entity goes. A frame's entities
// go in the order of their kinds, so that what is shown inside another's view goes before it: cards before cars.
class MultiDestroyViewSystem final : public RoutedSystem {
public:
    // The number closing each line is the rank, and it alone sets the order between contexts; the
    // order of the lines does not. Missions and daily gifts share -1 and go before cards at 0,
    // abilities at 1, emitters at 2 and cars at 3; map entities at 13 go before ui at 14, and
    // subscriptions at 18 go last. A new context needs a rank that places it before whatever its
    // views sit inside.
    MultiDestroyViewSystem(Contexts& contexts, IViewService& views)
        : RoutedSystem(std::move(Routes()
                                     .Add(*contexts.emitter, EmitterMatcher::Destroyed(), IsDestroyed, 2)
                                     .Add(*contexts.ability, AbilityMatcher::Destroyed(), IsDestroyed, 1)
                                     .Add(*contexts.car, CarMatcher::Destroyed(), IsDestroyed, 3)
                                     .Add(*contexts.card, CardMatcher::Destroyed(), IsDestroyed, 0)
                                     .Add(*contexts.camera, CameraMatcher::Destroyed(), IsDestroyed, 6)
                                     .Add(*contexts.location, LocationMatcher::Destroyed(), IsDestroyed, 7)
                                     .Add(*contexts.game, GameMatcher::Destroyed(), IsDestroyed, 8)
                                     .Add(*contexts.shell, ShellMatcher::Destroyed(), IsDestroyed, 4)
                                     .Add(*contexts.meta, MetaMatcher::Destroyed(), IsDestroyed, 9)
                                     .Add(*contexts.shop, ShopMatcher::Destroyed(), IsDestroyed, 10)
                                     .Add(*contexts.slot, SlotMatcher::Destroyed(), IsDestroyed, 5)
                                     .Add(*contexts.league, LeagueMatcher::Destroyed(), IsDestroyed, 11)
                                     .Add(*contexts.proposal, ProposalMatcher::Destroyed(), IsDestroyed, 12)
                                     .Add(*contexts.ui, UiMatcher::Destroyed(), IsDestroyed, 14)
                                     .Add(*contexts.mission, MissionMatcher::Destroyed(), IsDestroyed, -1)
                                     .Add(*contexts.trophy, TrophyMatcher::Destroyed(), IsDestroyed, 16)
                                     .Add(*contexts.chest, ChestMatcher::Destroyed(), IsDestroyed, 15)
                                     .Add(*contexts.perk, PerkMatcher::Destroyed(), IsDestroyed, 17)
                                     .Add(*contexts.map, MapMatcher::Destroyed(), IsDestroyed, 13)
                                     .Add(*contexts.dailyGift, DailyGiftMatcher::Destroyed(), IsDestroyed, -1)
                                     .Add(*contexts.subscription, SubscriptionMatcher::Destroyed(), IsDestroyed, 18))),
          views_(views) {}

protected:
    void Execute(std::span<const Ref<Entity>> entities) override {
        // Copied because the incoming span is read-only and sorting needs to move its elements.
        sorted_.assign(entities.begin(), entities.end());
        // A car (3), a map marker (13, order 1), a card (0) and a map entity with a view override
        // (13, order 0) come out as card, car, override, marker. std::sort is not stable, so
        // entities that compare equal go in no fixed order.
        std::sort(sorted_.begin(), sorted_.end(),
                  [this](const Ref<Entity>& a, const Ref<Entity>& b) { return Compare(*a, *b) < 0; });
        for (const auto& entity : sorted_) {
            if (auto wrapped = Wrap(*entity)) views_.DestroyViewAndEntity(*wrapped);
        }
        // Drops the references so that the destroyed entities are not kept counted until the next
        // run; the vector keeps its capacity for reuse.
        sorted_.clear();
    }

private:
    // Negative when a goes first, positive when b does, 0 for a tie. The routes are used without a
    // null check, which relies on Filter letting through only entities that have one.
    int Compare(const Entity& a, const Entity& b) const {
        const int rankA = RouteOf(a)->rank;
        const int rankB = RouteOf(b)->rank;
        if (rankA != rankB) return rankA < rankB ? -1 : 1;
        const auto* mapA = dynamic_cast<const MapEntity*>(&a);
        const auto* mapB = dynamic_cast<const MapEntity*>(&b);
        // Within one rank only map entities are ordered further; two cards, for instance, tie.
        if (!mapA || !mapB) return 0;
        return MapEntityDestroyableViewComparer::GetOrder(*mapA) - MapEntityDestroyableViewComparer::GetOrder(*mapB);
    }

    IViewService& views_;
    std::vector<Ref<Entity>> sorted_;
};

// An entity that names a template and has no view of it yet gets one, an old view going first.
class MultiViewSystem final : public RoutedSystem {
public:
    // No ranks are given, as making views does not sort: entities are handled in the order they
    // arrive.
    MultiViewSystem(Contexts& contexts, IViewService& views)
        : RoutedSystem(std::move(Routes()
                                     .Add(*contexts.car, CarMatcher::Asset(), NeedsView)
                                     .Add(*contexts.card, CardMatcher::Asset(), NeedsView)
                                     .Add(*contexts.emitter, EmitterMatcher::Asset(), NeedsView)
                                     .Add(*contexts.ability, AbilityMatcher::Asset(), NeedsView)
                                     .Add(*contexts.ui, UiMatcher::Asset(), NeedsView)
                                     .Add(*contexts.camera, CameraMatcher::Asset(), NeedsView)
                                     .Add(*contexts.location, LocationMatcher::Asset(), NeedsView)
                                     .Add(*contexts.game, GameMatcher::Asset(), NeedsView)
                                     .Add(*contexts.shell, ShellMatcher::Asset(), NeedsView)
                                     .Add(*contexts.slot, SlotMatcher::Asset(), NeedsView)
                                     .Add(*contexts.meta, MetaMatcher::Asset(), NeedsView)
                                     .Add(*contexts.shop, ShopMatcher::Asset(), NeedsView)
                                     .Add(*contexts.league, LeagueMatcher::Asset(), NeedsView)
                                     .Add(*contexts.proposal, ProposalMatcher::Asset(), NeedsView)
                                     .Add(*contexts.mission, MissionMatcher::Asset(), NeedsView)
                                     .Add(*contexts.chest, ChestMatcher::Asset(), NeedsView)
                                     .Add(*contexts.trophy, TrophyMatcher::Asset(), NeedsView)
                                     .Add(*contexts.perk, PerkMatcher::Asset(), NeedsView)
                                     .Add(*contexts.map, MapMatcher::Asset(), NeedsView)
                                     .Add(*contexts.dailyGift, DailyGiftMatcher::Asset(), NeedsView)
                                     .Add(*contexts.subscription, SubscriptionMatcher::Asset(), NeedsView))),
          views_(views) {}

protected:
    void Execute(std::span<const Ref<Entity>> entities) override {
        for (const auto& entity : entities) {
            auto wrapped = Wrap(*entity);
            if (!wrapped) continue;
            // Called for every entity, with or without a view. It has to precede CreateView, since
            // the new view is recorded on the same entity and would otherwise be the one removed.
            views_.DestroyView(*wrapped);
            // The context comes from the entity itself, because this one loop serves all the
            // registered contexts.
            views_.CreateView(*entity->entityContext(), *wrapped);
        }
    }

private:
    // While isAssetLoaded is set, an added asset is ignored here, so swapping the template of a
    // shown entity takes effect only if the flag is cleared as well.
    static constexpr auto NeedsView = [](auto& entity) { return entity.hasAsset() && !entity.isAssetLoaded(); };
    IViewService& views_;
};

// Hands newly set parents to the view service. It runs after MultiViewSystem, so an entity given
// its asset and its parent together already has its view made when the parent is applied.
class MultiParentSystem final : public RoutedSystem {
public:
    MultiParentSystem(Contexts& contexts, IViewService& views)
        : RoutedSystem(std::move(Routes()
                                     .Add(*contexts.ability, AbilityMatcher::Parent(), HasParent)
                                     .Add(*contexts.camera, CameraMatcher::Parent(), HasParent)
                                     .Add(*contexts.car, CarMatcher::Parent(), HasParent)
                                     .Add(*contexts.card, CardMatcher::Parent(), HasParent)
                                     .Add(*contexts.chest, ChestMatcher::Parent(), HasParent)
                                     .Add(*contexts.dailyGift, DailyGiftMatcher::Parent(), HasParent)
                                     .Add(*contexts.emitter, EmitterMatcher::Parent(), HasParent)
                                     .Add(*contexts.game, GameMatcher::Parent(), HasParent)
                                     .Add(*contexts.league, LeagueMatcher::Parent(), HasParent)
                                     .Add(*contexts.location, LocationMatcher::Parent(), HasParent)
                                     .Add(*contexts.map, MapMatcher::Parent(), HasParent)
                                     .Add(*contexts.meta, MetaMatcher::Parent(), HasParent)
                                     .Add(*contexts.perk, PerkMatcher::Parent(), HasParent)
                                     .Add(*contexts.proposal, ProposalMatcher::Parent(), HasParent)
                                     .Add(*contexts.shell, ShellMatcher::Parent(), HasParent)
                                     .Add(*contexts.slot, SlotMatcher::Parent(), HasParent)
                                     .Add(*contexts.subscription, SubscriptionMatcher::Parent(), HasParent)
                                     .Add(*contexts.trophy, TrophyMatcher::Parent(), HasParent)
                                     .Add(*contexts.ui, UiMatcher::Parent(), HasParent))),
          views_(views) {}

protected:
    void Execute(std::span<const Ref<Entity>> entities) override {
        for (const auto& entity : entities) {
            if (auto wrapped = Wrap(*entity)) views_.SetParent(*wrapped);
        }
    }

private:
    // The parent may have been removed between the change and this run, and ViewEntityOf reads the
    // component without checking, so the filter has to.
    static constexpr auto HasParent = [](auto& entity) { return entity.hasParent(); };
    IViewService& views_;
};

// Cars, emitters and motion cells move their views through their own position listeners.
class MultiPositionSystem final : public RoutedSystem {
public:
    // Only these six contexts have positions applied here; a position set on an entity of another
    // context is not collected by this system.
    MultiPositionSystem(Contexts& contexts, IViewService& views)
        : RoutedSystem(std::move(Routes()
                                     .Add(*contexts.card, CardMatcher::Position(), HasPosition)
                                     .Add(*contexts.ability, AbilityMatcher::Position(), HasPosition)
                                     .Add(*contexts.ui, UiMatcher::Position(), HasPosition)
                                     .Add(*contexts.location, LocationMatcher::Position(), HasPosition)
                                     .Add(*contexts.camera, CameraMatcher::Position(), HasPosition)
                                     .Add(*contexts.map, MapMatcher::Position(), HasPosition))),
          views_(views) {}

protected:
    void Execute(std::span<const Ref<Entity>> entities) override {
        for (const auto& entity : entities) {
            if (auto wrapped = Wrap(*entity)) views_.SetPosition(*wrapped);
        }
    }

private:
    // Guards the unchecked position read in ViewEntityOf against a component removed before the
    // system runs.
    static constexpr auto HasPosition = [](auto& entity) { return entity.hasPosition(); };
    IViewService& views_;
};

// Applies a car's scale straight to its view's node, without the view service. Cars are the only
// context it serves.
class MultiScaleSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    // Three triggers keep the node in step: a new view picks up a scale set before it existed, an
    // added scale is applied, and a removed one is reset.
    explicit MultiScaleSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector(
              {CarMatcher::View().Added(), CarMatcher::Scale().Added(), CarMatcher::Scale().Removed()})) {}

protected:
    // Tests the view and not the scale, so that a removed scale still gets through to be reset. A
    // car scaled before it has a view is dropped here and caught again when its view is added.
    bool Filter(CarEntity& entity) override { return entity.hasView(); }
    void Execute(std::span<const Ref<CarEntity>> entities) override {
        for (const auto& entity : entities) {
            IView* view = entity->view().value.get();
            // The View component can outlast the scene object, in which case its handle is empty.
            if (!view) continue;
            // A car scaled to 2 on each axis that loses its Scale component goes back to 1, 1, 1
            // instead of keeping the last size.
            view->transform().SetLocalScale(entity->hasScale() ? entity->scale().value : engine::Vec3(1, 1, 1));
        }
    }
};

// Applies sibling places for chests only, through the typed SetSiblingIndex, which wraps the
// entity itself, so no route is needed.
class SiblingIndexSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    SiblingIndexSystem(Contexts& contexts, IViewService& views)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::SiblingIndex().Added()})), views_(views) {}

protected:
    // Skips a chest whose index was removed after the change was collected, since the wrapper
    // reads the index unchecked.
    bool Filter(ChestEntity& entity) override { return entity.hasSiblingIndex(); }
    void Execute(std::span<const Ref<ChestEntity>> entities) override {
        for (const auto& entity : entities) views_.SetSiblingIndex(*entity);
    }

private:
    IViewService& views_;
};

}  // namespace

// Fetches the service before delegating, so a missing view service throws before any system is
// built.
ViewSystems::ViewSystems(Contexts& contexts, Services& services) : ViewSystems(contexts, ViewServiceOf(services)) {}

// The systems run in the order they are added. Both destroy systems lead, so an entity that is
// marked destroyed and given an asset in the same frame has lost its components before
// MultiViewSystem filters it, and no view is made for it.
ViewSystems::ViewSystems(Contexts& contexts, IViewService& views) : Feature("View Systems") {
    Add(std::make_unique<MultiDestroySystem>(contexts));
    Add(std::make_unique<MultiDestroyViewSystem>(contexts, views));
    // Must stay ahead of the systems below, which place and size the views it makes.
    Add(std::make_unique<MultiViewSystem>(contexts, views));
    Add(std::make_unique<MultiParentSystem>(contexts, views));
    Add(std::make_unique<MultiPositionSystem>(contexts, views));
    // Reacts to a View being added, so after MultiViewSystem it can size a new car in the same
    // pass; placed earlier, it would leave the new view unscaled until the next one.
    Add(std::make_unique<MultiScaleSystem>(contexts));
    Add(std::make_unique<SiblingIndexSystem>(contexts, views));
}

}  // namespace game
