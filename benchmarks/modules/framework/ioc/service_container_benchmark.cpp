// How long the framework's container takes to hand out a service that is already registered: a singleton (a cache
// hit after the first request) and a transient built anew with two dependencies each time.
#include <benchmark/benchmark.h>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"

namespace {

using namespace modules::general::ioc;

struct IEngine {
    virtual ~IEngine() = default;
    static void Describe(engine::TypeBuilder<IEngine>& type) { type.Name("Bench.IEngine"); }
};
struct ITyres {
    virtual ~ITyres() = default;
    static void Describe(engine::TypeBuilder<ITyres>& type) { type.Name("Bench.ITyres"); }
};
struct V8 : IEngine {
    static void Describe(engine::TypeBuilder<V8>& type) { type.Name("Bench.V8").Base<IEngine>().Constructor<>(); }
};
struct Slicks : ITyres {
    static void Describe(engine::TypeBuilder<Slicks>& type) {
        type.Name("Bench.Slicks").Base<ITyres>().Constructor<>();
    }
};
// The service with dependencies: the container has to find an IEngine and an ITyres before it can
// build one.
struct Car {
    Car(std::shared_ptr<IEngine> engine, std::shared_ptr<ITyres> tyres)
        : engine(std::move(engine)), tyres(std::move(tyres)) {}
    std::shared_ptr<IEngine> engine;
    std::shared_ptr<ITyres> tyres;
    // The field named engine does not hide the namespace here, because name lookup before ::
    // passes over data members.
    static void Describe(engine::TypeBuilder<Car>& type) {
        // These types must match the parameters of Car's constructor, in order; they are also the
        // service types that the benchmark has to register.
        type.Name("Bench.Car").Constructor<std::shared_ptr<IEngine>, std::shared_ptr<ITyres>>();
    }
};

// The library may call a benchmark function several times while it settles the iteration count, so
// this runs repeatedly and relies on Add accepting a type that it already holds.
void Register() {
    auto& types = engine::Types();
    types.Add<IEngine>();
    types.Add<ITyres>();
    types.Add<V8>();
    types.Add<Slicks>();
    types.Add<Car>();
}

void ResolveSingleton(benchmark::State& state) {
    Register();
    ServiceContainer container;
    AddSingletonService<V8, IEngine>(container);
    // The first request builds the V8; made here, it leaves only cache hits to the loop.
    GetService<IEngine>(container);
    for (auto _ : state) benchmark::DoNotOptimize(GetService<IEngine>(container));
}
BENCHMARK(ResolveSingleton);

void ResolveTransientWithTwoDependencies(benchmark::State& state) {
    Register();
    ServiceContainer container;
    AddSingletonService<V8, IEngine>(container);
    AddSingletonService<Slicks, ITyres>(container);
    // Car has no interface, so it stands as both implementation and service type.
    AddTransientService<Car, Car>(container);
    // After this request both singletons exist, so each iteration builds one Car around the same
    // engine and tyres.
    GetService<Car>(container);
    for (auto _ : state) benchmark::DoNotOptimize(GetService<Car>(container));
}
BENCHMARK(ResolveTransientWithTwoDependencies);

}  // namespace
