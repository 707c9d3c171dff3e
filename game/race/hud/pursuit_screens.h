#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/event_listener.h"
#include "game/model/pursuit.h"
#include "game/model/ui.h"
#include "modules/framework/utilities/object_pool.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace modules::general {
class SchedulerTask;
}

namespace game {

class CarEntity;
class PursuitStarBehaviour;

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

// The stars of a pursuit, one for each of its waves and lit for each wave passed. A row takes its five stars from a
// pool when it is made and hears each new wave; the race screen's row and the result's show the count each in its own
// way.
class PursuitStatsWaveNumberBehaviour : public engine::Script,
                                        public IEventListener,
                                        public IPursuitAnyWaveNumberListener {
public:
    static constexpr int StarSlotsCount = 5;

    explicit PursuitStatsWaveNumberBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<PursuitStatsWaveNumberBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyWaveNumber(PursuitEntity& entity, std::int32_t value) override;

    // Waves passed: those before the one under way, or all of a finished pursuit.
    static int StarsCount(const PursuitEntity* wave);
    // The first `count` stars lit and whole, none of them sparkling.
    void SetInitialStateForStarsCount(int count);

    engine::Handle<engine::Node> starsRoot;
    std::string starPrefabResourcesPath;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // What a row does when the count of waves passed changes; it is also told the count it is bound with.
    virtual void OnStarsCountChanged(int count) { SetInitialStateForStarsCount(count); }
    // The race's pursuit wave, while the row is bound and the pursuit runs.
    const PursuitEntity* Wave() const;
    // The star in a place of the row, or null when its template lacked one.
    PursuitStarBehaviour* Star(int index) const;
    // One star for each wave the race's pursuit sends, up to the row's five; the others stand hidden.
    int StarsShown() const;
    // How many waves the race's pursuit sends; null when the row is not bound to a pursuit race.
    std::optional<int> WavesCount() const;

    engine::ui::UiSystem& ui_;
    // The game's, while the row is bound.
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;

private:
    std::vector<engine::Handle<engine::Node>> starSlots_;
    engine::ecs::ListenerHolder<PursuitEntity> holder_;
};

// The race screen's stars: a new wave lights those passed and sets the star of the wave under way blinking.
class PursuitStatsWaveNumberGameBehaviour final : public PursuitStatsWaveNumberBehaviour {
public:
    using PursuitStatsWaveNumberBehaviour::PursuitStatsWaveNumberBehaviour;
    static void Describe(engine::TypeBuilder<PursuitStatsWaveNumberGameBehaviour>& type);

protected:
    void OnStarsCountChanged(int count) override;
    void OnDestroyed() override;

private:
    engine::TweenHandle blink_;
};

// The result's stars: once the screen shows, a siren sounds and the stars won pop in one after another, each with a
// sparkle, a knock and a chime.
class PursuitStatsWaveNumberResultBehaviour final : public PursuitStatsWaveNumberBehaviour {
public:
    // The waves passed of the pursuit's waves, so that a row of stars says how many an escape takes.
    static constexpr const char* WavesCountFormat = "{0} of {1} waves";

    using PursuitStatsWaveNumberBehaviour::PursuitStatsWaveNumberBehaviour;
    static void Describe(engine::TypeBuilder<PursuitStatsWaveNumberResultBehaviour>& type);

    // Optional: where the waves passed are counted against the pursuit's.
    engine::Handle<engine::ui::Text> wavesCountLabel;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarsCountChanged(int count) override;

private:
    void RunCountUp(int count);

    engine::SequenceHandle countUp_;
};

// The pursuit's result screen: it waits out the result's first pause hidden, then shows, over the blurred race,
// whether the player outlasted every wave or was caught, with a button back to the garage. An escape that pays a
// reward leaves by its reward panel's claim instead, so that no second way back reads as giving the reward up.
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
    // For the screen's own animations, which may hold the button back while they play.
    void SetMenuButtonEnabled(bool enabled);

    engine::Handle<engine::Node> content;
    engine::Handle<engine::Node> winRoot;
    engine::Handle<engine::Node> loseRoot;
    // The police lights that flash over a caught player's screen.
    VfxPathWithRoot flasherVfx;
    engine::Handle<engine::ui::Button> menuButton;

protected:
    void OnDestroyed() override;

private:
    void ShowOutcome(bool won);

    Contexts* contexts_ = nullptr;

    engine::Handle<engine::Node> flasher_;

    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> screen_;
    engine::ecs::ListenerHolder<PursuitEntity> holder_;
    bool left_ = false;
};

// A star of the pursuit's rows: its lit face over its unlit one, and the sparkles of a star won on the result
// screen: a burst as it lands, then a glimmer that stays.
class PursuitStarBehaviour final : public engine::Script, public modules::general::obsolete::IPoolCallback {
public:
    static void Describe(engine::TypeBuilder<PursuitStarBehaviour>& type);

    void RunIdleVfx();
    void RunAppearVfx();
    void StopAllVfx();

    void OnCreateFromPool() override {}
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

    engine::Handle<engine::ui::Image> onState;
    engine::Handle<engine::ui::Image> offState;
    VfxPathWithRoot idleVfxDef;
    VfxPathWithRoot appearVfxDef;

private:
    void ReturnAppearVfx();

    engine::Handle<engine::Node> idleVfx_;
    engine::Handle<engine::Node> appearVfx_;
    std::shared_ptr<modules::general::SchedulerTask> appearRemoval_;
};

}  // namespace game
