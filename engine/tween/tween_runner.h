#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

// Plays the tweens of one world. The frame ticks it: Update in the tween phase (scaled and unscaled tweens) and
// FixedUpdate in each fixed step (fixed-step tweens). A tween made during a tick starts in the next one. Each tween is
// bound to an owner and is dropped, without a further call, once the owner has died; a tween whose setter or callback
// throws is logged and ended. Shakes draw their directions from the runner's own random source, so the same seed
// shakes the same way.
class TweenRunner {
public:
    explicit TweenRunner(std::uint64_t seed = 0);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // A tween of a value read through `get` and written through `set`, from the value found when it starts (after
    // its delay) to `end`, over `duration` seconds. T is float, Vec2, Vec3, Vec4 or Color.
    template <class T>
    TweenHandle To(Owner owner, std::function<T()> get, std::function<void(T)> set, T end, float duration);
    // An angle in degrees, turning the short way round to `end` (or exactly to it when `shortest` is false, which can
    // make whole turns).
    TweenHandle ToAngle(Owner owner, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration, bool shortest = true);
    // A number from `from` to `to` handed to `set`: for anything that is not a plain value.
    TweenHandle Virtual(Owner owner, float from, float to, float duration, std::function<void(float)> set);
    // Kicks the value by `punch` and lets it swing back to where it was: `vibrato` swings, each swing to the other side
    // `elasticity` (0 to 1) as far as the one before.
    template <class T>
    TweenHandle Punch(Owner owner, std::function<T()> get, std::function<void(T)> set, T punch, float duration,
                      int vibrato = 10, float elasticity = 1);
    // Shakes the value about where it was: `vibrato` changes of direction, each up to `randomness` degrees off the
    // reverse of the last, at most `strength` away (per axis), fading to nothing when `fadeOut`.
    template <class T>
    TweenHandle Shake(Owner owner, std::function<T()> get, std::function<void(T)> set, float duration, T strength,
                      int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Moves to `end` in `jumps` hops of `power` height along y.
    template <class T>
    TweenHandle Jump(Owner owner, std::function<T()> get, std::function<void(T)> set, T end, float power, int jumps,
                     float duration);
    SequenceHandle Sequence(Owner owner);

    // Kills every tween whose target is `target`, completing each first when asked; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const void* target);
    int Play(const void* target);

    void Update(float deltaTime, float unscaledDeltaTime);
    void FixedUpdate(float fixedDeltaTime);

    // Tweens alive and not inside a sequence.
    std::size_t size() const;
    Random& random() { return random_; }

private:
    struct Lists;
    TweenHandle Add(std::shared_ptr<detail::TweenCore> core);
    void Tick(TweenTime time, float delta);
    template <class Visit>
    int ForEachTopLevel(Visit visit);

    Random random_;
    std::unique_ptr<Lists> lists_;
};

}  // namespace engine
