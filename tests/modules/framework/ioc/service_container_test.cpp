/*
 * Exercises ServiceContainer through registration, constructor choice, lifetimes, scopes, disposal
 * and error texts, using small types described to the engine's type registry. The fixture adds
 * those descriptions before each test, because the container builds objects from the constructors
 * they list. Tests then register descriptors directly or through the Add...Service helpers,
 * resolve, and compare instances, counts or messages. Disposal tests also share one global log
 * pointer, which has to be set before anything is disposed and cleared before the log goes out of
 * scope. Messages are compared whole, so changing the wording of an error breaks a test.
 */
#include "modules/framework/ioc/service_container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/service_extensions.h"

namespace modules::general::ioc {
namespace {

// The virtual destructor makes the type polymorphic, which the dynamic_pointer_cast checks need to
// tell A1 from A2.
struct IA {
    virtual ~IA() = default;
    static void Describe(engine::TypeBuilder<IA>& type) { type.Name("Tests.IA"); }
};
struct IB {
    virtual ~IB() = default;
    static void Describe(engine::TypeBuilder<IB>& type) { type.Name("Tests.IB"); }
};
struct A1 : IA {
    static void Describe(engine::TypeBuilder<A1>& type) { type.Name("Tests.A1").Base<IA>().Constructor<>(); }
};
struct A2 : IA {
    static void Describe(engine::TypeBuilder<A2>& type) { type.Name("Tests.A2").Base<IA>().Constructor<>(); }
};
struct B1 : IB {
    static void Describe(engine::TypeBuilder<B1>& type) { type.Name("Tests.B1").Base<IB>().Constructor<>(); }
};

// Records which constructor the container chose.
struct Consumer {
    // In each initialiser the name outside the parentheses is the member and the one inside is the
    // parameter. The text stored in chosen is the only trace of which overload ran.
    Consumer(std::shared_ptr<IA> a, std::shared_ptr<IB> b) : a(std::move(a)), b(std::move(b)), chosen("A,B") {}
    explicit Consumer(std::shared_ptr<IA> a) : a(std::move(a)), chosen("A") {}
    explicit Consumer(std::shared_ptr<IB> b) : b(std::move(b)), chosen("B") {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    std::string chosen;
};
// Inherits all three constructors but describes only two. The one taking IB alone is left out, so
// a container that knows only IB has nothing to call.
struct BothConsumer : Consumer {
    using Consumer::Consumer;
    static void Describe(engine::TypeBuilder<BothConsumer>& type) {
        type.Name("Tests.BothConsumer")
            .Constructor<std::shared_ptr<IA>, std::shared_ptr<IB>>()
            .Constructor<std::shared_ptr<IA>>();
    }
};
// Describes two constructors of equal length, neither of which covers the other's parameter. With
// both IA and IB registered there is no better choice, and resolution must fail as ambiguous.
struct EitherConsumer : Consumer {
    using Consumer::Consumer;
    static void Describe(engine::TypeBuilder<EitherConsumer>& type) {
        type.Name("Tests.EitherConsumer").Constructor<std::shared_ptr<IA>>().Constructor<std::shared_ptr<IB>>();
    }
};

// Points at the running test's local log, or is null when nobody is recording. It is shared by all
// Tracked objects, so a test that sets it must reset it before its vector is destroyed.
std::vector<std::string>* disposals = nullptr;

struct Tracked : IDisposable {
    // The default argument is what lets the described empty constructor build one, under the name
    // "tracked".
    explicit Tracked(std::string name = "tracked") : name(std::move(name)) {}
    void Dispose() override {
        // Objects may be disposed while no log is attached, for instance when a container is
        // destroyed after its test has reset the pointer.
        if (disposals) disposals->push_back(name);
    }
    std::string name;
    static void Describe(engine::TypeBuilder<Tracked>& type) {
        type.Name("Tests.Tracked").Base<IDisposable>().Constructor<>();
    }
};
struct First : Tracked {
    First() : Tracked("first") {}
    static void Describe(engine::TypeBuilder<First>& type) { type.Name("Tests.First").Base<Tracked>().Constructor<>(); }
};
// Needs a First, so a First is always complete before its Second exists. The pointer is not
// stored, which leaves the order of disposal entirely to the scope.
struct Second : Tracked {
    explicit Second(std::shared_ptr<First>) : Tracked("second") {}
    static void Describe(engine::TypeBuilder<Second>& type) {
        type.Name("Tests.Second").Base<Tracked>().Constructor<std::shared_ptr<First>>();
    }
};

// Keeps what was injected, so a test can compare it with the First of a given scope and see where
// the dependency came from.
struct NeedsScoped {
    explicit NeedsScoped(std::shared_ptr<First> first) : first(std::move(first)) {}
    std::shared_ptr<First> first;
    static void Describe(engine::TypeBuilder<NeedsScoped>& type) {
        type.Name("Tests.NeedsScoped").Constructor<std::shared_ptr<First>>();
    }
};

// CycleA names CycleB in its constructor before CycleB is defined; a shared_ptr parameter needs
// only this declaration.
struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB>) {}
    static void Describe(engine::TypeBuilder<CycleA>& type) {
        type.Name("Tests.CycleA").Constructor<std::shared_ptr<CycleB>>();
    }
};
// Closes the loop: each of the two types can only be built from a finished instance of the other.
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA>) {}
    static void Describe(engine::TypeBuilder<CycleB>& type) {
        type.Name("Tests.CycleB").Constructor<std::shared_ptr<CycleA>>();
    }
};

