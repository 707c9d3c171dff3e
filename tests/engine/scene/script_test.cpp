/*
 * Checks when script hooks run, in which order, and what happens when scripts change the tree from
 * inside them. Most tests attach recorders to nodes, drive the world through its phases and
 * compare the shared journal with the full expected sequence, so an extra hook fails as surely as
 * a missing one. Creation and enabling show up at once, the start waits for an update, and
 * destruction waits for the end of the frame. Later tests cover faults in hooks, lookups by class
 * or interface, held-back creation, pool broadcasts and casts.
 */
#include "engine/scene/script.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/scene/script_as.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/recorder.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// Runs the script phases of one frame without a frame loop.
void Frame(World& world) {
    // The end of the frame must come last, since it carries out the destructions asked for in the
    // earlier phases. No fixed step is run, so no "fixed" entry appears in these journals.
    world.RunUpdate();
    world.RunLateUpdate();
    world.RunEndOfFrame();
}

// A script that runs a callback from its update.
class Updater : public Script {
public:
    explicit Updater(std::function<void()> call) : call_(std::move(call)) {}

protected:
    // Whatever the callback throws leaves through this hook, which the fault test relies on.
    void OnUpdate() override { call_(); }

private:
    std::function<void()> call_;
};

// An interface that a script takes on beside Script, as the canvases' pictures and texts do.
class Drawn {
public:
    virtual ~Drawn() = default;
    virtual int look() const = 0;
};
class DrawnScript : public Script, public Drawn {
public:
    int look() const override { return 7; }
};

class ScriptTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose end the recorders write down
    World world;
    Node& scene = world.CreateScene("Garage");
};

TEST_F(ScriptTest, HooksRunInLifeOrderAndStartComesBeforeTheFirstUpdate) {
    Node& node = world.CreateNode("car");
    node.AddScript<Recorder>(journal, "a");
    // Both hooks have run by the time AddScript returns; only the start is left for the frame.
    EXPECT_EQ(journal, (Journal{"a.created", "a.enabled"}));
    Frame(world);
    Frame(world);
    node.Destroy();
    Frame(world);
    // The second frame adds no second start, and the third no update, because the node is already
    // marked for destruction when it begins.
    EXPECT_EQ(journal, (Journal{"a.created", "a.enabled", "a.started", "a.update", "a.late", "a.update", "a.late",
                                "a.disabled", "a.destroyed"}));
}

TEST_F(ScriptTest, ActivityThroughAHierarchyDrivesEnableAndDisableParentFirst) {
    Node& parent = world.CreateNode("parent");
    parent.SetActive(false);
    Node& child = parent.AddChild("child");
    child.AddScript<Recorder>(journal, "child");
    parent.AddScript<Recorder>(journal, "parent");
    EXPECT_TRUE(journal.empty());  // nothing is created under an inactive node
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // The child's script was added first, yet the parent's hooks come first: the order follows the
    // tree.
    EXPECT_EQ(journal, (Journal{"parent.created", "parent.enabled", "child.created", "child.enabled"}));
    journal.clear();

    child.SetActive(false);
    parent.SetActive(false);
    child.SetActive(true);  // still inactive in the hierarchy: no hook
    // Each script is disabled once. Switching the parent off adds nothing for the child, which was
    // already off.
    EXPECT_EQ(journal, (Journal{"child.disabled", "parent.disabled"}));
    journal.clear();

    parent.SetActive(true);
    // Disabling a script stops that script alone. Unlike deactivating the node, it does not reach
    // the children.
    parent.GetScript<Recorder>()->SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"parent.enabled", "child.enabled", "parent.disabled"}));
    EXPECT_FALSE(parent.GetScript<Recorder>()->isActiveAndEnabled());
    EXPECT_TRUE(child.GetScript<Recorder>()->isActiveAndEnabled());
}

