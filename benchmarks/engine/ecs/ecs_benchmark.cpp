// What the entity framework costs beside plain structs in a vector doing the same work: making and destroying
// entities, replacing a watched component, and delivering events to listeners.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/context.h"
#include "engine/ecs/event_systems_impl.h"

namespace {

using namespace engine::ecs;

class CarEntity;

class ISpeedListener : public ListenerInterface {
public:
    virtual void OnSpeed(CarEntity& entity, float value) = 0;

protected:
    // Protected, so code that holds an ISpeedListener cannot delete it; the counters that
    // implement it belong to the benchmarks.
    ~ISpeedListener() = default;
};

struct SpeedComponent final : Component {
    float value = 0;
};

struct SpeedListenerComponent final : Component {
    ListenerList<ISpeedListener> value;
    // Lets go of the listener list. SpeedComponent needs no such override here, since ReplaceSpeed
    // writes its value before putting it on an entity.
    void Reset() override { value.reset(); }
};

// The same numbers index kNames and identify the components in the matchers and entity calls:
// kSpeedListener is 1 and kNames[1] is "SpeedListener". A new component needs its name at the
// matching position.
constexpr int kSpeed = 0;
constexpr int kSpeedListener = 1;
constexpr std::array<std::string_view, 2> kNames = {"Speed", "SpeedListener"};

class CarEntity final : public Entity {
public:
    // Also gives a car its first speed: the benchmarks call it on new cars without adding the
    // component beforehand. The value is written before ReplaceComponent, so whatever reacts to
    // the replacement finds the new speed.
    void ReplaceSpeed(float value) {
        auto& component = CreateComponent<SpeedComponent>(kSpeed);
        component.value = value;
        ReplaceComponent(kSpeed, &component);
    }
    void AddSpeedListener(engine::Handle<ISpeedListener> listener) {
        auto& component = CreateComponent<SpeedListenerComponent>(kSpeedListener);
        // Starting from nullptr makes a list of this one listener. The component is added rather
        // than replaced, so each benchmark calls this once per car.
        component.value = ListenerList<ISpeedListener>::Appended(nullptr, listener);
        AddComponent(kSpeedListener, component);
    }
};

class CarContext final : public Context<CarEntity> {
public:
    CarContext() : Context<CarEntity>(2, 0, ContextInfo{"Car", kNames}) {}
};

struct Root {
    CarContext car;
};

// The matcher is built on the first call and shared afterwards, so the group and the event system
// refer to the same object.
const Matcher& SpeedMatcher() {
    static const Matcher matcher = Matcher::AllOf({kSpeed});
    return matcher;
}

const Matcher& SpeedListenerMatcher() {
    static const Matcher matcher = Matcher::AllOf({kSpeedListener});
    return matcher;
}

// Describes the event to EntityAddedEventSystem at compile time: which component is watched, which
// one holds the listeners, and how to get from the root to the context and from an entity to its
// listeners.
struct SpeedEvent {
    using Entity = CarEntity;
    using Listener = ISpeedListener;
    using Component = SpeedComponent;
    using Contexts = Root;
    static constexpr int kComponent = kSpeed;
    static constexpr int kListener = kSpeedListener;
    static constexpr bool kPassesFields = true;
    static CarContext& Context(Root& root) { return root.car; }
    static const Matcher& Watched() { return SpeedMatcher(); }
    static const Matcher& Listeners() { return SpeedListenerMatcher(); }
    static const ListenerList<ISpeedListener>& ListenersOf(CarEntity& entity) {
        // The cast is unchecked. It holds because AddSpeedListener, which puts the component at
        // kSpeedListener, creates a SpeedListenerComponent.
        return static_cast<SpeedListenerComponent&>(entity.GetComponent(kSpeedListener)).value;
    }
    static void Call(ISpeedListener& listener, CarEntity& entity, const SpeedComponent& component) {
        listener.OnSpeed(entity, component.value);
    }
};

// The sum gives each delivery a visible effect at almost no cost. The plain benchmarks call the
// same class, so both sides do equal work in the listener.
class Counter final : public engine::Trackable, public ISpeedListener {
public:
    void OnSpeed(CarEntity&, float value) override { total += value; }
    float total = 0;
};

// The plain counterparts: a car is a struct in a vector, and a listener is called directly.
struct PlainCar {
    float speed = 0;
    bool alive = true;
    ISpeedListener* listener = nullptr;
};

constexpr int kCount = 10'000;

// The entity that the plain loops pass to a listener, which does not look at it.
CarEntity& Nobody() {
    static CarEntity nobody;
    return nobody;
}

void CreateAndDestroyEntities(benchmark::State& state) {
    CarContext context;
    std::vector<CarEntity*> cars;
    // Reserved ahead, and clear() keeps the capacity, so the vector of pointers does not allocate
    // inside the timed loop.
    cars.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            auto& car = context.CreateEntity();
            car.ReplaceSpeed(static_cast<float>(i));
            cars.push_back(&car);
        }
        for (CarEntity* car : cars) car->Destroy();
        cars.clear();
    }
    // An item is one car made, given a speed and destroyed, which makes the rate comparable with
    // that of CreateAndDestroyPlainStructs.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CreateAndDestroyEntities);

