/*
 * Checks the car and motion contexts: what their entities can do, how their components are
 * numbered, how their event features are ordered, and how the unique motion world behaves. The
 * event tests register one CarViewsRecorder through listener components, change entities, run
 * Execute and compare the recorder's single list of calls. Changes are made in an order unlike the
 * expected calls, so a pass is shown to follow its systems and not the history of changes. The
 * motion world test works on the context directly and needs no event pass.
 */
#include <gtest/gtest.h>

#include "tests/game/model/system_order.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/error.h"
#include "game/model/car.h"
#include "game/model/car_events.h"
#include "game/model/contexts.h"
#include "game/model/entity_capabilities.h"
#include "game/model/motion.h"
#include "game/model/motion_events.h"
#include "game/types/card_type.h"

namespace game {
namespace {

// The view, destruction, handler and time-scale steps reach cars and motion entities through these.
static_assert(IPositionableEntity<CarEntity> && IActivatableEntity<CarEntity> && IHandledEntity<CarEntity> &&
              INewableEntity<CarEntity> && ITargetingEntity<CarEntity> && ITimeScaleTarget<CarEntity> &&
              IDestroyableViewEntity<CarEntity> && IParentableEntity<CarEntity> && IScalableEntity<CarEntity> &&
              IViewableEntity<CarEntity>);
// Cars also have to meet these narrower capabilities, taken from components such as Ghost, Roll,
// SlotHandler and AbsorbingAmount. Losing one is a compile error here.
static_assert(IBodyPositionEntity<CarEntity> && ICarEnergyEntity<CarEntity> && IGhostEntity<CarEntity> &&
              IHealingEntity<CarEntity> && IRollEntity<CarEntity> && ISlotHandlerEntity<CarEntity> &&
              IReplacedEntity<CarEntity> && ILaunchedEntity<CarEntity> && IAbsorbingAmountEntity<CarEntity>);
// Motion entities are asked for IDestroyableEntity, not for the IDestroyableViewEntity required of
// cars above.
static_assert(ITimeScaleTarget<MotionEntity> && IDestroyableEntity<MotionEntity> && ICardEntity<MotionEntity> &&
              IRelativePositionEntity<MotionEntity>);
// The culling sphere's radius belongs to the class, not to each car.
static_assert(CullingDataComponent::DefaultSphereRadius == 2.0f);

// Two neighbourhoods show the rule. CarCards (28) precedes CarCarTypeListener (32) because d sorts
// before t once case is ignored; with case, the capital T would come first. Car itself is 33 since
// it is compared as CarComponent: after CarCarType, as o follows a, and before
// CarDamageResistance, as d follows c.
TEST(CarContexts, NumberTheirComponentsByClassNameIgnoringCase) {
    // The rows mix two lookups, and both count from 0 on their own: AbsorbingAmount of the car
    // context and AnyCellListener of the motion context share the index 0.
    struct Case {
        int index;
        int expected;
    } cases[] = {
        {CarComponentsLookup::AbsorbingAmount, 0},
        {CarComponentsLookup::CarActiveListener, 10},
        {CarComponentsLookup::CarCards, 28},
        {CarComponentsLookup::CarCardsCooldownBoost, 29},
        {CarComponentsLookup::CarCardsListener, 30},
        {CarComponentsLookup::CarCardsRemovedListener, 31},
        {CarComponentsLookup::CarCarTypeListener, 32},
        {CarComponentsLookup::Car, 33},
        {CarComponentsLookup::CarDamageResistance, 34},
        {CarComponentsLookup::Card, 35},
        {CarComponentsLookup::OnBumpListener, 106},
        {CarComponentsLookup::WaveNumber, 126},
        {MotionComponentsLookup::AnyCellListener, 0},
        {MotionComponentsLookup::CarsMotionWorld, 4},
        {MotionComponentsLookup::MotionAnyCardListener, 9},
        {MotionComponentsLookup::NextEntity, 16},
        {MotionComponentsLookup::TimeScale, 22},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(index, expected);
    EXPECT_EQ(CarComponentsLookup::componentNames[33], "Car");
    // CardComponent sorts behind CarDamageResistanceComponent, since a comes before c after the
    // shared letters card.
    EXPECT_EQ(CarComponentsLookup::componentTypes[35], &typeid(CardComponent));
}

// The events of one component stay together, in the components' index order, each component's own way round.
TEST(CarContexts, EventFeaturesRunInTheOrderOfTheirComponentsIndices) {
    Contexts contexts;
    CarEventSystems car(contexts);
    MotionEventSystems motion(contexts);
    // Whether the any event or the entity's own event comes first differs by component and cannot
    // be derived from the names. Card, CarType and Finished put their own event first, while
    // Launched, Place and UiHandler put the any event first. Swapping such a pair changes the
    // order in which views are called.
    const std::vector<const std::type_info*> expectedCar = {
        &typeid(CarActiveEventSystem),
        &typeid(CarActiveRemovedEventSystem),
        &typeid(CarAnyBodyPositionEventSystem),
        &typeid(CarCardsEventSystem),
        &typeid(CarCardsRemovedEventSystem),
        &typeid(CarCardEventSystem),
        &typeid(CarAnyCardEventSystem),
        &typeid(CarAnyCardRemovedEventSystem),
        &typeid(CarEmittersEventSystem),
        &typeid(CarEmittersRemovedEventSystem),
        &typeid(CarAnyCarEnergyEventSystem),
        &typeid(CarHealedEventSystem),
        &typeid(CarHealthEventSystem),
        &typeid(CarImpulseEventSystem),
        &typeid(CarPhysicsEventSystem),
        &typeid(CarSortingOrderEventSystem),
        &typeid(CarStartTypeEventSystem),
        &typeid(CarStartTypeRemovedEventSystem),
        &typeid(CarTorqueEventSystem),
        &typeid(CarCarTypeEventSystem),
        &typeid(CarAnyCarTypeEventSystem),
        &typeid(DamageEventSystem),
        &typeid(CarFinishedEventSystem),
        &typeid(CarAnyFinishedEventSystem),
        &typeid(CarGhostEventSystem),
        &typeid(CarGhostRemovedEventSystem),
        &typeid(CarHandlerRemovedEventSystem),
        &typeid(CarHasLeftEventSystem),
        &typeid(CarAnyLaunchedEventSystem),
        &typeid(CarLaunchedEventSystem),
        &typeid(CarLevelEventSystem),
        &typeid(CarLevelRemovedEventSystem),
        &typeid(CarNameEventSystem),
        &typeid(CarNewEventSystem),
        &typeid(CarNewRemovedEventSystem),
        &typeid(OnBumpEventSystem),
        &typeid(CarParentEventSystem),
        &typeid(CarAnyPlaceEventSystem),
        &typeid(CarPlaceEventSystem),
        &typeid(CarPlayerEventSystem),
        &typeid(CarPositionEventSystem),
        &typeid(CarAnyRollRemovedEventSystem),
        &typeid(CarScaleEventSystem),
        &typeid(CarAnySlotHandlerEventSystem),
        &typeid(CarAnySlotHandlerRemovedEventSystem),
        &typeid(SpeedBoostEventSystem),
        &typeid(CarAnyTargetEventSystem),
        &typeid(CarAnyTargetRemovedEventSystem),
        &typeid(CarTimeRemainingEventSystem),
        &typeid(CarTimeRemainingRemovedEventSystem),
        &typeid(CarTimeScaleEventSystem),
        &typeid(CarTimeScaleRemovedEventSystem),
        &typeid(CarAnyUiHandlerEventSystem),
        &typeid(CarUiHandlerEventSystem),
        &typeid(CarAnyWaveNumberEventSystem),
    };
    // A system's place comes from the data component, not from its listener. AnyCellListener has
    // index 0 in this context, yet the cell systems follow the card systems, because Card sorts
    // before Cell.
    const std::vector<const std::type_info*> expectedMotion = {
        &typeid(MotionCardEventSystem),
        &typeid(MotionAnyCardEventSystem),
        &typeid(MotionAnyCardRemovedEventSystem),
        &typeid(AnyCellEventSystem),
        &typeid(AnyCellRemovedEventSystem),
        &typeid(MotionHandlerRemovedEventSystem),
        &typeid(MotionPositionEventSystem),
        &typeid(MotionTimeScaleEventSystem),
        &typeid(MotionTimeScaleRemovedEventSystem),
    };
    ExpectSystemOrder(car, expectedCar);
    ExpectSystemOrder(motion, expectedMotion);
}

// Writes down what the car and motion views hear, in order.
class CarViewsRecorder final : public engine::Trackable,
                               public ICarAnyLaunchedListener,
                               public ICarLaunchedListener,
                               public ICarAnyPlaceListener,
                               public ICarPlaceListener,
                               public ICarActiveListener,
                               public ICarActiveRemovedListener,
                               public IMotionCardListener,
                               public IAnyCellListener,
                               public IMotionTimeScaleListener,
                               public IMotionTimeScaleRemovedListener {
public:
    void OnAnyLaunched(CarEntity&) override { calls.push_back("any launched"); }
    void OnLaunched(CarEntity&) override { calls.push_back("launched"); }
    // The value is part of the text, so a comparison checks the order and the delivered place at
    // once.
    void OnAnyPlace(CarEntity&, std::int32_t value) override { calls.push_back("any place " + std::to_string(value)); }
    void OnPlace(CarEntity&, std::int32_t value) override { calls.push_back("place " + std::to_string(value)); }
    void OnActive(CarEntity&) override { calls.push_back("active"); }
    void OnActiveRemoved(CarEntity&) override { calls.push_back("active removed"); }
    // The card is written as the number of its enumerator; CardType::Turbo is read back below as
    // "card 1".
    void OnCard(MotionEntity&, CardType type) override { calls.push_back("card " + std::to_string(int(type))); }
    void OnAnyCell(MotionEntity&) override { calls.push_back("any cell"); }
    void OnTimeScale(MotionEntity&, float value) override {
        // The conversion to int cuts off fractions, so 0.5 would also be written as "time scale
        // 0". Tests that need to tell values apart must use whole numbers.
        calls.push_back("time scale " + std::to_string(int(value)));
    }
    void OnTimeScaleRemoved(MotionEntity&) override { calls.push_back("time scale removed"); }

    std::vector<std::string> calls;
};

// All six listeners sit on the car itself and share one handle. A change on the car therefore
// reaches both its any listeners and its own listeners, which makes the order within such a pair
// visible.
TEST(CarContexts, OneCarEventPassHearsTheChangesInTheFeaturesOrder) {
    Contexts contexts;
    CarEventSystems events(contexts);
    CarViewsRecorder recorder;
    const engine::Handle<CarViewsRecorder> handle(&recorder);
    CarEntity& car = contexts.car->CreateEntity();
    car.AddCarAnyLaunchedListener(handle);
    car.AddCarLaunchedListener(handle);
    car.AddCarAnyPlaceListener(handle);
    car.AddCarPlaceListener(handle);
    car.AddCarActiveListener(handle);
    car.AddCarActiveRemovedListener(handle);

    // Given a place before it is launched, the car is still heard launched first, and the flag set and cleared
    // again before the pass is heard only as cleared.
    car.ReplacePlace(2);
    car.isLaunched(true);
    // No pass runs between setting and clearing, so the removal is heard even though no listener
    // was ever told of the flag being set.
    car.isActive(true);
    car.isActive(false);
    events.Execute();
    // The list follows the feature's order: Active leads, Launched comes next and Place last, with
    // the any event ahead of the entity's own for the latter two.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"active removed", "any launched", "launched", "any place 2", "place 2"}));

    // Setting a flag to the value it has raises nothing; replacing a place with the same value is heard again.
    recorder.calls.clear();
    car.isLaunched(true);
    car.isActive(false);
    car.ReplacePlace(2);
    events.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"any place 2", "place 2"}));
}