// Hides its node as soon as it is enabled, as a popup that closes itself at once does.
class HideAtOnce : public Script {
protected:
    // Runs while the node's activation is still under way, so the activation has to notice that it
    // was undone.
    void OnEnabled() override { node().SetActive(false); }
};

TEST_F(ScriptTest, AHookThatDeactivatesItsOwnNodeLeavesNothingRunning) {
    Node& popup = world.CreateNode("popup");
    popup.SetActive(false);
    popup.AddScript<Recorder>(journal, "first");
    // Sits between the two recorders on purpose: "first" is already enabled when the node goes
    // off, while "last" and the child's "body" have not been reached.
    popup.AddScript<HideAtOnce>();
    popup.AddChild("body").AddScript<Recorder>(journal, "body");
    popup.AddScript<Recorder>(journal, "last");

    popup.SetActive(true);
    EXPECT_FALSE(popup.activeInHierarchy());
    EXPECT_FALSE(popup.child(0).activeInHierarchy());
    for (Recorder* recorder : popup.GetScriptsInChildren<Recorder>(true)) EXPECT_FALSE(recorder->isActiveAndEnabled());
    // "first" gets a matching disable, and the scripts not yet reached are not even created.
    EXPECT_EQ(journal, (Journal{"first.created", "first.enabled", "first.disabled"}));
}

TEST_F(ScriptTest, MovingUnderAnInactiveParentDisables) {
    Node& hidden = world.CreateNode("hidden");
    hidden.SetActive(false);
    Node& item = world.CreateNode("item");
    item.AddScript<Recorder>(journal, "item");
    item.SetParent(&hidden);
    item.SetParent(nullptr);
    // Moving out again enables the script a second time but does not create it anew.
    EXPECT_EQ(journal, (Journal{"item.created", "item.enabled", "item.disabled", "item.enabled"}));
}

TEST_F(ScriptTest, StartWaitsUntilTheScriptIsFirstEnabled) {
    Node& node = world.CreateNode("node");
    auto& script = node.AddScript<Recorder>(journal, "a");
    // Switched off before any frame has run, so the first frame neither starts nor updates it. The
    // start comes with the update after it is enabled again, not inside SetEnabled.
    script.SetEnabled(false);
    Frame(world);
    script.SetEnabled(true);
    Frame(world);
    EXPECT_EQ(journal,
              (Journal{"a.created", "a.enabled", "a.disabled", "a.enabled", "a.started", "a.update", "a.late"}));
}

TEST_F(ScriptTest, AScriptAddedDuringUpdateWaitsForTheNextFrame) {
    Node& node = world.CreateNode("node");
    bool added = false;
    node.AddScript<Updater>([&] {
        // The guard matters because this callback runs in both frames; without it the second would
        // add another recorder and more entries.
        if (!added) node.AddScript<Recorder>(journal, "late-comer");
        added = true;
    });
    Frame(world);
    EXPECT_EQ(journal, (Journal{"late-comer.created", "late-comer.enabled"}));
    Frame(world);
    EXPECT_EQ(journal, (Journal{"late-comer.created", "late-comer.enabled", "late-comer.started", "late-comer.update",
                                "late-comer.late"}));
}

TEST_F(ScriptTest, AScriptDestroyedDuringAnothersUpdateStopsAtOnceAndGoesAtTheFrameEnd) {
    Node& node = world.CreateNode("node");
    // Declared ahead of the updater, whose callback captures it, and filled once the recorder
    // exists.
    Handle<Script> victim;
    // Stays false for the first frame, so that the victim has started and is running normally when
    // it is destroyed.
    bool armed = false;
    node.AddScript<Updater>([&] {
        if (armed) victim->Destroy();
    });
    // Added after the updater, so its turn in the same update is still to come when the callback
    // destroys it.
    auto& recorder = node.AddScript<Recorder>(journal, "victim");
    victim = Handle<Script>(&recorder);
    Frame(world);
    armed = true;
    journal.clear();

    world.RunUpdate();
    // The handle still leads to a live object, although lookups on the node already pass over it.
    EXPECT_TRUE(victim);
    EXPECT_TRUE(victim->destroying());
    EXPECT_EQ(node.GetScript<Recorder>(), nullptr);
    world.RunLateUpdate();
    EXPECT_TRUE(journal.empty());
    world.RunEndOfFrame();
    EXPECT_FALSE(victim);
    // The updater is the one that remains.
    EXPECT_EQ(node.scriptCount(), 1u);
    EXPECT_EQ(journal, (Journal{"victim.disabled", "victim.destroyed"}));
}

