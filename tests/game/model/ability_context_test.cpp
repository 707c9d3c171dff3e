/*
 * Checks the ability context at compile time and at run time: the capabilities of AbilityEntity,
 * the index numbers of sampled components, and the order in which event systems run and listeners
 * are called. The event tests follow one path: entities change, Execute works through the changes
 * made so far, and the systems call the handles held in listener components, whose callbacks
 * append to one list in ElementWatcher. That list is what the tests compare, so the order of calls
 * counts as much as their content. The event systems are built before the entities whose changes
 * they report.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "game/model/ability.h"
#include "game/model/ability_events.h"
#include "game/model/car.h"
#include "game/model/car_events.h"
#include "game/model/contexts.h"
#include "game/model/entity_capabilities.h"
#include "game/model/entity_interfaces.h"

namespace game {
namespace {

// The systems that serve entities of every context (views, parents, positions, time scale, destruction, handler and
// target removal) reach ability entities through these.
static_assert(IHandledEntity<AbilityEntity> && ITargetingEntity<AbilityEntity> && ITimeScaleTarget<AbilityEntity> &&
              IDestroyableViewEntity<AbilityEntity> && IParentableEntity<AbilityEntity> &&
              IPositionableEntity<AbilityEntity> && IViewableEntity<AbilityEntity>);
// These are capabilities that come from single data components such as Ghost, Card or Handler. If
// AbilityEntity stops satisfying one of them, the build breaks here, before a test can run.
static_assert(IAbilityHandlerEntity<AbilityEntity> && IAbilityTargetEntity<AbilityEntity> &&
              IAbsorbingAmountEntity<AbilityEntity> && ICardEntity<AbilityEntity> &&
              IDestroyOnTimeRemainingRemoveEntity<AbilityEntity> && IEmitterEntity<AbilityEntity> &&
              IGhostEntity<AbilityEntity> && IHitEntity<AbilityEntity> && ILevelEntity<AbilityEntity> &&
              IPointTargetEntity<AbilityEntity> && IRelativePositionEntity<AbilityEntity> &&
              ITimeRemainingEntity<AbilityEntity> && ITriggerEntity<AbilityEntity>);
// The short system names must be the very types the engine templates produce. A class derived from
// the template would fail is_same_v, and its typeid would differ too, which matters for the order
// test below.
static_assert(std::is_same_v<AnyFlamethrowerEventSystem, engine::ecs::AnyAddedEventSystem<events::AnyFlamethrower>>);
static_assert(
    std::is_same_v<ElementBlinkRemovedEventSystem, engine::ecs::EntityRemovedEventSystem<events::ElementBlinkRemoved>>);

// The rows sit where sorting by class name is easy to get wrong. The names are compared with their
// Component ending and without regard to case: DestroyedComponent (89) comes before
// DestroyOnTimeRemainingRemoveComponent (90) because e sorts before o, whereas a case-sensitive
// sort would put the capital O first. Adding or renaming a component shifts the indices behind it,
// so several rows may have to change together.
TEST(AbilityContext, NumbersItsComponentsByClassName) {
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {AbilityComponentsLookup::AbilityAbilityHandlerRemovedListener, 0},
        {AbilityComponentsLookup::AbilityCardListener, 6},
        {AbilityComponentsLookup::AbilityGhostListener, 7},
        {AbilityComponentsLookup::AbilityHandler, 9},
        {AbilityComponentsLookup::AbilityTrajectoryHandlerStartPosition, 29},
        {AbilityComponentsLookup::AbilityTrajectoryRemoveOnArrived, 31},
        {AbilityComponentsLookup::AbsorbingAmount, 33},
        {AbilityComponentsLookup::AnyAbilityPreparationListener, 39},
        {AbilityComponentsLookup::AnyTurboSlamElementRemovedListener, 72},
        {AbilityComponentsLookup::BulletDirection, 80},
        {AbilityComponentsLookup::Card, 82},
        {AbilityComponentsLookup::CardUse, 83},
        {AbilityComponentsLookup::Destroyed, 89},
        {AbilityComponentsLookup::DestroyOnTimeRemainingRemove, 90},
        {AbilityComponentsLookup::Ghost, 111},
        {AbilityComponentsLookup::HarpoonHookStateListener, 119},
        {AbilityComponentsLookup::Rigidbody, 136},
        {AbilityComponentsLookup::RocketLaunchRemovedListener, 143},
        {AbilityComponentsLookup::Transform, 159},
        {AbilityComponentsLookup::WheelListener, 167},
    };
    // A failure prints two numbers and no name; the expected values in the table are all
    // different, so they identify the row.
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    // WheelListener holds index 167 and the count is 168, so it is the last component and the
    // numbering starts at 0.
    EXPECT_EQ(AbilityComponentsLookup::TotalComponents, 168);
    // The name and type tables are read with the same index as the constants. Names drop the
    // Component ending, while types point to the full component class.
    EXPECT_EQ(AbilityComponentsLookup::componentNames[89], "Destroyed");
    EXPECT_EQ(AbilityComponentsLookup::componentNames[90], "DestroyOnTimeRemainingRemove");
    EXPECT_EQ(AbilityComponentsLookup::componentTypes[90], &typeid(DestroyOnTimeRemainingRemoveComponent));
    EXPECT_EQ(AbilityComponentsLookup::componentTypes[111], &typeid(GhostComponent));
    EXPECT_EQ(AbilityComponentsLookup::componentTypes[167], &typeid(WheelListenerComponent));
}

// The order of the data components, not that of the event systems' names: the bullet direction comes before the
// card, the harpoon hook before its state, the transform before the trigger.
TEST(AbilityContext, RunsItsEventSystemsInTheOrderOfTheirComponents) {
    // Declared ahead of the event systems so that it is destroyed after them, since locals go in
    // reverse order.
    Contexts contexts;
    AbilityEventSystems ability(contexts);
    // Where a component raises both an added and a removed event of the same kind, the added one
    // stands directly before the removed one, as with AbilityGhost and AbilityGhostRemoved. The
    // two handler components appear with a removed system alone. For the card, the entity's own
    // event precedes the any events.
    const std::vector<const std::type_info*> expected = {
        &typeid(AbilityAbilityHandlerRemovedEventSystem),
        &typeid(AnyAbilityPreparationEventSystem),
        &typeid(AnyAbilityPreparationRemovedEventSystem),
        &typeid(AnyAbilityResultEventSystem),
        &typeid(AbilityAbilityTargetEventSystem),
        &typeid(AnyAbilityTrailEventSystem),
        &typeid(AnyAbsorbingShieldElementEventSystem),
        &typeid(AnyAbsorbingTurboElementEventSystem),
        &typeid(BulletDirectionEventSystem),
        &typeid(AbilityCardEventSystem),
        &typeid(AbilityAnyCardEventSystem),
        &typeid(AbilityAnyCardRemovedEventSystem),
        &typeid(AnyDroneBulletEventSystem),
        &typeid(AnyDroneBulletHitEventSystem),
        &typeid(AnyDroneDurationEventSystem),
        &typeid(AnyDroneDurationRemovedEventSystem),
        &typeid(AnyDroneElementEventSystem),
        &typeid(AnyDroneHideEventSystem),
        &typeid(AnyDroneLaunchEventSystem),
        &typeid(AnyDroneLaunchRemovedEventSystem),
        &typeid(ElementBlinkEventSystem),
        &typeid(ElementBlinkRemovedEventSystem),
        &typeid(EmitDurationEventSystem),
        &typeid(EmitDurationRemovedEventSystem),
        &typeid(AnyEmpEventSystem),
        &typeid(AnyEnergySpeedUpEventSystem),
        &typeid(AnyFlamethrowerEventSystem),
        &typeid(AnyFlashEventSystem),
        &typeid(AbilityGhostEventSystem),
        &typeid(AbilityGhostRemovedEventSystem),
        &typeid(AbilityHandlerRemovedEventSystem),
        &typeid(AnyHarpoonElementEventSystem),
        &typeid(AnyHarpoonHookEventSystem),
        &typeid(HarpoonHookStateEventSystem),
        &typeid(AnyHealingShieldElementEventSystem),
        &typeid(AbilityHitEventSystem),
        &typeid(AbilityLevelEventSystem),
        &typeid(AbilityLevelRemovedEventSystem),
        &typeid(AnyMineElementEventSystem),
        &typeid(AbilityParentEventSystem),
        &typeid(AbilityPointTargetEventSystem),
        &typeid(AbilityPointTargetRemovedEventSystem),
        &typeid(AbilityPositionEventSystem),
        &typeid(AnyPreparationShockEventSystem),
        &typeid(AnyRegenerationEventSystem),
        &typeid(AnyRocketDropWaitTimeRemainingEventSystem),
        &typeid(AnyRocketElementEventSystem),
        &typeid(AnyRocketFlameEventSystem),
        &typeid(RocketLaunchEventSystem),
        &typeid(RocketLaunchRemovedEventSystem),
        &typeid(AnyRocketSwarmElementEventSystem),
        &typeid(AnyShieldElementEventSystem),
        &typeid(AnyShieldElementRemovedEventSystem),
        &typeid(AnyShockHitElementEventSystem),
        &typeid(AnySpikesElementEventSystem),
        &typeid(AbilityAnyTargetEventSystem),
        &typeid(AbilityAnyTargetRemovedEventSystem),
        &typeid(AbilityTimeRemainingEventSystem),
        &typeid(AbilityTimeRemainingRemovedEventSystem),
        &typeid(AbilityTimeScaleEventSystem),
        &typeid(AbilityTimeScaleRemovedEventSystem),
        &typeid(TransformEventSystem),
        &typeid(AbilityTriggerEventSystem),
        &typeid(AnyTurboSlamElementEventSystem),
        &typeid(AnyTurboSlamElementRemovedEventSystem),
        &typeid(WheelEventSystem),
    };
    ExpectSystemOrder(ability, expected);
}

// Writes down what an element's view scripts hear.
class ElementWatcher final : public engine::Trackable,
                             public IAbilityGhostListener,
                             public ICarGhostListener,
                             public IAbilityHandlerRemovedListener,
                             public IAbilityAnyTargetRemovedListener {
public:
    // The two OnGhost overloads differ in the entity type, so one object can implement both
    // interfaces and the recorded text shows which context made the call. The info is ignored,
    // which lets the tests pass null.
    void OnGhost(AbilityEntity& entity, const GhostAbilityInfo* info) override { calls.push_back("ability ghost"); }
    void OnGhost(CarEntity& entity, const GhostAbilityInfo* info) override { calls.push_back("car ghost"); }
    void OnHandlerRemoved(AbilityEntity& entity) override { calls.push_back("handler removed"); }
    void OnAnyTargetRemoved(AbilityEntity& entity) override { calls.push_back("target removed"); }
    // Shared by all callbacks, so the order between different interfaces can be seen, not just the
    // number of calls.
    std::vector<std::string> calls;
};

// One component class serves both contexts, yet each context raises only its own ghost events.
TEST(AbilityContext, GhostEventsStayInTheContextThatChanged) {
    Contexts contexts;
    AbilityEventSystems abilityEvents(contexts);
    CarEventSystems carEvents(contexts);
    ElementWatcher watcher;
    auto& timer = contexts.ability->CreateEntity();
    auto& car = contexts.car->CreateEntity();
    // The test keeps ownership of the watcher on its stack; the listener component receives a
    // handle to it.
    timer.AddAbilityGhostListener(engine::Handle<ElementWatcher>(&watcher));
    car.AddCarGhostListener(engine::Handle<ElementWatcher>(&watcher));

    // Adding the component is enough to raise the event, even with null info. Both passes run
    // afterwards: the ability pass must report the ghost, and the car pass must add nothing
    // although the watcher listens there too.
    timer.AddGhost(nullptr);
    abilityEvents.Execute();
    carEvents.Execute();
    EXPECT_EQ(watcher.calls, std::vector<std::string>{"ability ghost"});

    // The list keeps growing unless it is cleared. The timer still has its ghost at this point, so
    // the next ability pass also shows that an unchanged component is not reported a second time.
    watcher.calls.clear();
    car.AddGhost(nullptr);
    abilityEvents.Execute();
    carEvents.Execute();
    EXPECT_EQ(watcher.calls, std::vector<std::string>{"car ghost"});
}

// Listeners are called by the position of the systems, not by the time of the change.
// AbilityHandlerRemovedEventSystem stands ahead of AbilityAnyTargetRemovedEventSystem in the list
// above, so a handler removed after the target is still reported first.
TEST(AbilityContext, AnElementHearsItsHandlerGoBeforeItsTargetWhicheverWentFirst) {
    Contexts contexts;
    AbilityEventSystems events(contexts);
    ElementWatcher watcher;
    Ref<CarEntity> owner(contexts.car->CreateEntity());
    Ref<CarEntity> victim(contexts.car->CreateEntity());
    auto& rocket = contexts.ability->CreateEntity();
    rocket.AddHandler(owner);
    rocket.AddTarget(victim);
    rocket.isRocketElement(true);
    rocket.AddAbilityHandlerRemovedListener(engine::Handle<ElementWatcher>(&watcher));
    rocket.AddAbilityAnyTargetRemovedListener(engine::Handle<ElementWatcher>(&watcher));
    // Uses up the adding of handler and target, so the next pass deals with removals alone. The
    // watcher's list is not cleared afterwards, so the final comparison also proves that this pass
    // called nothing.
    events.Execute();

    // Removed in the opposite order to the expected calls; otherwise the test would also pass if
    // events simply followed the order of the changes.
    rocket.RemoveTarget();
    rocket.RemoveHandler();
    events.Execute();
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"handler removed", "target removed"}));
}

}  // namespace
}  // namespace game
