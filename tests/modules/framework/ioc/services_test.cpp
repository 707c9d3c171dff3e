/*
 * Checks the static Services facade, the fluent registration builders and services backed by
 * engine resources. The facade keeps one container in static state, so the fixture resets it
 * before each test, while builder tests mostly use a local container. A builder chain gathers
 * type, instance or factory and bindings, and ends with an As... call, after which the service can
 * be resolved. Resource tests also write a JSON asset to a temporary folder and make a Resources
 * object over it current for the length of the test.
 */
#include "modules/framework/ioc/services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/register_types.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/ioc_types.h"

namespace modules::general {
namespace {

using ioc::TypeOf;

struct IGarage {
    virtual ~IGarage() = default;
    static void Describe(engine::TypeBuilder<IGarage>& type) { type.Name("Tests.IGarage"); }
};
struct Garage : IGarage {
    static void Describe(engine::TypeBuilder<Garage>& type) {
        type.Name("Tests.Garage").Base<IGarage>().Constructor<>();
    }
};
// Derives from Garage, so it is accepted wherever a Garage implementation is asked for.
struct BigGarage : Garage {
    static void Describe(engine::TypeBuilder<BigGarage>& type) {
        type.Name("Tests.BigGarage").Base<Garage>().Constructor<>();
    }
};
// Shares only the interface with Garage, which makes it the wrong kind of instance for a
// registration that names Garage.
struct OtherGarage : IGarage {
    static void Describe(engine::TypeBuilder<OtherGarage>& type) {
        type.Name("Tests.OtherGarage").Base<IGarage>().Constructor<>();
    }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the reset, a garage registered by one test would still be found by the next, and
        // its opening null check would fail.
        Services::Reset();
        auto& types = engine::Types();
        ioc::RegisterIocTypes(types);
        types.Add<IGarage>();
        types.Add<Garage>();
        types.Add<BigGarage>();
        types.Add<OtherGarage>();
    }
};

TEST_F(ServicesTest, SingletonByConstructorIsRegisteredOnce) {
    EXPECT_EQ(Services::GetService<IGarage>(), nullptr);
    Services::CreateServiceSingleton<IGarage, Garage>();
    const auto garage = Services::GetRequiredService<IGarage>();
    EXPECT_NE(std::dynamic_pointer_cast<Garage>(garage), nullptr);
    EXPECT_EQ(Services::GetService<IGarage>(), garage);
    // Written as try and catch because both the error class and its exact text matter; FAIL covers
    // the case where nothing is thrown.
    try {
        Services::CreateServiceSingleton<IGarage, Garage>();
        FAIL() << "registered twice";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Unable to add a new service of type 'Tests.Garage'. The service container already contains a "
                     "service with the same type.");
    }
}

TEST_F(ServicesTest, InstanceNotOfTheServiceTypeRegistersNothing) {
    const std::size_t before = Services::Container().count();
    // The pointer type fits IGarage, but the object is not a Garage. The call neither throws nor
    // registers, so only the count reveals it.
    Services::CreateServiceSingleton<IGarage, Garage>(std::shared_ptr<IGarage>(std::make_shared<OtherGarage>()));
    EXPECT_EQ(Services::Container().count(), before);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_FALSE((Services::CreateService<IGarage, Garage>(std::shared_ptr<IGarage>(std::make_shared<OtherGarage>()))));

    const std::shared_ptr<IGarage> big = std::make_shared<BigGarage>();
    Services::CreateServiceSingleton<IGarage, Garage>(big);
    EXPECT_EQ(Services::GetService<IGarage>(), big);
}

TEST_F(ServicesTest, BuildersKeyByTheirTypeOrByTheInstance) {
    ioc::ServiceContainer container;
    const auto big = std::make_shared<BigGarage>();
    // The template argument sets the key to Garage, while the resolved object still reports its
    // own type, BigGarage.
    ioc::CreateService<Garage>(container, big).BindTo<IGarage>().AsSingleton();
    EXPECT_EQ(container.GetService(TypeOf<IGarage>()).type(), TypeOf<BigGarage>());
    // Keyed by Garage, so the untyped builder may still register the same instance under BigGarage.
    ioc::CreateService(container, ioc::Object(big)).BindTo<IGarage>().AsSingleton();
    // 3 + 2: one instance, registered under two keys.
    EXPECT_EQ(container.count(), 5u);

    auto builder = ioc::CreateService(container, TypeOf<OtherGarage>());
    builder.BindTo<IGarage>().BindTo<IGarage>(ioc::ServiceBindingOptions::Exclusive);
    // The builder only collects: the same abstraction bound twice gives two entries, and no
    // conflict is raised until Apply.
    EXPECT_EQ(builder.bindings().size(), 2u);
    EXPECT_EQ(builder.lifetime(), ioc::ServiceLifetime::Singleton);
    // IGarage is already bound by the two registrations above, so the exclusive binding cannot be
    // granted.
    EXPECT_THROW(builder.Apply(), InvalidOperationError);
}

// A registration written against a builder's interface, as a module that receives the builder would write it.
void RegisterGarage(ioc::IServiceFluentDescriptor& builder) {
    builder.SetImplementationType<Garage>().BindTo<IGarage>().AsScoped();
}

