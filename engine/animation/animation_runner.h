#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/script.h"

namespace engine {

class AnimationRunner;

// A script that plays clips: while enabled it is moved on by the runner each frame.
class AnimationPlayer : public Script {
public:
    explicit AnimationPlayer(AnimationRunner& runner) : runner_(runner) {}

    // One frame of `delta` seconds of game time (the global time scale already in it).
    virtual void Advance(float delta) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationRunner;
    AnimationRunner& runner_;
    bool registered_ = false;
};

// Moves the world's cut-out animation on in the frame's animation phase, whether or not anything is drawn, since game
// flow waits on clips to complete. A player enabled or disabled during the pass is moved from the next frame on.
class AnimationRunner : public Trackable {
public:
    AnimationRunner() = default;
    AnimationRunner(const AnimationRunner&) = delete;
    AnimationRunner& operator=(const AnimationRunner&) = delete;

    void Update(float deltaTime);
    // The players enabled now.
    std::size_t size() const { return players_.size(); }

private:
    friend class AnimationPlayer;
    void Add(AnimationPlayer& player);
    void Remove(AnimationPlayer& player);

    std::vector<AnimationPlayer*> players_;
    std::vector<Handle<AnimationPlayer>> snapshot_;  // reused between frames
};

}  // namespace engine
