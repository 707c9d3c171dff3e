/*
 * Checks two kinds of singleton. A script singleton is found in the installed world or made there
 * on demand, and once its last instance has been destroyed it is no longer made. A settings
 * singleton is read from an asset named after its type in the current resources, or built from its
 * defaults when there is none. Both rely on static state, so each test installs its world or
 * resources before the first access.
 */
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::general {
namespace {

// Passing its own type to the base template gives each singleton type its own set of static
// members.
struct Announcer final : SingletonBehaviour<Announcer> {
    static void Describe(engine::TypeBuilder<Announcer>& type) { type.Name("Tests.Announcer").Base<engine::Script>(); }
};

class SingletonBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        engine::Types().Add<Announcer>();
        SingletonWorld::Set(&world);
    }
    // Clears the static pointer before the fixture's world is destroyed, so it never points at a
    // dead world.
    void TearDown() override { SingletonWorld::Set(nullptr); }

    engine::World world;
};

TEST_F(SingletonBehaviourTest, MadeOnDemandUnderAPersistentRoot) {
    // Looking for an instance makes none, and so the root node does not exist yet either.
    EXPECT_EQ(Announcer::InstanceIfExist(), nullptr);
    EXPECT_EQ(world.Find("AutoSingletons"), nullptr);
    Announcer* announcer = Announcer::Instance();
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->node().name(), "Announcer");
    EXPECT_EQ(announcer->node().parent(), world.Find("AutoSingletons"));
    EXPECT_EQ(Announcer::Instance(), announcer);
    EXPECT_TRUE(Announcer::HasFoundInstance());
}

TEST_F(SingletonBehaviourTest, FirstOfTwoIsTheInstanceAndTheLastDestroyedEndsIt) {
    auto& first = world.CreateNode("first").AddScript<Announcer>();
    auto& second = world.CreateNode("second").AddScript<Announcer>();
    EXPECT_EQ(Announcer::InstanceIfExist(), &first);
    second.node().Destroy();
    world.RunEndOfFrame();
    // Destroying the second one does not disturb the first, which remains the instance.
    EXPECT_EQ(Announcer::Instance(), &first);

    first.node().Destroy();
    world.RunEndOfFrame();
    // Instance can return null: after the last one is destroyed it makes no replacement, so
    // callers must be ready for that.
    EXPECT_EQ(Announcer::Instance(), nullptr);
    EXPECT_EQ(world.Find("AutoSingletons"), nullptr);  // nothing was made on demand
    // One placed later is the instance again, though the type is never made on demand any more.
    auto& later = world.CreateNode("later").AddScript<Announcer>();
    EXPECT_EQ(Announcer::Instance(), &later);
}

struct TuningSettings {
    int laps = 3;
    static void Describe(engine::TypeBuilder<TuningSettings>& type) {
        type.Name("Tests.TuningSettings").Constructor<>();
        type.Field("laps", &TuningSettings::laps);
    }
};

TEST(ScriptableSingleton, DefaultInstanceWithoutItsAsset) {
    engine::RegisterResourceTypes(engine::Types());
    engine::Types().Add<TuningSettings>();
    const auto folder =
        std::filesystem::temp_directory_path() / ("scriptable_singleton_empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Resources resources(folder);
    // Declared after the resources, so it is destroyed first and the current pointer is put back
    // while they still exist.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    // The asset name leaves out the "Tests." prefix of the registered type name.
    EXPECT_EQ(ScriptableSingleton<TuningSettings>::FileName(), "TuningSettings");
    // False before the first access and true after it, because Instance builds the default object
    // and keeps it.
    EXPECT_FALSE(ScriptableSingleton<TuningSettings>::DoesInstanceExist());
    const auto& settings = ScriptableSingleton<TuningSettings>::Instance();
    EXPECT_EQ(settings.laps, 3);
    EXPECT_EQ(&ScriptableSingleton<TuningSettings>::Instance(), &settings);
    EXPECT_TRUE(ScriptableSingleton<TuningSettings>::DoesInstanceExist());
    std::filesystem::remove_all(folder);
}

// A type of its own: a default instance, once made, stays for the process.
struct GarageSettings {
    int laps = 3;
    static void Describe(engine::TypeBuilder<GarageSettings>& type) {
        type.Name("Tests.GarageSettings").Constructor<>();
        type.Field("laps", &GarageSettings::laps);
    }
};

TEST(ScriptableSingleton, LoadsTheAssetNamedAfterItsType) {
    engine::RegisterResourceTypes(engine::Types());
    engine::Types().Add<GarageSettings>();
    const auto folder =
        std::filesystem::temp_directory_path() / ("scriptable_singleton_content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The value 7 differs from the default of 3, so reading it back proves that the asset was
    // loaded.
    std::ofstream(folder / "GarageSettings.json") << R"({"$type": "Tests.GarageSettings", "laps": 7})";
    engine::Resources resources(folder);
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    // True before any call to Instance here: an asset that can be found is enough.
    EXPECT_TRUE(ScriptableSingleton<GarageSettings>::DoesInstanceExist());
    EXPECT_EQ(ScriptableSingleton<GarageSettings>::Instance().laps, 7);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace modules::general
