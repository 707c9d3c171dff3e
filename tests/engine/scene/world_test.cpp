/*
 * Drives World through scene loading, unloading, broadcasts and shutdown, and checks what its
 * nodes and scripts saw. The fixture plays the part of the scene source: World asks it for a
 * builder by name, then runs the builder on the scene's root. Recorder scripts append their hooks
 * to a shared journal, so the tests compare exact orders as well as results. Loading steps and
 * removals take effect in RunEndOfFrame, so the number of those calls matters.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/scene/node.h"
#include "tests/engine/scene/recorder.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// Scenes made of a number of nodes, one added per frame, each with a recorder.
class SceneWorld : public ::testing::Test {
protected:
    SceneWorld() {
        world.SetSceneSource([this](std::string_view name) -> std::optional<SceneBuilder> {
            const auto size = sizes.find(std::string(name));
            if (size == sizes.end()) return std::nullopt;
            // One call is one step of the load, and true ends it. Hangar has size 3: the calls
            // make Hangar0, Hangar1 and Hangar2, and the third returns true because the root then
            // has 3 children. The name is copied into the builder because it runs in later frames,
            // when the string behind the view may be gone.
            return [this, name = std::string(name), size = size->second](Node& root) {
                if (name == "Broken") throw std::runtime_error("bad template");
                Node& node = world.CreateNode(name + std::to_string(root.childCount()), &root);
                node.AddScript<Recorder>(journal, node.name());
                return static_cast<int>(root.childCount()) == size;
            };
        });
    }

    // Declared before the world, so it is destroyed after it: recorders may still write here while
    // the world goes down.
    Journal journal;
    World world;
    std::map<std::string, int> sizes{{"LoadingScene", 1}, {"Hangar", 3}, {"Broken", 1}};
};

TEST_F(SceneWorld, ASceneLoadedOverFramesRunsNothingUntilItIsDone) {
    auto load = world.LoadSceneAsync("Hangar");
    ASSERT_TRUE(load);
    bool finished = false;
    auto connection = load->finished.Connect([&] { finished = true; });
    world.RunEndOfFrame();
    world.RunEndOfFrame();
    // Two of the three steps have run, so the scene can't be found by name yet and its scripts
    // have had no hooks.
    EXPECT_FALSE(load->done());
    EXPECT_EQ(world.scene("Hangar"), nullptr);
    EXPECT_TRUE(journal.empty());

    world.RunEndOfFrame();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(load->failed());
    ASSERT_NE(world.scene("Hangar"), nullptr);
    EXPECT_EQ(world.activeScene(), world.scene("Hangar"));
    // The hooks held back during the load run node by node: each is created and enabled before the
    // next one's turn.
    EXPECT_EQ(journal, (Journal{"Hangar0.created", "Hangar0.enabled", "Hangar1.created", "Hangar1.enabled",
                                "Hangar2.created", "Hangar2.enabled"}));
    EXPECT_EQ(world.Find("Hangar1")->sceneName(), "Hangar");
}

TEST_F(SceneWorld, ScenesAreAdditiveAndUnloadedByNameWhileKeptNodesStay) {
    ASSERT_NE(world.LoadScene("LoadingScene"), nullptr);
    Node& controller = world.CreateNode("GameController");
    // The controller was made in the active scene, LoadingScene; this takes it out, which is why
    // it outlives the unload below and its scene name is empty.
    world.KeepAcrossLoads(controller);
    Node& singletons = world.CreateNode("AutoSingletons", &world.persistentRoot());
    ASSERT_NE(world.LoadScene("Hangar"), nullptr);
    EXPECT_EQ(world.sceneNames(), (std::vector<std::string>{"LoadingScene", "Hangar"}));
    EXPECT_EQ(world.Find("AutoSingletons"), &singletons);
    journal.clear();

    EXPECT_TRUE(world.UnloadScene("LoadingScene"));
    EXPECT_FALSE(world.UnloadScene("Nowhere"));
    EXPECT_NE(world.Find("LoadingScene0"), nullptr);  // gone only at the frame's end
    world.RunEndOfFrame();
    EXPECT_EQ(world.Find("LoadingScene0"), nullptr);
    EXPECT_EQ(world.sceneNames(), (std::vector<std::string>{"Hangar"}));
    EXPECT_EQ(world.Find("GameController"), &controller);
    EXPECT_EQ(controller.sceneName(), "");
    // Only LoadingScene0 lost its scene. The kept nodes carry no recorder, so the Find checks
    // speak for them, not the journal.
    EXPECT_EQ(journal, (Journal{"LoadingScene0.disabled", "LoadingScene0.destroyed"}));
}

TEST_F(SceneWorld, UnknownAndBrokenScenesLoadNothing) {
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    const auto nodes = world.nodeCount();
    {
        testsupport::ExpectedError expected("bad template");
        EXPECT_EQ(world.LoadScene("Broken"), nullptr);
    }
    // Removal waits for the frame's end, so the count is compared only after it. The builder's
    // exception has become a null result by then and left no scene name behind.
    world.RunEndOfFrame();
    EXPECT_EQ(world.nodeCount(), nodes);
    EXPECT_TRUE(world.sceneNames().empty());
}

TEST_F(SceneWorld, UnloadingASceneBeingLoadedAbandonsIt) {
    auto load = world.LoadSceneAsync("Hangar");
    // Builds Hangar0 only, so the unload meets a scene with one of its three nodes.
    world.RunEndOfFrame();
    EXPECT_TRUE(world.UnloadScene("Hangar"));
    EXPECT_TRUE(load->done());
    EXPECT_TRUE(load->failed());
    // This frame would have added Hangar1. A count of zero shows that the builder is no longer run
    // and that Hangar0 went too.
    world.RunEndOfFrame();
    EXPECT_EQ(world.nodeCount(), 0u);
}

TEST(World, ParentlessNodesGoToTheNewestSceneOrThePersistentRoot) {
    World world;
    Node& early = world.CreateNode("early");
    EXPECT_EQ(early.sceneName(), "");
    world.CreateScene("A");
    world.CreateScene("B");
    EXPECT_EQ(world.CreateNode("late").sceneName(), "B");
    // B was the default only because it was created last; choosing A moves the place of new
    // parentless nodes back to the older scene.
    world.SetActiveScene(*world.scene("A"));
    EXPECT_EQ(world.CreateNode("later").sceneName(), "A");
    EXPECT_THROW(world.persistentRoot().Destroy(), std::logic_error);
}

TEST(World, TheApplicationsLifeReachesRunningScriptsOnly) {
    Journal journal;
    World world;
    world.CreateScene("Race");
    world.CreateNode("running").AddScript<Recorder>(journal, "running");
    world.CreateNode("switched off").AddScript<Recorder>(journal, "off").SetEnabled(false);
    Node& hidden = world.CreateNode("hidden");
    hidden.AddScript<Recorder>(journal, "hidden");
    hidden.SetActive(false);
    world.KeepAcrossLoads(world.CreateNode("kept"));
    world.Find("kept")->AddScript<Recorder>(journal, "kept");
    // Drops the hooks of the setup, so that only the broadcasts remain. Neither a disabled script
    // nor one on an inactive node may appear among them.
    journal.clear();

    world.BroadcastFocusChanged(false);
    world.BroadcastPauseChanged(true);
    world.BroadcastQuitting();
    // Each broadcast reaches the kept nodes before the scene's, and finishes before the next one
    // starts.
    EXPECT_EQ(journal, (Journal{"kept.blur", "running.blur", "kept.paused", "running.paused", "kept.quitting",
                                "running.quitting"}));
}

TEST(World, ShuttingDownDestroysEverythingWithItsHooks) {
    Journal journal;
    {
        World world;
        world.CreateScene("Race");
        world.CreateNode("car").AddScript<Recorder>(journal, "car");
        world.KeepAcrossLoads(world.CreateNode("kept"));
        world.persistentRoot().child(0).AddScript<Recorder>(journal, "kept");
        journal.clear();
    }
    // Everything is disabled before anything is destroyed, so a disable hook can still find the
    // other nodes. Within each pass the scene goes before the kept nodes.
    EXPECT_EQ(journal, (Journal{"car.disabled", "kept.disabled", "car.destroyed", "kept.destroyed"}));
}

// An owner clears the world before the services that the scripts' last hooks reach go away.
TEST(World, ClearingRunsTheLastHooksAndLeavesAnEmptyWorld) {
    Journal journal;
    World world;
    world.CreateScene("Race");
    world.CreateNode("car").AddScript<Recorder>(journal, "car");
    world.KeepAcrossLoads(world.CreateNode("kept"));
    journal.clear();
    world.Clear();
    EXPECT_EQ(journal, (Journal{"car.disabled", "car.destroyed"}));
    EXPECT_EQ(world.persistentRoot().childCount(), 0u);
    // Clearing took the active scene away as well, so a parentless node lands under the persistent
    // root again and is its one child.
    world.CreateNode("next").AddScript<Recorder>(journal, "next");
    EXPECT_EQ(world.persistentRoot().childCount(), 1u);
}

}  // namespace
}  // namespace engine
