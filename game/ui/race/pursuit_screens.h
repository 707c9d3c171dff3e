#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/pursuit.h"
#include "game/model/ui.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class CarEntity;
class SoundService;

// The pursuit's wave display, hidden while a wave's "Wanted" call-out is on screen and shown again once it is gone.
class PursuitGameScreenBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public IPursuitAnyWaveNumberListener,
                                         public IAnyAnnouncerListener,
                                         public engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<PursuitGameScreenBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyWaveNumber(PursuitEntity& entity, std::int32_t value) override;
    void OnAnyAnnouncer(UiEntity& entity, AnnouncerType type) override;
    void OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) override {}
    void OnEntityRemoved(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;

    engine::Handle<engine::Node> root;

protected:
    void OnEnabled() override;

private:
    void StopWatching();
    bool HasWave() const;

    Contexts* contexts_ = nullptr;
    engine::ecs::Group<UiEntity>* announcers_ = nullptr;
    engine::ecs::Ref<UiEntity> tracked_;
    engine::ecs::ListenerHolder<PursuitEntity> pursuitHolder_;
    engine::ecs::ListenerHolder<UiEntity> uiHolder_;
};

// The wave's time left and the police cars still to beat: those to come and those on the road. A cop that goes
// punches the count.
class PursuitStatsWaveInfoBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IAnyWaveListener,
                                            public IPursuitTimeRemainingListener,
                                            public IPursuitTimeRemainingRemovedListener,
                                            public ICarsRemainingListener,
                                            public ICarsRemainingRemovedListener,
                                            public engine::ecs::GroupObserver {
public:
    explicit PursuitStatsWaveInfoBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<PursuitStatsWaveInfoBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyWave(PursuitEntity& entity) override;
    void OnTimeRemaining(PursuitEntity& entity, float value) override { ShowTime(value); }
    void OnTimeRemainingRemoved(PursuitEntity&) override { ShowTime(0); }
    void OnCarsRemaining(PursuitEntity&, std::int32_t) override { ShowCount(); }
    void OnCarsRemainingRemoved(PursuitEntity&) override { ShowCount(); }
    void OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) override { ShowCount(); }
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override;

    engine::Handle<engine::ui::Text> carsCountLabel;
    engine::Handle<engine::ui::Text> timeRemainingLabel;

private:
    void TakeWave(PursuitEntity& wave);
    void ShowTime(float seconds);
    void ShowCount();

    engine::ui::UiSystem& ui_;
    engine::ecs::Group<CarEntity>* cops_ = nullptr;
    engine::ecs::Ref<PursuitEntity> wave_;
    engine::ecs::ListenerHolder<PursuitEntity> holder_;
};

// The five stars of the race screen, one lit for each wave passed and the star of the wave under way blinking.
class PursuitStatsWaveNumberGameBehaviour final : public engine::Script,
                                                  public IEventListener,
                                                  public IPursuitAnyWaveNumberListener {
public:
    static constexpr int StarSlotsCount = 5;

    explicit PursuitStatsWaveNumberGameBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<PursuitStatsWaveNumberGameBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyWaveNumber(PursuitEntity& entity, std::int32_t value) override;

    // Waves passed: those before the one under way, or all of a finished pursuit.
    static int StarsCount(const PursuitEntity* wave);

    engine::Handle<engine::Node> starsRoot;
    std::string starPrefabResourcesPath;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetInitialStateForStarsCount(int count);

    engine::ui::UiSystem& ui_;
    SoundService* sound_ = nullptr;
    std::vector<engine::Handle<engine::Node>> starSlots_;
    engine::TweenHandle blink_;
    engine::ecs::ListenerHolder<PursuitEntity> holder_;
};

// The pursuit's result screen: it waits out the result's first pause hidden, then shows, over the blurred race,
// whether the player outlasted every wave or was caught, with a button back to the garage.
class PursuitScreenBehaviour final : public engine::Script,
                                     public IEventListener,
                                     public IPursuitAnyFailedListener,
                                     public IPursuitAnyFinishedListener,
                                     public IDelayTimeListener,
                                     public IDelayTimeRemovedListener {
public:
    static void Describe(engine::TypeBuilder<PursuitScreenBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyFailed(PursuitEntity&) override { ShowOutcome(false); }
    void OnAnyFinished(PursuitEntity&) override { ShowOutcome(true); }
    void OnDelayTime(UiEntity& entity, float value) override;
    void OnDelayTimeRemoved(UiEntity& entity) override;
    void MenuButton_OnClick();

    engine::Handle<engine::Node> content;
    engine::Handle<engine::Node> winRoot;
    engine::Handle<engine::Node> loseRoot;

private:
    void ShowOutcome(bool won);

    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> screen_;
    engine::ecs::ListenerHolder<PursuitEntity> holder_;
    bool left_ = false;
};

// A star of the pursuit's rows: its lit face over its unlit one.
class PursuitStarBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<PursuitStarBehaviour>& type);

    engine::Handle<engine::ui::Image> onState;
    engine::Handle<engine::ui::Image> offState;
};

}  // namespace game