TEST(CarContexts, OneMotionEventPassHearsCardsBeforeCellsAndTimeScalesBeforeTheirRemoval) {
    Contexts contexts;
    auto& motion = *contexts.motion;
    MotionEventSystems events(contexts);
    CarViewsRecorder recorder;
    const engine::Handle<CarViewsRecorder> handle(&recorder);
    // The cell listener sits on an entity that never becomes a cell itself. An any listener hears
    // the change wherever in the context it happens.
    motion.CreateEntity().AddAnyCellListener(handle);
    MotionEntity& effector = motion.CreateEntity();
    effector.AddMotionTimeScaleListener(handle);
    effector.AddMotionTimeScaleRemovedListener(handle);
    effector.AddMotionCardListener(handle);
    // This entity listens for the removal of a time scale but not for its arrival, so adding one
    // below stays unheard.
    MotionEntity& slowed = motion.CreateEntity();
    slowed.AddMotionTimeScaleRemovedListener(handle);
    slowed.AddTimeScale(0);
    // Settles the first time scale, so that its removal falls into a later pass. The recorder is
    // not cleared afterwards, so the comparison below also shows that this pass called nothing.
    events.Execute();

    // The four changes are made almost in reverse of the expected calls. The removal comes first
    // here but is heard last, because the time scale's removed system closes the motion feature. A
    // time scale of 0 is a real value, not the same as having none.
    slowed.RemoveTimeScale();
    motion.CreateEntity().isCell(true);
    effector.AddTimeScale(0);
    effector.AddCard(CardType::Turbo);
    events.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"card 1", "any cell", "time scale 0", "time scale removed"}));

    // Once the effect has let go of its last listener, its entity has none left to call.
    effector.RemoveMotionTimeScaleListener(handle, true);
    // The listener component itself is gone, not merely left with an empty list.
    EXPECT_FALSE(effector.hasMotionTimeScaleListener());
    recorder.calls.clear();
    // The scale goes from 0 to 1, a change the removed listener would have heard. The removal
    // listener still on this entity stays silent as well, because replacing a value does not count
    // as removing it.
    effector.ReplaceTimeScale(1);
    events.Execute();
    EXPECT_TRUE(recorder.calls.empty());
}

