#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/base/random.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {

class ParticleRunner;
template <class T>
class TypeBuilder;

// A number that is the same for every particle (min equal to max) or drawn for each from [min, max].
struct ParticleRange {
    float min = 0;
    float max = 0;

    float Pick(Random& random) const { return min == max ? min : random.RangeInclusive(min, max); }
    static void Describe(TypeBuilder<ParticleRange>& type);
};

// So many particles at once, `time` seconds into each cycle of the system; repeated `cycles` times, `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;

    static void Describe(TypeBuilder<ParticleBurst>& type);
};

struct ParticleEmission {
    bool enabled = true;
    // Particles a second, drawn afresh each frame from the range, times the multiplier.
    ParticleRange rateOverTime{10, 10};
    float rateMultiplier = 1;
    std::vector<ParticleBurst> bursts;

    static void Describe(TypeBuilder<ParticleEmission>& type);
};

// Where particles are born and which way they fly, in the system's own space before `rotation` (degrees about x, y
// and z): from one point in any direction in the picture's plane; from a disc, outwards; from the base of a cone
// along +y, spread up to `angle` degrees; or from a box, along +y.
enum class ParticleShapeKind { Point, Circle, Cone, Box };
void Describe(TypeBuilder<ParticleShapeKind>& type);

struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 0.5f;
    float angle = 25;
    Vec3 box{1, 1, 0};
    Vec3 rotation{0, 0, 0};

    static void Describe(TypeBuilder<ParticleShape>& type);
};

// Local particles move with the system's node; world particles stay where they were born.
enum class ParticleSpace { Local, World };
void Describe(TypeBuilder<ParticleSpace>& type);

// What every particle of a system starts with, and how the system runs.
struct ParticleMain {
    // Seconds of one cycle of emission.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    ParticleRange startLifetime{5, 5};
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    ParticleRange startRotation{0, 0};  // degrees about z
    Color startColor;
    // When set, each particle's colour is drawn between startColor and this one.
    std::optional<Color> startColorMax;
    // The world's pull, kGravity downwards, times this.
    float gravity = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    // The seed of the system's chance; 0 takes one from the runner, so that effects differ but a run repeats.
    std::uint64_t seed = 0;

    static void Describe(TypeBuilder<ParticleMain>& type);
};

// How each particle changes over its life (time 0 to 1): a colour multiplied into its own, a factor of its size, and a
// velocity added to its own, drawn per axis when it is born.
struct ParticleLifetime {
    std::vector<ColorKey> color;
    std::vector<FloatKey> size;
    ParticleRange velocityX, velocityY, velocityZ;

    static void Describe(TypeBuilder<ParticleLifetime>& type);
};

// One particle alive: where, how fast, how old, and what it was born with.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 drift{0, 0, 0};  // its velocity over lifetime, added to the velocity
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees about z
    Color color;

    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

// An effect of many small pictures on a node: smoke, sparks, confetti, wheel debris. It emits by rate and bursts over
// cycles of `duration` seconds (once, or looping), moves its particles under gravity, and lets each fade and shrink
// as its settings say until its lifetime ends. It simulates whether or not it is drawn (a ParticleRenderer on the same
// node draws it), in the frame's animation phase under the global time scale, with chance drawn from a seeded source
// of its own, and never holds more than `maxParticles`.
class ParticleSystem final : public Script {
public:
    // The most particles any system may be given room for.
    static constexpr int kParticleLimit = 10000;
    // The world's pull, in units a second squared.
    static constexpr float kGravity = 9.81f;

    explicit ParticleSystem(ParticleRunner& runner);
    ~ParticleSystem() override;

    ParticleMain& main() { return main_; }
    const ParticleMain& main() const { return main_; }
    ParticleEmission& emission() { return emission_; }
    const ParticleEmission& emission() const { return emission_; }
    ParticleShape& shape() { return shape_; }
    const ParticleShape& shape() const { return shape_; }
    ParticleLifetime& overLifetime() { return overLifetime_; }
    const ParticleLifetime& overLifetime() const { return overLifetime_; }

    // --- playing

    // Starts emitting from the start of a cycle (after the start delay); with children, also every system below.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives.
    void Stop(bool withChildren = true);
    // Removes every particle alive, emitting or not.
    void Clear(bool withChildren = true);
    // Emits now, whatever the emission settings say.
    void Emit(int count);
    // Emitting, or still showing particles.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // What a particle shows now: its own size and colour times their changes over its life.
    float ShownSize(const Particle& particle) const;
    Color ShownColor(const Particle& particle) const;

    // One frame of `delta` seconds of game time; the runner calls it.
    void Simulate(float delta);

    static void Describe(TypeBuilder<ParticleSystem>& type);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnReturnedToPool() override { Clear(false); }

private:
    friend class ParticleRunner;
    template <class Visit>
    void ForEachSystem(bool withChildren, Visit visit);
    void Spawn(int count);
    // Moves the cycle on by `step` seconds of the system's time, emitting what falls due.
    void Advance(float step);
    void EmitOverCycle(float from, float to);

    ParticleRunner& runner_;
    ParticleMain main_;
    ParticleEmission emission_;
    ParticleShape shape_;
    ParticleLifetime overLifetime_;
    Random random_;
    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;  // the fraction of a particle owed to the next frame
    bool emitting_ = false;
    bool cycleFresh_ = true;  // bursts at the very start of the cycle are still due
    bool registered_ = false;
};

}  // namespace engine
