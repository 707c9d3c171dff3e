/*
 * Pins down what users of the race contexts count on: the shared components an entity type offers,
 * checked while compiling, the numbers of chosen components, the order of the pursuit event
 * systems, and the rules for components that only one entity at a time may hold. Each test that
 * needs contexts makes its own, so no state passes between tests. In the event test a change to
 * the context is heard by listeners only once the event systems are executed.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/error.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/entity_capabilities.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/pursuit.h"
#include "game/model/pursuit_events.h"
#include "game/model/scenario.h"
#include "game/model/sound.h"

namespace game {
namespace {

// The views of these contexts are placed by the view systems; a sound carries a parent too, but its view is the sound
// systems' to place.
static_assert(IParentableEntity<GameEntity> && IParentableEntity<CameraEntity> && IParentableEntity<EmitterEntity> &&
              IParentableEntity<LocationEntity>);
// The negated half counts too: the build stops here if a sound ever meets IParentableEntity.
static_assert(!IParentableEntity<SoundEntity> && IViewableEntity<SoundEntity> && IDestroyableViewEntity<SoundEntity> &&
              IPositionableEntity<SoundEntity>);

// The order ignores case: Timeline is 19 and TimeRemaining 20 because l comes before r, though a
// capital R would come first by character code. A component added ahead of these moves the numbers
// behind it.
TEST(RaceContexts, NumberTheirComponentsByClassName) {
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {CameraComponentsLookup::CameraBlurListener, 3},
        {CameraComponentsLookup::CameraBlurRemovedListener, 4},
        {CameraComponentsLookup::Camera, 5},
        {LocationComponentsLookup::LocationAnyPlaceListener, 14},
        {LocationComponentsLookup::Location, 15},
        {PursuitComponentsLookup::AnyWaveListener, 0},
        {PursuitComponentsLookup::Wave, 17},
        {PursuitComponentsLookup::WaveNumber, 18},
        {ScenarioComponentsLookup::ScenarioAbilityTargetListener, 9},
        {ScenarioComponentsLookup::ScenarioAction, 10},
        {ScenarioComponentsLookup::Timeline, 19},
        {ScenarioComponentsLookup::TimeRemaining, 20},
        {EmitterComponentsLookup::EmitterShake, 8},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
}

// Systems sort by component, not by their own names: AnyWave follows PursuitTimeScale because Wave
// follows TimeScale. For Finished, the entity's own event precedes the any event.
TEST(RaceContexts, TheirEventSystemsRunInTheOrderOfTheirComponentsNames) {
    Contexts contexts;
    PursuitEventSystems pursuit(contexts);
    const std::vector<const std::type_info*> expected = {
        &typeid(CarsRemainingEventSystem),
        &typeid(CarsRemainingRemovedEventSystem),
        &typeid(PursuitAnyFailedEventSystem),
        &typeid(PursuitFinishedEventSystem),
        &typeid(PursuitAnyFinishedEventSystem),
        &typeid(PursuitTimeRemainingEventSystem),
        &typeid(PursuitTimeRemainingRemovedEventSystem),
        &typeid(PursuitTimeScaleEventSystem),
        &typeid(PursuitTimeScaleRemovedEventSystem),
        &typeid(AnyWaveEventSystem),
        &typeid(AnyWaveRemovedEventSystem),
        &typeid(PursuitAnyWaveNumberEventSystem),
    };
    ExpectSystemOrder(pursuit, expected);
}

// Hears the wave's end and the wave entity's own timer.
class WaveWatcher final : public engine::Trackable,
                          public IAnyWaveRemovedListener,
                          public IPursuitTimeRemainingRemovedListener {
public:
    void OnAnyWaveRemoved(PursuitEntity& entity) override { ++wavesEnded; }
    void OnTimeRemainingRemoved(PursuitEntity& entity) override { ++timersEnded; }
    int wavesEnded = 0;
    int timersEnded = 0;
};

TEST(RaceContexts, ClearingTheWaveDestroysItsEntityWithoutItsOwnRemovedEvents) {
    Contexts contexts;
    auto& pursuit = *contexts.pursuit;
    PursuitEventSystems events(contexts);
    WaveWatcher watcher;
    pursuit.CreateEntity().AddAnyWaveRemovedListener(engine::Handle<WaveWatcher>(&watcher));
    pursuit.isWave(true);
    // Setting it again makes no second wave entity: the two counted below are the listener's
    // entity and the one wave.
    pursuit.isWave(true);
    EXPECT_EQ(pursuit.entityCount(), 2u);
    PursuitEntity& wave = *pursuit.waveEntity();
    wave.AddTimeRemaining(30);
    wave.AddPursuitTimeRemainingRemovedListener(engine::Handle<WaveWatcher>(&watcher));
    events.Execute();
    // The wave listener sits on another entity and hears the end; the timer listener sat on the
    // wave entity and goes with it, so its count stays 0. The wave reference must not be used from
    // here on.
    pursuit.isWave(false);
    events.Execute();
    EXPECT_EQ(watcher.wavesEnded, 1);
    EXPECT_EQ(watcher.timersEnded, 0);
    EXPECT_FALSE(pursuit.isWave());
}

TEST(RaceContexts, ScenarioUniquesLiveOnTwoEntities) {
    Contexts contexts;
    auto& scenario = *contexts.scenario;
    scenario.SetScenarioDef(nullptr);
    scenario.SetTimeline(std::make_shared<std::vector<std::shared_ptr<IScenarioAction>>>());
    EXPECT_NE(scenario.scenarioDefEntity(), scenario.timelineEntity());
    try {
        // Refused because a timeline is already set, whatever the new value. The try block gives
        // access to the message, and FAIL reports a call that did not throw.
        scenario.SetTimeline(nullptr);
        FAIL() << "a second timeline was set";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(), "Could not set Timeline!\nScenario already has an entity with TimelineComponent!");
    }
    // Removing one unique leaves the other alone. The def was set to null and still counts as
    // present, since presence does not depend on the value.
    scenario.RemoveTimeline();
    EXPECT_TRUE(scenario.hasScenarioDef());
    EXPECT_FALSE(scenario.hasTimeline());
}

}  // namespace
}  // namespace game