void CreateAndDestroyPlainStructs(benchmark::State& state) {
    std::vector<PlainCar> cars;
    cars.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) cars.push_back(PlainCar{static_cast<float>(i)});
        // Clearing a flag stands in for destroying an entity; the structs themselves go together
        // in clear().
        for (auto& car : cars) car.alive = false;
        // Nothing else reads the structs, so without this the compiler could leave out the writes.
        benchmark::DoNotOptimize(cars.data());
        cars.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CreateAndDestroyPlainStructs);

// One car watched by a group, a collector (its event system) and a listener; the system runs every 64 replaces.
void ReplaceWatchedComponent(benchmark::State& state) {
    Root root;
    Counter counter;
    auto& group = root.car.GetGroup(SpeedMatcher());
    // Made before the loop so that it is already watching when the first speed is replaced.
    EntityAddedEventSystem<SpeedEvent> events(root);
    System& system = events;
    auto& car = root.car.CreateEntity();
    car.AddSpeedListener(engine::Handle<Counter>(&counter));
    float speed = 0;
    for (auto _ : state) {
        car.ReplaceSpeed(speed += 1);
        // The mask keeps the low six bits, so the test passes at speeds 64, 128 and 192: changes
        // gather first and are then delivered in one run.
        if ((static_cast<int>(speed) & 63) == 0) system.Execute();
    }
    benchmark::DoNotOptimize(group.count());
    benchmark::DoNotOptimize(counter.total);
}
BENCHMARK(ReplaceWatchedComponent);

void ReplacePlainField(benchmark::State& state) {
    Counter counter;
    std::vector<PlainCar> cars(1, PlainCar{0, true, &counter});
    std::vector<int> changed;
    changed.reserve(64);
    float speed = 0;
    for (auto _ : state) {
        cars[0].speed = (speed += 1);
        // The index is noted on each iteration without looking for duplicates. At speed 64 the
        // list holds 64 zeros, and the listener is called 64 times with the value 64.
        changed.push_back(0);
        if ((static_cast<int>(speed) & 63) == 0) {
            for (int index : changed)
                cars[static_cast<std::size_t>(index)].listener->OnSpeed(Nobody(),
                                                                        cars[static_cast<std::size_t>(index)].speed);
            changed.clear();
        }
        // Makes the compiler treat memory as read here, so the speed has to be stored on each
        // iteration instead of staying in a register.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counter.total);
}
BENCHMARK(ReplacePlainField);

// 10,000 cars, each with its listener, change; one run of the event system delivers them all.
void DeliverEvents(benchmark::State& state) {
    Root root;
    // Sized once and never grown, because the handles point at the elements and a reallocation
    // would move them.
    std::vector<Counter> counters(kCount);
    std::vector<CarEntity*> cars;
    for (auto& counter : counters) {
        auto& car = root.car.CreateEntity();
        car.AddSpeedListener(engine::Handle<Counter>(&counter));
        cars.push_back(&car);
    }
    EntityAddedEventSystem<SpeedEvent> events(root);
    System& system = events;
    for (auto _ : state) {
        // Marking the cars as changed is kept off the clock, leaving the run of the event system
        // as what is measured; ReplaceWatchedComponent is where replacing is timed.
        state.PauseTiming();
        for (CarEntity* car : cars) car->ReplaceSpeed(1);
        state.ResumeTiming();
        system.Execute();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DeliverEvents);

void DeliverPlainCalls(benchmark::State& state) {
    std::vector<Counter> counters(kCount);
    std::vector<PlainCar> cars;
    for (auto& counter : counters) cars.push_back(PlainCar{1, true, &counter});
    std::vector<int> changed;
    for (auto _ : state) {
        state.PauseTiming();
        // The list grows while the clock is paused and keeps its capacity through clear(), so the
        // timed part holds just the walk over the indices and the calls.
        for (int i = 0; i < kCount; ++i) changed.push_back(i);
        state.ResumeTiming();
        for (int index : changed) {
            auto& car = cars[static_cast<std::size_t>(index)];
            car.listener->OnSpeed(Nobody(), car.speed);
        }
        changed.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DeliverPlainCalls);

}  // namespace
