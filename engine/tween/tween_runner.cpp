/*
 * Builds tweens and sequences, keeps them alive and moves them through time. A new core goes into
 * a pending list while the caller gets a weak handle; the next Update or FixedUpdate deals the
 * pending cores out to one list per time base, and Tick advances a list and then drops what has
 * ended or joined a sequence. Kill, Pause and Play walk those same lists but only change the
 * cores, so removal waits for Distribute or Tick. Callbacks may call back into the runner, which
 * is why the walks run over copies and are marked by flags.
 */
#include "engine/tween/tween_runner.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/guard.h"
#include "engine/tween/tween_core.h"

namespace engine {
namespace {

using detail::TweenCore;

// The value kinds that punches, shakes and jumps work on, seen as 3-D offsets.
template <class T>
T FromVec3(Vec3 v);
// T stands only in the return type, so callers must name it; ToVec3 picks its overload from the
// argument. Axes that a kind lacks are dropped here and are zero there.
template <>
float FromVec3(Vec3 v) {
    return v.x;
}
template <>
Vec2 FromVec3(Vec3 v) {
    return {v.x, v.y};
}
template <>
Vec3 FromVec3(Vec3 v) {
    return v;
}
Vec3 ToVec3(float v) { return {v, 0, 0}; }
Vec3 ToVec3(Vec2 v) { return {v.x, v.y, 0}; }
Vec3 ToVec3(Vec3 v) { return v; }

// Fills in all but `shape`, which the caller must set before the tween runs, since every value
// comes from it. `end` keeps its default: a shape that needs an end value captures its own, as
// Jump does. A negative duration becomes zero.
template <class T>
std::shared_ptr<detail::ShapeCore<T>> MakeShape(Owner owner, std::function<T()> get, std::function<void(T)> set,
                                                float duration) {
    auto core = std::make_shared<detail::ShapeCore<T>>();
    core->owner = owner;
    core->get = std::move(get);
    core->set = std::move(set);
    core->duration = std::max(duration, 0.0f);
    return core;
}

}  // namespace

// Holds the owning references: handles are weak, so a core outside a sequence lives only as long
// as it is listed here.
struct TweenRunner::Lists {
    std::vector<std::shared_ptr<TweenCore>> pending;                 // made since the last tick
    std::array<std::vector<std::shared_ptr<TweenCore>>, 3> playing;  // by TweenTime
    // Reused between ticks. Plain pointers serve: nothing leaves a list while it is ticked.
    std::array<std::vector<TweenCore*>, 3> snapshots;
    std::vector<std::shared_ptr<TweenCore>> visit;  // the tweens that Kill, Pause and Play go through
    bool visiting = false;
    bool ticking = false;

    // The enum value is the index, so a new TweenTime needs both arrays above enlarged.
    std::vector<std::shared_ptr<TweenCore>>& For(TweenTime time) { return playing[static_cast<int>(time)]; }