// Described by name alone, so the registry lists no constructor. That differs from having
// constructors whose parameters cannot be filled, and yields a different message.
struct NoConstructor {
    NoConstructor() = delete;
    static void Describe(engine::TypeBuilder<NoConstructor>& type) { type.Name("Tests.NoConstructor"); }
};

// Throws a plain standard exception, not one of the framework's errors, so a test can see whether
// the container replaces it.
struct Throwing {
    Throwing() { throw std::runtime_error("engine stalled"); }
    static void Describe(engine::TypeBuilder<Throwing>& type) { type.Name("Tests.Throwing").Constructor<>(); }
};

class ServiceContainerTest : public ::testing::Test {
protected:
    // Runs before every test of the fixture, so adding a type that is already described has to be
    // accepted.
    void SetUp() override {
        auto& types = engine::Types();
        RegisterIocTypes(types);
        types.Add<IA>();
        types.Add<IB>();
        types.Add<A1>();
        types.Add<A2>();
        types.Add<B1>();
        types.Add<BothConsumer>();
        types.Add<EitherConsumer>();
        types.Add<Tracked>();
        types.Add<First>();
        types.Add<Second>();
        types.Add<NeedsScoped>();
        types.Add<CycleA>();
        types.Add<CycleB>();
        types.Add<NoConstructor>();
        types.Add<Throwing>();
    }
};

// Shorthand for a single binding: Bind<IA>() gives the run-time type of IA with no options, and
// passing Exclusive reserves the abstraction.
template <class T>
ServiceBinding Bind(ServiceBindingOptions options = ServiceBindingOptions::None) {
    return ServiceBinding{TypeOf<T>(), options};
}

// Returns the exception's text, whatever its class as long as it derives from std::exception. A
// call that does not throw gives "no error", which then fails the comparison with the expected
// message.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(ServiceContainerTest, FreshContainerServesItselfUnderItsThreeContracts) {
    ServiceContainer container;
    // A new container already counts its three own contracts. The other count checks build on this
    // 3, so one added service makes 4.
    EXPECT_EQ(container.count(), 3u);
    const auto provider = container.GetService(TypeOf<IServiceProvider>());
    const auto self = container.GetService(TypeOf<IServiceContainer>());
    const auto factory = container.GetService(TypeOf<IServiceScopeFactory>());
    // Three empty results would be equal to each other and pass the comparisons below, so this
    // check has to come first.
    ASSERT_TRUE(provider && self && factory);
    EXPECT_EQ(provider, self);
    EXPECT_EQ(self, factory);
    const auto scope = container.CreateScope();
    // A scope is not a container of its own: asked for IServiceContainer, it gives back the same
    // object as the root.
    EXPECT_EQ(scope->GetService(TypeOf<IServiceContainer>()), self);
    EXPECT_EQ(static_cast<const void*>(&scope->serviceContainer()), self.As<IServiceContainer>().get());
    // What it hands out is a working container over the same registrations.
    GetRequiredService<IServiceContainer>(container)->AddService(
        TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {Bind<IA>()}));
    // 3 + 1: the service added through the resolved object is counted by the original container,
    // so both are the same store.
    EXPECT_EQ(container.count(), 4u);
}