TEST_F(ServicesTest, BuilderInterfaceRegistersLikeTheBuilder) {
    ioc::ServiceContainer container;
    auto builder = ioc::CreateService(container);
    RegisterGarage(builder);
    // The lifetime set inside RegisterGarage is visible here, so the chained calls work on the
    // caller's builder and not on a copy.
    EXPECT_EQ(builder.lifetime(), ioc::ServiceLifetime::Scoped);
    const auto scope = container.CreateScope();
    EXPECT_EQ(ioc::GetService<IGarage>(*scope), ioc::GetService<IGarage>(*scope));
    EXPECT_NE(ioc::GetService<IGarage>(*scope), ioc::GetService<IGarage>(container));
}

TEST_F(ServicesTest, InstanceWithoutBindingsIsRegisteredButUnreachable) {
    ioc::ServiceContainer container;
    ioc::CreateService(container, ioc::Object(std::make_shared<Garage>())).AsSingleton();
    // 3 + 1: the instance is counted, but without a binding neither its own type nor its interface
    // leads to it.
    EXPECT_EQ(container.count(), 4u);
    EXPECT_FALSE(container.GetService(TypeOf<Garage>()));
    EXPECT_FALSE(container.GetService(TypeOf<IGarage>()));
}

TEST_F(ServicesTest, TransientBuilderMakesANewInstanceEachTime) {
    ioc::ServiceContainer container;
    int made = 0;
    ioc::CreateService<Garage>(container)
        .SetImplementationFactory([&](ioc::IServiceProvider&) {
            ++made;
            return std::make_shared<Garage>();
        })
        .BindTo<IGarage>()
        .AsTransient();
    EXPECT_NE(ioc::GetService<IGarage>(container), ioc::GetService<IGarage>(container));
    // One factory call per request; a cached instance would leave the counter at 1.
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

struct Privacy : abstraction::IPrivacyManager {
    static void Describe(engine::TypeBuilder<Privacy>& type) {
        type.Name("Tests.Privacy").Base<abstraction::IPrivacyManager>().Constructor<>();
    }
};

TEST_F(ServicesTest, CachedGetterKeepsTheFirstServiceFound) {
    engine::Types().Add<abstraction::IPrivacyManager>();
    engine::Types().Add<Privacy>();
    // This early miss must not be remembered, or the lookup after registration would still return
    // null.
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
    const ioc::TypedServiceDescriptor<Privacy> descriptor(ioc::ServiceLifetime::Singleton,
                                                          {{ioc::TypeOf<abstraction::IPrivacyManager>()}});
    Services::Container().AddService(descriptor);
    const auto found = Services::PrivacyManager();
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(Services::Container().RemoveService(descriptor));
    // The container itself no longer knows the service, which shows that the getter's answer below
    // comes from its own cache.
    EXPECT_EQ(Services::GetService<abstraction::IPrivacyManager>(), nullptr);
    EXPECT_EQ(Services::PrivacyManager(), found);
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

struct GarageSettings {
    // Differs from the 5 in the JSON file, so reading 5 proves that the asset was loaded and not
    // just default-constructed.
    int slots = 3;
    static void Describe(engine::TypeBuilder<GarageSettings>& type) {
        type.Name("Tests.GarageSettings").Constructor<>();
        type.Field("slots", &GarageSettings::slots);
    }
};

class EngineServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::RegisterResourceTypes(engine::Types());
        engine::Types().Add<GarageSettings>();
        std::filesystem::create_directories(folder / "Data");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(folder / "Data" / "Garage.json") << R"({"$type": "Tests.GarageSettings", "slots": 5})";
        engine::Resources::SetCurrent(&resources);
    }
    void TearDown() override {
        // The current pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        engine::Resources::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }

    // The process id keeps test processes running side by side out of each other's folder. The
    // member must stay declared before resources, which is initialised from it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("engine_service_content-" + std::to_string(::getpid()));
    // The comma expression creates the folder first and then yields its path, so the directory
    // exists when Resources is constructed.
    engine::Resources resources{(std::filesystem::create_directories(folder), folder)};
};

TEST_F(EngineServiceTest, AssetByAddressIsCopiedOnEachTransientRequest) {
    ioc::ServiceContainer container;
    ioc::CreateEngineService<GarageSettings>(container)
        .SetPathToResource("Data/Garage")
        .BindTo<GarageSettings>()
        .AsTransient();
    const auto first = ioc::GetRequiredService<GarageSettings>(container);
    const auto second = ioc::GetRequiredService<GarageSettings>(container);
    EXPECT_EQ(first->slots, 5);
    EXPECT_NE(first, second);
    // The asset's address has no extension, although the file is Garage.json. The service is a
    // copy, so changing it leaves the loaded asset alone.
    EXPECT_NE(first.get(), resources.Load<GarageSettings>("Data/Garage"));
}

TEST_F(EngineServiceTest, AssetItselfOrAGivenInstance) {
    ioc::ServiceContainer container;
    ioc::CreateEngineService<GarageSettings>(container)
        .SetPathToResource("Data/Garage")
        .SetInstantiateOnDemand(false)
        .BindTo<GarageSettings>()
        .AsTransient();
    // With instantiation on demand off, even a transient request hands out the loaded asset
    // itself, so all users share its state.
    EXPECT_EQ(ioc::GetRequiredService<GarageSettings>(container).get(), resources.Load<GarageSettings>("Data/Garage"));

    const auto given = std::make_shared<GarageSettings>();
    Services::CreateEngineService<GarageSettings, GarageSettings>(given).AsSingleton();
    // A given instance takes the place of a resource path and is returned as it is.
    EXPECT_EQ(Services::GetService<GarageSettings>(), given);
}

}  // namespace
}  // namespace modules::general