TEST_F(ScriptTest, ADestroyedNodeIsWholeUntilTheFrameEndsThenItsHandlesAreEmpty) {
    Node& car = world.CreateNode("car");
    Node& wheel = car.AddChild("wheel");
    wheel.AddScript<Recorder>(journal, "wheel");
    car.AddScript<Recorder>(journal, "car");
    Handle<Node> carHandle = car.handle();
    Handle<Node> wheelHandle = wheel.handle();
    const auto nodes = world.nodeCount();

    // The script is destroyed on its own and again through its node, and the car twice; the
    // journal still holds one "destroyed" for each.
    wheel.GetScript<Recorder>()->Destroy();  // goes with its node, hooked once
    car.Destroy();
    car.Destroy();
    EXPECT_TRUE(carHandle);
    EXPECT_TRUE(wheelHandle->destroying());
    EXPECT_EQ(car.Find("wheel"), &wheel);
    world.RunUpdate();

    world.RunEndOfFrame();
    EXPECT_FALSE(carHandle);
    EXPECT_FALSE(wheelHandle);
    // An empty handle throws when it is followed, so a late use does not touch a dead node.
    EXPECT_THROW(carHandle->name(), EmptyReferenceError);
    EXPECT_EQ(world.nodeCount(), nodes - 2);
    EXPECT_EQ(world.scriptCount(), 0u);
    // The whole tree is disabled before anything in it is destroyed, parent first in both passes.
    // The update above left no entry, as both nodes were already going.
    EXPECT_EQ(journal, (Journal{"wheel.created", "wheel.enabled", "car.created", "car.enabled", "car.disabled",
                                "wheel.disabled", "car.destroyed", "wheel.destroyed"}));
}

TEST_F(ScriptTest, AChildMovedOutOfADestroyedNodeSurvives) {
    Node& missile = world.CreateNode("missile");
    Node& trail = missile.AddChild("trail");
    missile.Destroy();
    // Destruction takes what is still under the node at the end of the frame, so a child that
    // leaves before then is spared.
    trail.SetParent(nullptr);
    EXPECT_FALSE(trail.destroying());
    Handle<Node> kept = trail.handle();
    world.RunEndOfFrame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.Find("missile"), nullptr);
}

TEST_F(ScriptTest, AFaultInAHookIsLoggedWithTheTypeAndHookAndTheOthersRun) {
    Node& node = world.CreateNode("node");
    // Added before the recorder, so the throw happens while the recorder's update is still to
    // come.
    node.AddScript<Updater>([] { throw std::runtime_error("no fuel"); });
    node.AddScript<Recorder>(journal, "next");
    journal.clear();
    testsupport::ExpectedError expected("no fuel");
    Frame(world);
    Frame(world);
    const auto lines = testsupport::LoggedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().source, "engine::(anonymous namespace)::Updater.OnUpdate");
    // One update for each of the two frames: the fault ends neither the rest of its own phase nor
    // the next frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "next.update"), 2);
}

// An interface that scripts of unrelated classes implement.
class Listener {
public:
    virtual ~Listener() = default;
};
// Inherited constructors keep the access they have in Recorder, so scripts can be built with them
// although the using line stands in the private part.
class ListeningRecorder : public Recorder, public Listener {
    using Recorder::Recorder;
};