TEST_F(ServiceContainerTest, LastRegistrationWinsAndListsKeepRegistrationOrder) {
    ServiceContainer container;
    const TypedServiceDescriptor<A1> first(ServiceLifetime::Singleton, {Bind<IA>()});
    const TypedServiceDescriptor<A2> second(ServiceLifetime::Singleton, {Bind<IA>()});
    container.AddService(first);
    container.AddService(second);

    // Both services are bound to IA, and a single lookup takes the one added last, here A2.
    EXPECT_NE(std::dynamic_pointer_cast<A2>(GetService<IA>(container)), nullptr);
    const auto all = GetRequiredServices<IA>(container);
    // An assertion, not an expectation, since the next lines index into the list.
    ASSERT_EQ(all->size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<A1>((*all)[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<A2>((*all)[1]), nullptr);
    // The run-time form gives the same instances in the same order.
    const auto untyped = GetRequiredServices(container, TypeOf<IA>());
    ASSERT_EQ(untyped.size(), 2u);
    EXPECT_EQ(untyped[0].As<IA>(), (*all)[0]);
    // The result carries the type of the object itself, A2, although it was requested as IA.
    EXPECT_EQ(untyped[1].type(), TypeOf<A2>());

    // Removing the winner uncovers the earlier registration: A1 answers again and the list shrinks
    // from two to one.
    EXPECT_TRUE(container.RemoveService(second));
    EXPECT_NE(std::dynamic_pointer_cast<A1>(GetService<IA>(container)), nullptr);
    EXPECT_EQ(GetRequiredServices<IA>(container)->size(), 1u);
}

TEST_F(ServiceContainerTest, AbsentServiceIsNullAndRequiredLookupNamesIt) {
    ServiceContainer container;
    EXPECT_FALSE(container.GetService(TypeOf<IA>()));
    // With no registration the optional list lookup yields null, not an empty list, so callers
    // have to test the pointer before they iterate.
    EXPECT_EQ(GetServices<IA>(container), nullptr);
    EXPECT_FALSE(GetServices(container, TypeOf<IA>()));
    EXPECT_EQ(ErrorOf([&] { GetRequiredServices(container, TypeOf<IB>()); }),
              "There is no service of type 'Tests.IB'.");
    EXPECT_EQ(ErrorOf([&] { GetRequiredService<IA>(container); }), "There is no service of type 'Tests.IA'.");
    EXPECT_EQ(ErrorOf([&] { GetRequiredServices<IB>(container); }), "There is no service of type 'Tests.IB'.");
    // The message uses display names, so a built-in type appears as int and a list shows its
    // element type.
    EXPECT_EQ(ErrorOf([&] { GetRequiredService<int>(container); }), "There is no service of type 'int'.");
    EXPECT_EQ(ErrorOf([&] { GetRequiredService<ServiceList<std::string>>(container); }),
              "There is no service of type 'List<string>'.");
}

TEST_F(ServiceContainerTest, InstanceIsAlwaysTheSameAndNeverDisposed) {
    std::vector<std::string> log;
    disposals = &log;
    {
        // The inner block destroys the container before the log is checked, so a disposal done by
        // its destructor would be seen.
        ServiceContainer container;
        auto instance = std::make_shared<First>();
        container.AddService(ServiceDescriptor(ServiceLifetime::Transient, TypeOf<First>(), {Bind<First>()}));
        // Removal succeeds with a separately built, equal descriptor. It must happen before the
        // instance is added, because both registrations have First as implementation type and a
        // second one would be refused.
        container.RemoveService(ServiceDescriptor(ServiceLifetime::Transient, TypeOf<First>(), {Bind<First>()}));
        ServiceDescriptor descriptor(Object(instance), {Bind<First>()});
        EXPECT_EQ(descriptor.implementationType(), TypeOf<First>());
        container.AddService(descriptor);
        EXPECT_EQ(GetService<First>(container), instance);
        // The scope returns the supplied instance as well, and the scope's own end must not
        // dispose it.
        EXPECT_EQ(GetService<First>(*container.CreateScope()), instance);
    }
    EXPECT_TRUE(log.empty());
    disposals = nullptr;
}

TEST_F(ServiceContainerTest, InstanceFormsKeyByRuntimeTypeOrByTheGivenType) {
    ServiceContainer container;
    // Held as IA but really an A1. The untyped form looks at the object and registers it under A1,
    // which is why the A1 registration that follows is a duplicate.
    std::shared_ptr<IA> instance = std::make_shared<A1>();
    container.AddService(ServiceDescriptor(Object(instance), {Bind<IA>()}));
    EXPECT_EQ(container.GetService(TypeOf<IA>()).type(), TypeOf<A1>());
    EXPECT_EQ(ErrorOf([&] { container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {})); }),
              "Unable to add a new service of type 'Tests.A1'. The service container already contains a service "
              "with the same type.");
    // Keyed by IA, so it is a registration of its own.
    container.AddService(TypedServiceDescriptor<IA>(instance, {Bind<IA>()}));
    // 3 + 2: the instance counts once under A1 and once under IA, while the refused duplicate adds
    // nothing.
    EXPECT_EQ(container.count(), 5u);
}

