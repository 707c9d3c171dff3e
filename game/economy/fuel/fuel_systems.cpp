#include "game/economy/fuel/fuel_systems.h"

#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/other/fuel_data.h"
#include "game/data/races/race_data.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/meta.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;

namespace {

// Makes the fuel entity at start, and works its whole units out again when its countdown to a full tank has run out.
class FuelUpdateSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    FuelUpdateSystem(Contexts& contexts, FuelService& fuel)
        : ReactiveSystem(
              contexts.meta->CreateCollector({MetaMatcher::FuelWhole().Added(), MetaMatcher::Integer().Added(),
                                              MetaMatcher::TimeRemaining().Removed()})),
          meta_(*contexts.meta),
          fuel_(fuel) {}

    void Initialize() override {
        meta_.isFuelWhole(true);
        fuel_.SetupFuelWholeEntity(*meta_.fuelWholeEntity());
    }

protected:
    bool Filter(MetaEntity& entity) override {
        return entity.isFuelWhole() && entity.hasInteger() && !entity.hasTimeRemaining();
    }
    void Execute(std::span<const Ref<MetaEntity>> entities) override { fuel_.SetupFuelWholeEntity(*entities.front()); }

private:
    MetaContext& meta_;
    FuelService& fuel_;
};

// The whole units that the counter shows follow the tank up while it fills, one at a time, so that the counter never
// shows less than the tank holds, a race that the tank can pay for starts, and a refill adds to what the player saw.
class FuelWholeRefillSystem final : public engine::ecs::System {
public:
    FuelWholeRefillSystem(Contexts& contexts, FuelService& fuel) : meta_(*contexts.meta), fuel_(fuel) {}

    void Execute() override {
        MetaEntity* entity = meta_.fuelWholeEntity();
        if (entity == nullptr || !entity->hasInteger() || !entity->hasTimeRemaining()) return;
        if (static_cast<int>(fuel_.GetFuel()) > entity->integer().value) fuel_.SetupFuelWholeEntity(*entity);
    }

private:
    MetaContext& meta_;
    FuelService& fuel_;
};

// A watched refill video brings the fuel that the chosen race still lacks, or a fixed amount when it lacks none, and
// lets a waiting race start go on. Any outcome is taken off again at the frame's end, so it is handled once.
class FuelFillWithRewardedVideoSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    FuelFillWithRewardedVideoSystem(Contexts& contexts, FuelService& fuel)
        : ReactiveSystem(contexts.meta->CreateCollector(
              {Matcher::AllOf({MetaMatcher::FuelWhole(), MetaMatcher::AdsResult(), MetaMatcher::Integer()}).Added()})),
          meta_(*contexts.meta),
          map_(*contexts.map),
          fuel_(fuel) {}

    void Cleanup() override {
        MetaEntity* entity = meta_.fuelWholeEntity();
        if (entity && entity->hasAdsResult()) entity->RemoveAdsResult();
    }

protected:
    bool Filter(MetaEntity& entity) override { return entity.isFuelWhole() && entity.hasAdsResult(); }
    void Execute(std::span<const Ref<MetaEntity>> entities) override {
        MetaEntity& entity = *entities.front();
        if (entity.adsResult().value != AdsResultComponent::Type::Watched) return;
        fuel_.IncreaseFuel(static_cast<float>(FuelForVideo(map_, entity.integer().value)));
        fuel_.SetupFuelWholeEntity(entity);
        if (MapEntity* sequence = map_.startSequenceEntity(); sequence && sequence->hasOrder()) {
            sequence->ReplaceOrder(sequence->order().value + 1);
        }
    }

private:
    MetaContext& meta_;
    MapContext& map_;
    FuelService& fuel_;
};

class MetaEntitiesReduceUnscaledTimeSystem final : public engine::ecs::System {
public:
    MetaEntitiesReduceUnscaledTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time),
          timers_(
              contexts.meta->GetGroup(Matcher::AllOf({MetaMatcher::TimeRemaining()})
                                          .WithAnyOf({MetaMatcher::FuelWhole(), MetaMatcher::InterstitialForIdle()}))) {
    }

    void Execute() override {
        const float delta = time_.UnscaledDeltaTime();
        for (const Ref<MetaEntity>& entity : timers_.GetEntities(buffer_)) {
            if (const auto left = CountDown(entity->timeRemaining().value, delta)) {
                entity->ReplaceTimeRemaining(*left);
            } else {
                entity->RemoveTimeRemaining();
            }
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<MetaEntity>& timers_;
    std::vector<Ref<MetaEntity>> buffer_;
};

}  // namespace

int FuelForVideo(MapContext& map, int whole) {
    const MapEntity* race =
        map.GetGroup(Matcher::AllOf({MapMatcher::RaceData(), MapMatcher::Selected()})).GetSingleEntity();
    const int lacking = race ? race->raceData().value->FuelCost() - whole : 0;
    return lacking < 1 ? Data::Fuel()->constantCountFuelByAds : lacking;
}

FuelSystems::FuelSystems(Contexts& contexts, FuelService& fuel, std::unique_ptr<engine::ecs::System> fillNotification)
    : Feature("FuelSystems") {
    Add<FuelUpdateSystem>(contexts, fuel);
    Add<FuelWholeRefillSystem>(contexts, fuel);
    Add<FuelFillWithRewardedVideoSystem>(contexts, fuel);
    Add(std::move(fillNotification));
}

std::unique_ptr<engine::ecs::System> MakeMetaEntitiesReduceUnscaledTimeSystem(Contexts& contexts, ITimeService& time) {
    return std::make_unique<MetaEntitiesReduceUnscaledTimeSystem>(contexts, time);
}

}  // namespace game
