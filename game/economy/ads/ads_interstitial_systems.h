#pragma once

#include <span>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"
#include "game/model/game.h"
#include "game/model/meta.h"

namespace game {

class AdsService;
class AnalyticsService;
class Contexts;
class GdprService;
class Services;

// Hands the first interstitial request of a run to the interstitial, unless the player has no ads; every request of
// the run is taken away.
class AdsInterstitialRequestSystem final : public engine::ecs::MultiReactiveSystem {
public:
    AdsInterstitialRequestSystem(Contexts& contexts, Services& services);
    AdsInterstitialRequestSystem(Contexts& contexts, AdsService& adsService, AnalyticsService& analyticsService);

protected:
    bool Filter(engine::ecs::Entity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) override;

private:
    AdsService& adsService_;
    AnalyticsService& analyticsService_;
};

// The race's: a result makes an interstitial due for when the main hangar is next entered.
class InterstitialAfterClaimSetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    InterstitialAfterClaimSetSystem(Contexts& contexts, Services& services);
    InterstitialAfterClaimSetSystem(Contexts& contexts, AdsService& adsService);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    AdsService& adsService_;
};

// Entering the main hangar asks for the interstitial that a result made due (a tutorial step drops it instead); once
// the request is taken, the due mark goes.
class InterstitialAfterClaimPresentSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit InterstitialAfterClaimPresentSystem(Contexts& contexts);
    void Initialize() override;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    Contexts& contexts_;
};

// Each idle period in the garage or on the map asks for an interstitial, unless a tutorial step, the loading view or
// a touch block stands; the period starts again either way, and a touch starts it afresh.
class InterstitialForIdleSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    InterstitialForIdleSystem(Contexts& contexts, AdsService& adsService);
    void Initialize() override;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    Contexts& contexts_;
    AdsService& adsService_;
};

// A return from the background to the garage or the map asks for an interstitial, unless a tutorial step, the loading
// view or a touch block stands, or the player had left to read the terms of use.
class InterstitialOnAppForegroundSystem final : public engine::ecs::ReactiveSystem<MetaEntity>,
                                                public engine::Trackable {
public:
    InterstitialOnAppForegroundSystem(Contexts& contexts, GdprService* gdprService);
    void Initialize() override;
    void TearDown() override;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    void OnApplicationEnteredBackground(bool entered);

    Contexts& contexts_;
    GdprService* gdprService_;
    bool wereTermsOfUseShown_ = false;
    engine::Connection background_;
    engine::Connection termsOfUse_;
};

// The garage's and the map's interstitials: after an idle period and on the return from the background.
class InterstitialHangarMapSystems final : public Feature {
public:
    InterstitialHangarMapSystems(Contexts& contexts, Services& services);
};

}  // namespace game