TEST_F(ServiceContainerTest, RegistrationWithoutBindingsCountsButIsNeverFound) {
    ServiceContainer container;
    // With no bindings, A1 is not even reachable under its own type; an implementation is found
    // only through the abstractions it is bound to.
    container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {}));
    EXPECT_EQ(container.count(), 4u);
    EXPECT_FALSE(container.GetService(TypeOf<A1>()));
    EXPECT_FALSE(container.GetService(TypeOf<IA>()));
    // The unreachable registration still occupies the type A1, so a second one is refused although
    // lifetime and bindings differ.
    EXPECT_THROW(container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Transient, {Bind<IA>()})),
                 InvalidOperationError);
    // The refused descriptor was bound to IA; finding nothing here shows that its binding was not
    // kept.
    EXPECT_FALSE(container.GetService(TypeOf<IA>()));
}

TEST_F(ServiceContainerTest, RemovalNeedsTheVeryRegistration) {
    ServiceContainer container;
    const TypedServiceDescriptor<A1> registered(ServiceLifetime::Singleton, {Bind<IA>()});
    container.AddService(registered);
    // Each of the three attempts differs from the registered descriptor in one point: binding
    // options, lifetime, or the presence of a factory. One difference is enough for removal to
    // return false and leave the service in place.
    EXPECT_FALSE(container.RemoveService(
        TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {Bind<IA>(ServiceBindingOptions::Exclusive)})));
    EXPECT_FALSE(container.RemoveService(TypedServiceDescriptor<A1>(ServiceLifetime::Transient, {Bind<IA>()})));
    EXPECT_FALSE(container.RemoveService(TypedServiceDescriptor<A1>(
        ServiceLifetime::Singleton, {Bind<IA>()}, [](IServiceProvider&) { return std::make_shared<A1>(); })));
    EXPECT_TRUE(GetService<IA>(container));
    // A new descriptor with the same type, lifetime and bindings matches, so removal compares
    // contents and not the identity of the descriptor object.
    EXPECT_TRUE(container.RemoveService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {Bind<IA>()})));
    EXPECT_FALSE(GetService<IA>(container));
    EXPECT_EQ(container.count(), 3u);
}

TEST_F(ServiceContainerTest, RootScopeKeepsTheSingletonMadeBeforeARemoval) {
    ServiceContainer container;
    const TypedServiceDescriptor<A1> descriptor(ServiceLifetime::Singleton, {Bind<IA>()});
    container.AddService(descriptor);
    const auto before = GetService<IA>(container);
    ASSERT_TRUE(container.RemoveService(descriptor));
    container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {Bind<IA>()}));
    // The second registration equals the removed one, and the root scope answers it with the
    // instance it already holds. Because before keeps that object alive, a rebuilt A1 could not
    // share its address and would fail here.
    EXPECT_EQ(GetService<IA>(container), before);
}

