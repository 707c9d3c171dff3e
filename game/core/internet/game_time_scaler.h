#pragma once

#include <memory>
#include <optional>

namespace game {

class Contexts;
class Services;

// Freezes or slows a whole race at once: every race entity that moves on its own time (cars, cards, the start
// countdown, the session's clock, ability elements, motion effectors, bot actions) gets the same TimeScale, or loses
// it. A scale of 0 stops the race, as a lost connection does, and the race's time to its finish waits with it.
class GameTimeScaler {
public:
    explicit GameTimeScaler(Contexts& contexts);
    GameTimeScaler(Contexts& contexts, Services& services);
    ~GameTimeScaler();

    void Execute(float timeScale);
    // Sets the scale only on the targets that have none or stand at `held`, the scale that the caller set on them
    // last (none when it holds no target), so that a stand that another has put on a target since stays with it.
    void MoveTimeScale(std::optional<float> held, float timeScale);
    void RemoveTimeScale();
    // Takes the scale away only from the targets on which it stands at exactly this value, so that a scale that
    // another has put on a target since stays with it.
    void RemoveTimeScale(float timeScale);

private:
    struct Targets;

    std::unique_ptr<Targets> targets_;
};

}  // namespace game