// Covers the life of a unique component through the context: Replace creates or updates, Set
// insists on there being none yet, and Remove takes the entity with it.
TEST(CarContexts, TheMotionWorldIsUniqueAndGoesWithItsWholeEntity) {
    Contexts contexts;
    auto& motion = *contexts.motion;
    motion.ReplaceCarsMotionWorld(0);
    // Must be an ASSERT, because the entity pointer is dereferenced on the next line and is null
    // when there is no motion world.
    ASSERT_TRUE(motion.hasCarsMotionWorld());
    MotionEntity& world = *motion.carsMotionWorldEntity();
    // A second component on the same entity, so that the removal at the end is tested on an entity
    // holding more than the motion world.
    world.AddPosition({0, 0, 10});
    try {
        // Set throws when an entity with the component exists. If it did not, FAIL would end the
        // test here, before the later checks could mislead.
        motion.SetCarsMotionWorld(5);
        FAIL() << "a second motion world was set";
    } catch (const engine::ecs::EntityError& error) {
        EXPECT_EQ(error.message(),
                  "Could not set CarsMotionWorld!\nMotion already has an entity with CarsMotionWorldComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a carsMotionWorldEntity before setting it or "
                  "use context.ReplaceCarsMotionWorld().");
    }
    // The refused call must leave no extra entity behind.
    EXPECT_EQ(motion.entityCount(), 1u);
    // Replacing updates the component in place: the speed becomes 12 and the entity is still the
    // one found earlier, so pointers to it stay valid.
    motion.ReplaceCarsMotionWorld(12);
    EXPECT_EQ(motion.carsMotionWorld().speed, 12);
    EXPECT_EQ(motion.carsMotionWorldEntity(), &world);

    // Destroys the entity, position included, so the reference taken above must not be used from
    // here on. Asking for the entity now gives null and does not throw.
    motion.RemoveCarsMotionWorld();
    EXPECT_FALSE(motion.hasCarsMotionWorld());
    EXPECT_EQ(motion.carsMotionWorldEntity(), nullptr);
    EXPECT_EQ(motion.entityCount(), 0u);
}

}  // namespace
}  // namespace game
