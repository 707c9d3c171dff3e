#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::ecs {
class System;
}

namespace game {

// The features that run while the game is in a group of states, one ordered list per engine update: the physics
// step, the frame and the late update. The entry object runs the controller of the current state beside the common
// one, and switches the reactive systems on and initialises the features each time the controller takes over.
class GameStateFeaturesController {
public:
    enum class UpdateType { Fixed = 0, Update = 1, Late = 2 };

    explicit GameStateFeaturesController(std::size_t capacity);
    virtual ~GameStateFeaturesController();
    GameStateFeaturesController(const GameStateFeaturesController&) = delete;
    GameStateFeaturesController& operator=(const GameStateFeaturesController&) = delete;

    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void Initialize();
    void TearDown();
    void Execute(UpdateType updateType);
    void Cleanup(UpdateType updateType);
    // Before a physics step that follows another in the same frame: the features that also run after each step run
    // once more, so that what the last step's cleanup flagged and raised is done before this step, as the frame's own
    // run does it when a frame ends between two steps. Each step then meets the same world at any frame rate.
    void CatchUpBeforeFixedStep();
    // Whether the physics steps run features of this controller: only the race's do.
    bool runsInFixedSteps() const { return !fixedUpdateFeatures_.empty(); }

protected:
    engine::ecs::System& AddFixedUpdateFeature(std::unique_ptr<engine::ecs::System> feature);
    engine::ecs::System& AddUpdateFeature(std::unique_ptr<engine::ecs::System> feature);
    engine::ecs::System& AddLateUpdateFeature(std::unique_ptr<engine::ecs::System> feature);
    // A feature of the frame that runs after each physics step too, while the active controller runs features in
    // those steps, so that what a step changes (views to bind, events to deliver, entities to destroy) is done by the
    // next step, whatever the frame rate.
    void AlsoRunAfterFixedSteps(engine::ecs::System& feature);

private:
    using Features = std::vector<std::unique_ptr<engine::ecs::System>>;

    // The three lists in the order the life-cycle steps walk them.
    template <class Step>
    void ForEachFeature(Step step);
    Features& ListOf(UpdateType updateType);

    Features fixedUpdateFeatures_;
    Features updateFeatures_;
    Features lateUpdateFeatures_;
    std::vector<engine::ecs::System*> afterFixedSteps_;  // owned by the frame's list
    bool stepEndedInFrame_ = false;                      // a step's cleanup ran since the frame's update
};

}  // namespace game