TEST_F(ServiceContainerTest, ExclusiveBindingsReserveTheirAbstraction) {
    ServiceContainer container;
    container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {Bind<IA>()}));
    // An exclusive binding is refused even when the existing binding is an ordinary one: A1
    // already uses IA, so A2 cannot reserve it.
    EXPECT_EQ(ErrorOf([&] {
                  container.AddService(TypedServiceDescriptor<A2>(ServiceLifetime::Singleton,
                                                                  {Bind<IA>(ServiceBindingOptions::Exclusive)}));
              }),
              "Unable to make an exclusive binding between a service of type 'Tests.A2' and a service abstraction of "
              "type 'Tests.IA' because the abstraction is already reserved by other services.");

    container.AddService(
        TypedServiceDescriptor<B1>(ServiceLifetime::Singleton, {Bind<IB>(ServiceBindingOptions::Exclusive)}));
    // A conflict in the second binding stores nothing of the first.
    EXPECT_EQ(
        ErrorOf([&] {
            container.AddService(TypedServiceDescriptor<A2>(ServiceLifetime::Singleton, {Bind<IA>(), Bind<IB>()}));
        }),
        "Unable to make a binding between a service of type 'Tests.A2' and a service abstraction of type "
        "'Tests.IB' because the abstraction is already reserved by another service and marked as exclusive.");
    // 3 + A1 + B1 = 5. Neither attempt to add A2 left a registration behind.
    EXPECT_EQ(container.count(), 5u);
    // A2 listed IA before the conflicting IB. Only A1 is found under IA, so bindings are checked
    // as a whole before any is stored.
    EXPECT_EQ(GetRequiredServices<IA>(container)->size(), 1u);
}