TEST_F(ScriptTest, LookupsFindClassesAndInterfacesInOrder) {
    Node& root = world.CreateNode("root");
    Node& hidden = root.AddChild("hidden");
    Node& shown = root.AddChild("shown");
    hidden.SetActive(false);
    auto& inHidden = hidden.AddScript<ListeningRecorder>(journal, "h");
    auto& first = shown.AddScript<ListeningRecorder>(journal, "s1");
    shown.AddScript<Recorder>(journal, "plain");
    auto& second = shown.AddScript<ListeningRecorder>(journal, "s2");

    EXPECT_EQ(shown.GetScript<Listener>(), &first);
    // The plain recorder between the two is left out, and the rest keep the order in which they
    // were added.
    EXPECT_EQ(shown.GetScripts<Listener>(), (std::vector<Listener*>{&first, &second}));
    // GetScript looks at the node itself and not below it.
    EXPECT_EQ(root.GetScript<Listener>(), nullptr);
    // The hidden child comes first in the tree but is skipped unless inactive nodes are asked for,
    // as the next line does.
    EXPECT_EQ(root.GetScriptInChildren<Listener>(), &first);
    EXPECT_EQ(root.GetScriptInChildren<Listener>(true), &inHidden);
    EXPECT_EQ(root.GetScriptsInChildren<Listener>(true).size(), 3u);
    first.Destroy();
    // A destroyed script drops out of lookups at once, without waiting for the end of the frame.
    EXPECT_EQ(shown.GetScript<Listener>(), &second);
}

TEST_F(ScriptTest, InstantiationHoldsCreatedHooksUntilTheTreeIsBuilt) {
    Node* built = nullptr;
    {
        // The hooks held back run when this scope closes, which is why it has a block of its own
        // and the pointer is declared outside.
        World::InstantiationScope scope(world);
        built = &world.CreateNode("template");
        built->AddScript<Recorder>(journal, "root");
        built->AddChild("child").AddScript<Recorder>(journal, "child");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"root.created", "root.enabled", "child.created", "child.enabled"}));
}

TEST_F(ScriptTest, PoolBroadcastsReachInactiveDescendants) {
    Node& pooled = world.CreateNode("pooled");
    pooled.AddChild("hidden").AddScript<Recorder>(journal, "child");
    pooled.child(0).SetActive(false);
    pooled.AddScript<Recorder>(journal, "root");
    // Drops the entries made by setting up and hiding the child, so that only the broadcasts are
    // compared.
    journal.clear();
    pooled.BroadcastReturnedToPool();
    pooled.BroadcastTakenFromPool();
    // Each broadcast goes parent first, although the child's script was added earlier.
    EXPECT_EQ(journal, (Journal{"root.returned", "child.returned", "root.taken", "child.taken"}));
}

// A script is cast as dynamic_cast casts it, whatever was asked of scripts of other classes before and however often:
// to an interface that its class takes on beside Script, to its own class, and to one that it is not.
TEST_F(ScriptTest, ScriptAsCastsAsDynamicCastDoes) {
    Node& node = world.CreateNode("node");
    Script& drawn = node.AddScript<DrawnScript>();
    Script& plain = node.AddScript<Recorder>(journal, "plain");
    // The second round repeats each question after the other class has been asked about, so an
    // answer kept from the first round must still fit its own class.
    for (int ask = 0; ask < 2; ++ask) {
        const Drawn* asDrawn = ScriptAs<Drawn>(drawn);
        // Drawn is a second base beside Script, so the pointer may need adjusting; comparing it
        // with dynamic_cast and then calling through it shows that it leads to the right part of
        // the object.
        ASSERT_EQ(asDrawn, dynamic_cast<Drawn*>(&drawn));
        EXPECT_EQ(asDrawn->look(), 7);
        EXPECT_EQ(ScriptAs<Drawn>(plain), nullptr);
        EXPECT_EQ(ScriptAs<Recorder>(plain), &plain);
        EXPECT_EQ(ScriptAs<Recorder>(drawn), nullptr);
    }
}

}  // namespace
}  // namespace engine
