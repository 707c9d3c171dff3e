/*
 * Writes a small singleton asset into a temporary folder, installs resources over that folder and
 * reads the asset back, either directly or through a routine. The tests share the static state of
 * RaceSetup, its instance and its loading mark, so what they see depends on which resources are
 * current. Each Open rewrites the asset and installs new resources, after which the instance has
 * to be loaded again.
 */
#include "game/data/serialized_scriptable_singleton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/base/routine.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// A singleton asset of the tests' own, stored at the top of the content under its simple name.
struct RaceSetup : SerializedScriptableSingleton<RaceSetup> {
    int laps = 0;
    static void Describe(engine::TypeBuilder<RaceSetup>& type) {
        type.Name("Tests.RaceSetup").Constructor<>().Field("laps", &RaceSetup::laps);
    }
};

class SerializedScriptableSingletonTest : public testing::Test {
protected:
    SerializedScriptableSingletonTest() { engine::Types().Add<RaceSetup>(); }
    // This body runs before the members are destroyed, so the current resources are unset while
    // resources_ still exists.
    ~SerializedScriptableSingletonTest() override { engine::Resources::SetCurrent(nullptr); }

    // New resources over the folder, as content installed anew.
    void Open(int laps) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // resources are built over it.
        std::ofstream(folder_.path() / "RaceSetup.json") << R"({"$type": "Tests.RaceSetup", "laps": )" << laps << "}";
        resources_.emplace(folder_.path());
        // The optional rebuilds its value in the same storage, so this address is the same after
        // each Open and cannot by itself tell new content from old.
        engine::Resources::SetCurrent(&*resources_);
    }

    testsupport::TemporaryFolder folder_;
    std::optional<engine::Resources> resources_;
};

TEST_F(SerializedScriptableSingletonTest, TheInstanceIsLoadedOnceUnderItsSimpleNameAndAgainForNewContent) {
    EXPECT_EQ(RaceSetup::Instance(), nullptr) << "no content, no instance";
    Open(3);
    const RaceSetup* first = RaceSetup::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->laps, 3);
    EXPECT_EQ(RaceSetup::Instance(), first);
    Open(5);
    ASSERT_NE(RaceSetup::Instance(), nullptr);
    EXPECT_EQ(RaceSetup::Instance()->laps, 5);
}

TEST_F(SerializedScriptableSingletonTest, AnAsynchronousLoadEndsAFrameLaterAndOnlyOneRunsAtATime) {
    Open(4);
    engine::RoutineRunner runner;
    auto loading = runner.Start({}, RaceSetup::LoadInstanceAsync());
    // Start already runs the routine up to its first wait, so the mark is set before any Update.
    EXPECT_TRUE(RaceSetup::isLoadingAsync());
    auto second = runner.Start({}, RaceSetup::LoadInstanceAsync());
    EXPECT_FALSE(second.running()) << "one load is already under way";
    runner.Update(1.0f / 60, 1.0f / 60);
    EXPECT_FALSE(loading.running());
    EXPECT_FALSE(RaceSetup::isLoadingAsync());
    const RaceSetup* loaded = RaceSetup::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->laps, 4);
    EXPECT_FALSE(runner.Start({}, RaceSetup::LoadInstanceAsync()).running()) << "the instance is there";

    // A load stopped midway leaves no mark behind, so that a later one can run.
    Open(6);
    runner.Start({}, RaceSetup::LoadInstanceAsync());
    runner.StopAll();
    EXPECT_FALSE(RaceSetup::isLoadingAsync());
}

}  // namespace
}  // namespace game