TEST_F(ServiceContainerTest, ConstructorSelection) {
    // One row of the table: which abstractions are registered, which consumer is resolved, and the
    // expected constructor or "error".
    struct Case {
        bool registerA, registerB;
        bool either;
        std::string chosen;
    };
    // With IA and IB registered, BothConsumer takes "A,B", the constructor that covers the shorter
    // one. With IB alone it fails, as no described constructor fits. EitherConsumer succeeds with
    // exactly one of the two registered and is ambiguous with both.
    const Case cases[] = {
        {true, true, false, "A,B"}, {true, false, false, "A"}, {false, true, false, "error"},
        {true, false, true, "A"},   {false, true, true, "B"},  {true, true, true, "error"},
    };
    for (const auto& c : cases) {
        // Labels a failure with the row's flags; {true, true, false} prints as 110.
        SCOPED_TRACE(std::to_string(c.registerA) + std::to_string(c.registerB) + std::to_string(c.either));
        // Created inside the loop so that services from one row cannot influence the next.
        ServiceContainer container;
        if (c.registerA) AddSingletonService<A1, IA>(container);
        if (c.registerB) AddSingletonService<B1, IB>(container);
        std::string chosen;
        try {
            if (c.either) {
                AddTransientService<EitherConsumer, EitherConsumer>(container);
                chosen = GetRequiredService<EitherConsumer>(container)->chosen;
            } else {
                AddTransientService<BothConsumer, BothConsumer>(container);
                chosen = GetRequiredService<BothConsumer>(container)->chosen;
            }
        } catch (const InvalidOperationError&) {
            // Only the framework's InvalidOperationError counts as the expected refusal; any other
            // exception leaves the loop and fails the test.
            chosen = "error";
        }
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(ServiceContainerTest, ConstructorErrorsNameTheType) {
    ServiceContainer container;
    AddSingletonService<A1, IA>(container);
    AddSingletonService<B1, IB>(container);
    AddTransientService<EitherConsumer, EitherConsumer>(container);
    AddTransientService<BothConsumer, BothConsumer>(container, TypedFactory<BothConsumer>{});
    AddTransientService<NoConstructor, NoConstructor>(container);
    // The constructors are listed in the order they were described, with the short name of the
    // type and the full names of the parameters.
    EXPECT_EQ(ErrorOf([&] { GetService<EitherConsumer>(container); }),
              "Unable to activate type 'Tests.EitherConsumer'. The following constructors are ambiguous:\n"
              "EitherConsumer(Tests.IA)\nEitherConsumer(Tests.IB)");
    EXPECT_EQ(ErrorOf([&] { GetService<NoConstructor>(container); }),
              "A suitable constructor for type 'Tests.NoConstructor' could not be located. Ensure the type is concrete "
              "and services are registered for all parameters of a public constructor.");
    AddTransientService<NeedsScoped, NeedsScoped>(container);
    // NeedsScoped does have a described constructor, but First is not registered yet. This failing
    // lookup must stay ahead of the registration below, or the retry would prove nothing.
    EXPECT_EQ(ErrorOf([&] { GetService<NeedsScoped>(container); }),
              "No constructor for type 'Tests.NeedsScoped' can be instantiated using services from the service "
              "container and default values.");
    // A failed build is tried again once the missing service is there.
    AddScopedService<First, First>(container);
    EXPECT_TRUE(GetService<NeedsScoped>(container));
}

TEST_F(ServiceContainerTest, InjectingDefaultsPassesNullForMissingServices) {
    ServiceContainerOptions options;
    options.allowToInjectDefaults = true;
    ServiceContainer container(options);
    AddTransientService<BothConsumer, BothConsumer>(container);
    const auto consumer = GetRequiredService<BothConsumer>(container);
    // Nothing is registered, yet the two-parameter constructor is chosen and both arguments arrive
    // as null. Types built under this option have to cope with null dependencies.
    EXPECT_EQ(consumer->chosen, "A,B");
    EXPECT_EQ(consumer->a, nullptr);
    EXPECT_EQ(consumer->b, nullptr);
}

TEST_F(ServiceContainerTest, CircularDependencyShowsThePath) {
    ServiceContainer container;
    AddSingletonService<CycleA, CycleA>(container);
    AddSingletonService<CycleB, CycleB>(container);
    // Resolving CycleA asks for CycleB, which asks for CycleA again. The container stops at that
    // repeat and prints the chain, ending with the type that closed it.
    EXPECT_EQ(ErrorOf([&] { GetService<CycleA>(container); }),
              "A circular dependency was detected for the service of type 'Tests.CycleA'.\n"
              "Tests.CycleA ->\nTests.CycleB ->\nTests.CycleA");
}

TEST_F(ServiceContainerTest, ErrorInsideAConstructorSurfacesAsItself) {
    ServiceContainer container;
    AddTransientService<Throwing, Throwing>(container);
    // The text arrives unchanged, so callers can tell a failing constructor from a failing
    // registration.
    EXPECT_EQ(ErrorOf([&] { GetService<Throwing>(container); }), "engine stalled");
}

TEST_F(ServiceContainerTest, LifetimesAcrossScopes) {
    ServiceContainer container;
    AddScopedService<First, First>(container);
    AddSingletonService<NeedsScoped, NeedsScoped>(container);
    AddTransientService<A1, IA>(container);
    const auto scope = container.CreateScope();

    EXPECT_EQ(GetService<First>(*scope), GetService<First>(*scope));
    // The root container acts as a scope too and keeps a First of its own.
    EXPECT_NE(GetService<First>(*scope), GetService<First>(container));
    EXPECT_EQ(GetRequiredServices(*scope, TypeOf<First>()).front().As<First>(), GetService<First>(*scope));
    // Both temporaries live until the comparison is done, so two transients cannot look equal
    // through a reused address.
    EXPECT_NE(GetService<IA>(*scope), GetService<IA>(*scope));
    // A singleton's dependencies come from the root scope, whichever scope asked for it.
    const auto singleton = GetService<NeedsScoped>(*scope);
    // If the singleton had taken First from the requesting scope, it would hold an object that is
    // disposed together with that scope.
    EXPECT_EQ(singleton->first, GetService<First>(container));
    EXPECT_EQ(GetService<NeedsScoped>(container), singleton);
}

TEST_F(ServiceContainerTest, ScopesDisposeNewestFirstAndOnlyOnce) {
    std::vector<std::string> log;
    disposals = &log;
    ServiceContainer container;
    AddScopedService<First, First>(container);
    AddScopedService<Second, Second>(container);
    AddTransientService<Tracked, Tracked>(container);
    auto scope = container.CreateScope();
    GetService<Second>(*scope);   // makes First inside, so First is captured first
    GetService<Tracked>(*scope);  // transients are not captured by default
    scope->Dispose();
    // The second call must add nothing to the log.
    scope->Dispose();
    // First was captured before Second, so disposal runs second, then first, and a dependent goes
    // before what it was built from. The absence of "tracked" confirms the comment on transients
    // above.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    // A disposed scope reports the bare name IServiceProvider as its message, whereas a disposed
    // container reports IServiceContainer.
    EXPECT_EQ(ErrorOf([&] { scope->GetService(TypeOf<First>()); }), "IServiceProvider");
    EXPECT_EQ(ErrorOf([&] { scope->GetServices(TypeOf<First>()); }), "IServiceProvider");

    log.clear();
    ServiceContainerOptions options;
    options.captureDisposableTransientServices = true;
    {
        ServiceContainer capturing(options);
        AddTransientService<Tracked, Tracked>(capturing);
        GetService<Tracked>(capturing);
        GetService<Tracked>(capturing);
    }
    // With capturing switched on, both transients are kept by the container and disposed by its
    // destructor at the end of the block.
    EXPECT_EQ(log, (std::vector<std::string>{"tracked", "tracked"}));
    disposals = nullptr;
}

TEST_F(ServiceContainerTest, DisposedContainerRefusesEverything) {
    std::vector<std::string> log;
    disposals = &log;
    ServiceContainer container;
    AddSingletonService<First, First>(container);
    // The singleton has to be resolved once; otherwise there would be no instance for Dispose to
    // log.
    GetService<First>(container);
    // Taken before disposal, because CreateScope is among the calls refused afterwards.
    const auto scope = container.CreateScope();
    container.Dispose();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // The scope was not disposed directly, yet its lookup fails as well and names the container,
    // so a scope depends on its container being alive.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { container.GetService(TypeOf<First>()); },
             [&] { scope->GetService(TypeOf<First>()); },
             [&] { container.CreateScope(); },
             [&] { container.AddService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {})); },
             [&] { container.RemoveService(TypedServiceDescriptor<A1>(ServiceLifetime::Singleton, {})); },
         }) {
        EXPECT_EQ(ErrorOf(call), "IServiceContainer");
    }
    disposals = nullptr;
}

