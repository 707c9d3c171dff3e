#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ecs/systems.h"
#include "game/core/event_systems.h"
#include "game/core/game_state_features_controller.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/slot.h"
#include "game/model/subscription.h"

namespace game {
namespace {

using UpdateType = GameStateFeaturesController::UpdateType;

// Writes each step it takes part in, with its name, to a shared journal.
class JournalSystem final : public engine::ecs::System {
public:
    JournalSystem(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void Initialize() override { journal_.push_back(name_ + ".init"); }
    void Execute() override { journal_.push_back(name_ + ".exec"); }
    void Cleanup() override { journal_.push_back(name_ + ".cleanup"); }
    void TearDown() override { journal_.push_back(name_ + ".teardown"); }
    void ActivateReactiveSystems() override { journal_.push_back(name_ + ".on"); }
    void DeactivateReactiveSystems() override { journal_.push_back(name_ + ".off"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class JournalController final : public GameStateFeaturesController {
public:
    explicit JournalController(std::vector<std::string>& journal) : GameStateFeaturesController(8) {
        // Added out of list order, to show that the life-cycle steps walk the lists, not the order of adding.
        AddLateUpdateFeature(std::make_unique<JournalSystem>("late", journal));
        AddUpdateFeature(std::make_unique<JournalSystem>("update", journal));
        AddFixedUpdateFeature(std::make_unique<JournalSystem>("fixed", journal));
        AddUpdateFeature(std::make_unique<JournalSystem>("update2", journal));
    }
};

TEST(GameStateFeaturesController, WalksFixedThenUpdateThenLateAndRunsOnlyTheListOfAnUpdate) {
    std::vector<std::string> journal;
    JournalController controller(journal);

    controller.ActivateReactiveSystems();
    controller.Initialize();
    controller.Execute(UpdateType::Update);
    controller.Cleanup(UpdateType::Late);
    controller.Execute(UpdateType::Fixed);
    controller.TearDown();
    controller.DeactivateReactiveSystems();

    const std::vector<std::string> expected{"fixed.on",       "update.on",       "update2.on",       "late.on",
                                            "fixed.init",     "update.init",     "update2.init",     "late.init",
                                            "update.exec",    "update2.exec",    "late.cleanup",     "fixed.exec",
                                            "fixed.teardown", "update.teardown", "update2.teardown", "late.teardown",
                                            "fixed.off",      "update.off",      "update2.off",      "late.off"};
    EXPECT_EQ(journal, expected);
}

// A race's controller: a feature of the physics steps, and the views' feature of the frame that runs after each
// step too.
class SteppedController final : public GameStateFeaturesController {
public:
    explicit SteppedController(std::vector<std::string>& journal) : GameStateFeaturesController(2) {
        AddFixedUpdateFeature(std::make_unique<JournalSystem>("step", journal));
        AlsoRunAfterFixedSteps(AddUpdateFeature(std::make_unique<JournalSystem>("views", journal)));
    }
};

// A frame of two steps, then a frame of one: the second step of a frame first gets what the frame's update gives the
// step after it when a frame ends between the two, so each step meets the same world at either frame rate.
TEST(GameStateFeaturesController, AStepThatFollowsAnotherInOneFrameFirstCatchesUpWithWhatAFrameWouldDo) {
    std::vector<std::string> journal;
    SteppedController controller(journal);
    const auto step = [&] {
        controller.CatchUpBeforeFixedStep();
        controller.Execute(UpdateType::Fixed);
        controller.Cleanup(UpdateType::Fixed);
    };
    const auto frameUpdate = [&] {
        controller.Execute(UpdateType::Update);
        controller.Cleanup(UpdateType::Update);
    };
    step();
    step();
    frameUpdate();
    step();

    const std::vector<std::string> expected{"step.exec",     "views.exec",   "step.cleanup",  "views.cleanup",
                                            "views.exec",    "step.exec",    "views.exec",    "step.cleanup",
                                            "views.cleanup", "views.exec",   "views.cleanup", "step.exec",
                                            "views.exec",    "step.cleanup", "views.cleanup"};
    EXPECT_EQ(journal, expected);
}

TEST(EventSystems, HoldsTheContextsEventFeaturesInTheirFixedOrder) {
    Contexts contexts;
    EventSystems events(contexts);
    const auto children = events.children();
    ASSERT_EQ(children.size(), 27u);
    EXPECT_EQ(typeid(*children[0]), typeid(SlotEventSystems));
    EXPECT_EQ(typeid(*children[11]), typeid(GameEventSystems));
    EXPECT_EQ(typeid(*children[25]), typeid(MapEventSystems));
    EXPECT_EQ(typeid(*children[26]), typeid(SubscriptionEventSystems));
}

}  // namespace
}  // namespace game
