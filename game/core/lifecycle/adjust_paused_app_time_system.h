#pragma once

#include <memory>

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class GameEntity;
class ITimeService;
class PrefsService;
class TimeRemainingEntitiesAdjuster;

// On the return from the background, takes the time spent away off the running timers, and blanks this frame's
// deltas so that nothing counts that time a second time.
class AdjustPausedAppTimeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The device time, in Unix seconds, of the last move to the background.
    static constexpr const char* kAppPauseTimestamp = "app_pause_timestamp";

    AdjustPausedAppTimeSystem(Contexts& contexts, ITimeService& timeService, PrefsService& prefsService,
                              std::unique_ptr<TimeRemainingEntitiesAdjuster> adjuster);
    ~AdjustPausedAppTimeSystem() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    ITimeService& timeService_;
    PrefsService& prefsService_;
    std::unique_ptr<TimeRemainingEntitiesAdjuster> adjuster_;
};

}  // namespace game