TEST_F(ServiceContainerTest, LifetimeOutsideTheEnumerationIsRefusedOnResolution) {
    ServiceContainer container;
    // Registration accepts the out-of-range value without checking it; the error appears only when
    // the service is resolved.
    container.AddService(TypedServiceDescriptor<A1>(static_cast<ServiceLifetime>(7), {Bind<IA>()}));
    EXPECT_THROW(GetService<IA>(container), ArgumentOutOfRangeError);
    // Resolving again gives the same error, so the first failure leaves no half-made service
    // behind.
    EXPECT_EQ(ErrorOf([&] { GetService<IA>(container); }), "descriptorLifetime");
}

TEST_F(ServiceContainerTest, UnsupportedModeIsRefused) {
    ServiceContainerOptions options;
    options.mode = static_cast<ServiceContainerMode>(1);
    // The constructor itself throws, so no container with an unsupported mode comes into
    // existence.
    EXPECT_EQ(ErrorOf([&] { ServiceContainer container(options); }), "Mode");
}

TEST_F(ServiceContainerTest, TypeNameHelperWritesFullAndShortNames) {
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(TypeOf<ServiceContainer>()), "Modules.General.Ioc.ServiceContainer");
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(TypeOf<ServiceContainer>(), false), "ServiceContainer");
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(TypeOf<ServiceList<IA>>()), "List<Tests.IA>");
    // The short form drops the namespace inside the angle brackets too, not just in front of the
    // outer name.
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(TypeOf<ServiceList<IA>>(), false), "List<IA>");
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(TypeOf<bool>()), "bool");
    // An empty object has no type to name, so the result is an optional without a value; the
    // object in the next check is named by its run-time type.
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(Object()), std::nullopt);
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(Object(std::make_shared<A2>())), "Tests.A2");
}

}  // namespace
}  // namespace modules::general::ioc
