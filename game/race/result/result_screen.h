#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/feature.h"
#include "game/model/ui.h"

namespace game {

class GameEntity;
class GameService;

// The result screen's timing, in the race's features: the screen waits while the camera shows the finish, longer
// when the player's car was destroyed, before its panels come.
class ResultScreenSystems final : public Feature {
public:
    ResultScreenSystems(Contexts& contexts, Services& services);
};

// The result screen's steps that follow its waits: after the first, the popup of the cards that a won boss race's act
// opens, the call-out of the player's place (or of a boss race's verdict) and the second wait. They run with the
// interface's countdowns, right after them.
class ResultScreenDelaySystems final : public Feature {
public:
    ResultScreenDelaySystems(Contexts& contexts, Services& services);
};

// The result screen's panels: once the screen has waited, what lies behind it blurs and the leaderboard panel of the
// player's place comes, a win's or a loss's. A win rains confetti from the start and bursts more with its panel. When
// the player's finish is not recorded yet as the wait ends, the panel comes as soon as it is.
class ResultScreenPanelsBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public IDelayTimeListener,
                                          public IDelayTimeRemovedListener,
                                          private engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<ResultScreenPanelsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnDelayTime(UiEntity& entity, float value) override;
    void OnDelayTimeRemoved(UiEntity& entity) override;

    engine::Handle<engine::Node> panelsRoot;
    engine::Handle<engine::Node> confettiRoot;
    engine::Handle<engine::Node> mainConfettiRoot;

private:
    void OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}
    void ShowPanels(const GameEntity& record);
    void StopWatchingRecords();

    Contexts* contexts_ = nullptr;
    engine::ecs::Ref<UiEntity> screen_;
    // The player's finish records, while the panels wait for the first.
    engine::ecs::Group<GameEntity>* watchedRecords_ = nullptr;
    bool shown_ = false;
};

// The pursuit result's panels: once the screen has waited, what lies behind it blurs and the panel of the outcome
// comes, an escape's with what the race gave beside it, or a capture's.
class ResultScreenPursuitPanelsBehaviour final : public engine::Script,
                                                 public IEventListener,
                                                 public IDelayTimeListener,
                                                 public IDelayTimeRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ResultScreenPursuitPanelsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnDelayTime(UiEntity& entity, float value) override;
    void OnDelayTimeRemoved(UiEntity& entity) override;

    engine::Handle<engine::Node> panelsRoot;

private:
    void ShowPanels();

    Contexts* contexts_ = nullptr;
    engine::ecs::Ref<UiEntity> screen_;
    bool shown_ = false;
};

// The continue button of a result panel: back to the garage, through the curtain.
class ResultScreenContinueBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ResultScreenContinueBehaviour>& type);

    void CreateListeners(engine::ecs::Entity&, const ViewServices& game) override;
    void DestroyListeners() override {}
    void SetHangarStateWithSwitchPlane();

private:
    GameService* gameService_ = nullptr;
    bool left_ = false;
};

}  // namespace game