    // Reads `time` and `parent` only now, so setters chained onto a new handle, or adding it to a
    // sequence, still count. Cores that have ended or gained a parent are not moved, and the clear
    // lets go of them.
    void Distribute() {
        for (auto& core : pending) {
            if (!core->killed && !core->completed && !core->parent) For(core->time).push_back(std::move(core));
        }
        pending.clear();
    }
};

TweenRunner::TweenRunner(std::uint64_t seed) : random_(seed), lists_(std::make_unique<Lists>()) {}

// Defined here because the unique_ptr can delete Lists only where that type is complete.
TweenRunner::~TweenRunner() = default;

// The handle must be made before the move, which leaves `core` empty.
TweenHandle TweenRunner::Add(std::shared_ptr<TweenCore> core) {
    TweenHandle handle(core);
    lists_->pending.push_back(std::move(core));
    return handle;
}

// Calls neither `get` nor `set`; the tween first moves in a tick after the next Distribute.
template <class T>
TweenHandle TweenRunner::To(Owner owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<detail::ValueCore<T>>();
    core->owner = owner;
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = std::max(duration, 0.0f);
    return Add(std::move(core));
}
template TweenHandle TweenRunner::To<float>(Owner, std::function<float()>, std::function<void(float)>, float, float);
template TweenHandle TweenRunner::To<Vec2>(Owner, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template TweenHandle TweenRunner::To<Vec3>(Owner, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template TweenHandle TweenRunner::To<Vec4>(Owner, std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float);
template TweenHandle TweenRunner::To<Color>(Owner, std::function<Color()>, std::function<void(Color)>, Color, float);

TweenHandle TweenRunner::ToAngle(Owner owner, std::function<float()> get, std::function<void(float)> set, float end,
                                 float duration, bool shortest) {
    auto handle = To<float>(owner, std::move(get), std::move(set), end, duration);
    // To has just pushed this tween, so it is the last one pending, and To<float> made it a
    // ValueCore<float>, which the cast relies on.
    static_cast<detail::ValueCore<float>&>(*lists_->pending.back()).shortestAngle = shortest;
    return handle;
}

// The getter returns the constant `from`, so no object has to hold the value between calls.
TweenHandle TweenRunner::Virtual(Owner owner, float from, float to, float duration, std::function<void(float)> set) {
    return To<float>(
        owner, [from] { return from; }, std::move(set), to, duration);
}

template <class T>
TweenHandle TweenRunner::Punch(Owner owner, std::function<T()> get, std::function<void(T)> set, T punch, float duration,
                               int vibrato, float elasticity) {
    auto core = MakeShape<T>(owner, std::move(get), std::move(set), duration);
    const int swings = std::max(vibrato, 1);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    core->shape = [punch = ToVec3(punch), swings, elasticity](T start, float progress) {
        // Swing k of n reaches (n - k) / n of the punch, on the far side `elasticity` as much.
        const float n = static_cast<float>(swings);
        const int k = std::min(static_cast<int>(progress * n), swings - 1);
        // With 4 swings and elasticity 0.5, progress 0.375 gives k = 1 and a reach of 3/4 × -0.5 =
        // -0.375; the sine is then at its peak, so the value stands 0.375 of the punch on the far
        // side.
        const float reach = (n - static_cast<float>(k)) / n * (k % 2 == 0 ? 1 : -elasticity);
        const float swing = std::abs(std::sin(n * std::numbers::pi_v<float> * progress));
        return start + FromVec3<T>(punch * (reach * swing));
    };
    return Add(std::move(core));
}

template <class T>
TweenHandle TweenRunner::Shake(Owner owner, std::function<T()> get, std::function<void(T)> set, float duration,
                               T strength, int vibrato, float randomness, bool fadeOut) {
    auto core = MakeShape<T>(owner, std::move(get), std::move(set), duration);
    // The turning points are drawn now, so that the shake is fixed by the runner's seed and the order of making.
    const int turns = std::max(vibrato, 1);
    const Vec3 reach = ToVec3(strength);
    std::vector<Vec3> points{Vec3(0)};
    float angle = random_.Range(0.0f, 360.0f);
    for (int k = 0; k < turns; ++k) {
        // Each turn points roughly opposite the last, off by up to `randomness` degrees; at 0 the
        // x and y parts swing along one line.
        if (k > 0) angle += 180 + random_.Range(-randomness, randomness);
        // With 4 turns the fade runs 1, 0.75, 0.5, 0.25.
        const float fade = fadeOut ? static_cast<float>(turns - k) / static_cast<float>(turns) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180;
        // Drawn even for kinds without a z axis, so that the number of draws depends on `vibrato`
        // alone and not on T.
        const float depth = random_.Range(-1.0f, 1.0f);
        points.emplace_back(std::cos(radians) * reach.x * fade, std::sin(radians) * reach.y * fade,
                            depth * reach.z * fade);
    }
    points.emplace_back(0);
    core->shape = [points = std::move(points)](T start, float progress) {
        const float segments = static_cast<float>(points.size() - 1);
        const float at = std::clamp(progress, 0.0f, 1.0f) * segments;
        // 10 turns give 12 points with the zeros at both ends, so 11 segments: progress 0.5 lies
        // at 5.5, halfway from point 5 to point 6. At progress 1 the cap keeps index + 1 within
        // the list and `within` becomes 1, which lands on the closing zero.
        const auto index = std::min(static_cast<std::size_t>(at), points.size() - 2);
        const float within = at - static_cast<float>(index);
        const Vec3 offset = points[index] + (points[index + 1] - points[index]) * within;
        return start + FromVec3<T>(offset);
    };
    return Add(std::move(core));
}

template <class T>
TweenHandle TweenRunner::Jump(Owner owner, std::function<T()> get, std::function<void(T)> set, T end, float power,
                              int jumps, float duration) {
    auto core = MakeShape<T>(owner, std::move(get), std::move(set), duration);
    const int hops = std::max(jumps, 1);
    core->shape = [end, power, hops](T start, float progress) {
        const float scaled = progress * static_cast<float>(hops);
        const float within = scaled - std::floor(scaled);
        T value = start + (end - start) * progress;
        // The arc 4w(1 - w) is 0 at both ends of a hop and 1 in its middle: with 2 hops, progress
        // 0.25 gives w = 0.5 and the full `power`. An ease that overshoots past 1 would otherwise
        // begin another hop.
        if (progress < 1) value = value + FromVec3<T>(Vec3(0, power * 4 * within * (1 - within), 0));
        return value;
    };
    return Add(std::move(core));
}

#define BRAKKON_SHAPED(T)                                                                                        \
    template TweenHandle TweenRunner::Punch<T>(Owner, std::function<T()>, std::function<void(T)>, T, float, int, \
                                               float);                                                           \
    template TweenHandle TweenRunner::Shake<T>(Owner, std::function<T()>, std::function<void(T)>, float, T, int, \
                                               float, bool);
// The templates are defined in this source file, so a further kind needs its own instantiation,
// and for shapes a FromVec3 and ToVec3 too. Jump leaves out float, whose conversion would drop the
// lift along y.
BRAKKON_SHAPED(float)
BRAKKON_SHAPED(Vec2)
BRAKKON_SHAPED(Vec3)
#undef BRAKKON_SHAPED
template TweenHandle TweenRunner::Jump<Vec2>(Owner, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float, int,
                                             float);
template TweenHandle TweenRunner::Jump<Vec3>(Owner, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float, int,
                                             float);

// Queued like a single tween. Tweens later added to it gain a parent, and the runner then drops
// them from its own lists.
SequenceHandle TweenRunner::Sequence(Owner owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->owner = owner;
    SequenceHandle handle{std::weak_ptr<TweenCore>(core)};
    lists_->pending.push_back(std::move(core));
    return handle;
}

// Returns how many tweens `visit` accepted. The gathered shared pointers keep each core alive
// through its visit. Tweens made by a completion during the walk are not visited, so even KillAll
// can leave new ones running.
template <class Visit>
int TweenRunner::ForEachTopLevel(Visit visit) {
    // Gathered first, since a completion may make or kill tweens; in the reused buffer unless a completion has come
    // back here.
    std::vector<std::shared_ptr<TweenCore>> nested;
    auto& chosen = lists_->visiting ? nested : lists_->visit;
    const bool outermost = !lists_->visiting;
    lists_->visiting = true;
    const auto gather = [&](const std::vector<std::shared_ptr<TweenCore>>& list) {
        for (const auto& core : list) {
            if (!core->killed && !core->completed && !core->parent) chosen.push_back(core);
        }
    };
    gather(lists_->pending);
    for (const auto& list : lists_->playing) gather(list);
    int count = 0;
    for (const auto& core : chosen) {
        bool chosenOne = false;
        // A visit that fails ends its tween and is not counted; the walk goes on, so the buffer
        // and flag below are still reset.
        if (!Guarded("tween", [&] { chosenOne = visit(*core); })) core->killed = true;
        count += chosenOne ? 1 : 0;
    }
    chosen.clear();
    if (outermost) lists_->visiting = false;
    return count;
}

// Compares only the target of the top-level tween: a tween inside a sequence is not found by its
// own. A null target matches the tweens that were given none.
int TweenRunner::Kill(const void* target, bool complete) {
    return ForEachTopLevel([&](TweenCore& core) {
        if (core.target != target) return false;
        core.Kill(complete);
        return true;
    });
}

int TweenRunner::KillAll(bool complete) {
    return ForEachTopLevel([&](TweenCore& core) {
        core.Kill(complete);
        return true;
    });
}

// Sets the flag alone; Tick does not look at it and still calls Advance on a paused tween.
int TweenRunner::Pause(const void* target) {
    return ForEachTopLevel([&](TweenCore& core) {
        if (core.target != target) return false;
        core.paused = true;
        return true;
    });
}

int TweenRunner::Play(const void* target) {
    return ForEachTopLevel([&](TweenCore& core) {
        if (core.target != target) return false;
        core.paused = false;
        return true;
    });
}

// Distributes once for both ticks, so a tween made in a scaled callback does not start in the
// unscaled tick that follows.
void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    lists_->Distribute();
    Tick(TweenTime::Scaled, deltaTime);
    Tick(TweenTime::Unscaled, unscaledDeltaTime);
}

void TweenRunner::FixedUpdate(float fixedDeltaTime) {
    lists_->Distribute();
    Tick(TweenTime::Fixed, fixedDeltaTime);
}

void TweenRunner::Tick(TweenTime time, float delta) {
    // A tick started from inside a tween's callback would walk the list being walked; the outer one goes on alone.
    if (lists_->ticking) return;
    lists_->ticking = true;
    auto& list = lists_->For(time);
    auto& snapshot = lists_->snapshots[static_cast<int>(time)];
    snapshot.clear();
    // A nested Update skips its ticks but still distributes, which can grow this list and move its
    // storage. The copied pointers stay valid, and the newcomers wait for the next tick.
    for (const auto& core : list) snapshot.push_back(core.get());
    for (TweenCore* core : snapshot) {
        if (core->killed || core->completed || core->parent || core->time != time) continue;
        // One tween is one entry into game code: its fault is logged and ends it, and the others play on.
        if (!Guarded("tween", [&] { core->Advance(delta * core->timeScale); })) core->killed = true;
    }
    snapshot.clear();
    // Pushing to another list is possible during the erase because `core->time` differs from
    // `time` there. A tween switched from scaled to unscaled is moved before the unscaled tick and
    // so advances in the same Update.
    std::erase_if(list, [&](const std::shared_ptr<TweenCore>& core) {
        if (core->killed || core->completed || core->parent) return true;
        if (core->time == time) return false;
        lists_->For(core->time).push_back(core);  // its update time changed
        return true;
    });
    lists_->ticking = false;
}

// Filters as it counts, because ended tweens stay listed until their next Distribute or Tick. A
// sequence counts as one, whatever it contains.
std::size_t TweenRunner::size() const {
    std::size_t count = 0;
    const auto add = [&](const std::vector<std::shared_ptr<TweenCore>>& list) {
        for (const auto& core : list) count += !core->killed && !core->completed && !core->parent ? 1 : 0;
    };
    add(lists_->pending);
    for (const auto& list : lists_->playing) add(list);
    return count;
}

}  // namespace engine
