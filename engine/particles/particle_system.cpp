/*
 * Runs one particle effect: every Simulate call ages, culls and moves the living particles, then
 * lets Advance step the emission cycle. Advance cuts the frame into slices of the cycle,
 * EmitOverCycle turns a slice into a number of particles due by rate and bursts, and Spawn creates
 * them from the shape and start settings. Play and Stop only change the emission state, so
 * particles already alive keep moving after a stop. All chance comes from random_, so the order of
 * draws is part of what makes a seeded run repeat.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/particles/particle_runner.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

namespace {

Vec3 Direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians), 0};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleRunner& runner) : runner_(runner) {}

ParticleSystem::~ParticleSystem() = default;

// The runner is asked for a seed only when the system has none, so a system with its own seed does
// not shift the seeds handed to the others.
void ParticleSystem::OnCreated() { random_.Seed(main_.seed != 0 ? main_.seed : runner_.NextSeed()); }

// Disabling leaves emitting_ and the cycle time as they were, and Play skips a system that is
// already emitting, so one disabled in mid-cycle carries on from there when enabled again.
void ParticleSystem::OnEnabled() {
    runner_.Add(*this);
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() { runner_.Remove(*this); }

template <class Visit>
void ParticleSystem::ForEachSystem(bool withChildren, Visit visit) {
    if (!withChildren) {
        visit(*this);
        return;
    }
    for (ParticleSystem* system : node().GetScriptsInChildren<ParticleSystem>(/*includeInactive=*/true)) visit(*system);
}

// Does nothing to a system already emitting, so repeated calls neither restart its cycle nor
// repeat its opening bursts. Particles left from an earlier run stay alive.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (system.emitting_) return;
        system.emitting_ = true;
        system.time_ = 0;
        system.delayLeft_ = system.main_.startDelay;
        system.rateCarry_ = 0;
        system.cycleFresh_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float delta) {
    // A negative speed counts as zero, which freezes the effect instead of making particles
    // younger.
    const float step = delta * std::max(0.0f, main_.simulationSpeed);
    for (Particle& particle : particles_) particle.age += step;
    // Culling comes before motion and emission, so no work goes into dead particles, and those
    // born in Advance below keep age 0 until the next frame.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    Vec3 gravity{0, -kGravity * main_.gravity, 0};
    // Local particles store velocity along the node's axes, so the world's downward pull is turned
    // into them. With the node turned 90 degrees about z, a pull of (0, -g) becomes (-g, 0) here,
    // which the node's rotation turns back to straight down.
    if (main_.simulationSpace == ParticleSpace::Local) gravity = glm::inverse(node().rotation()) * gravity;
    for (Particle& particle : particles_) {
        // Velocity changes first and the new value moves the particle. Drift is kept apart, so
        // gravity never builds up in it.
        particle.velocity += gravity * step;
        particle.position += (particle.velocity + particle.drift) * step;
    }
    if (emitting_) Advance(step);
}

// What is left of the step after the delay goes into the cycle: with 0.03 s of delay left and a
// step of 0.05 s, emission covers the remaining 0.02 s.
void ParticleSystem::Advance(float step) {
    if (delayLeft_ > 0) {
        const float waited = std::min(delayLeft_, step);
        delayLeft_ -= waited;
        step -= waited;
        if (delayLeft_ > 0) return;
    }
    const float duration = std::max(0.0f, main_.duration);
    // Each pass handles the part of the step that fits in the current cycle. With a duration of 1,
    // time_ at 0.9 and a step of 0.3, the first pass emits over 0.9 to 1.0 and the second over 0
    // to 0.2 of the next cycle.
    for (;;) {
        const float from = time_;
        const float to = std::min(time_ + step, duration);
        EmitOverCycle(from, to);
        step -= to - from;
        time_ = to;
        if (time_ < duration) return;
        if (!main_.looping) {
            emitting_ = false;
            return;
        }
        // When the step ends exactly on the cycle's end, the new cycle is marked fresh but not
        // entered, so its opening bursts fire on the next frame.
        time_ = 0;
        cycleFresh_ = true;
        // A cycle of no length starts once a frame, not endlessly.
        if (duration <= 0 || step <= 0) return;
    }
}

// A slice excludes its start and includes its end, so a burst on the border of two slices fires
// once. The first slice of a cycle also includes its start, or a burst at time 0 would never fire.
void ParticleSystem::EmitOverCycle(float from, float to) {
    const bool fromIncluded = cycleFresh_;
    // Cleared even when emission is disabled, so opening bursts that were passed over do not fire
    // late once it is enabled.
    cycleFresh_ = false;
    if (!emission_.enabled) return;
    // Fractions carry over, so low rates still emit at short frames. At a rate of 10, a slice of
    // 0.25 s makes 2.5: two are born and 0.5 is kept, and the next such slice makes exactly three.
    rateCarry_ += emission_.rateOverTime.Pick(random_) * emission_.rateMultiplier * (to - from);
    const int byRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(byRate);
    int count = std::max(0, byRate);
    for (const ParticleBurst& burst : emission_.bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            // A burst at time 0 with three cycles 0.5 apart falls at 0, 0.5 and 1; a slice from
            // 0.4 to 0.6 picks up just the middle one.
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            if ((fromIncluded ? at >= from : at > from) && at <= to) count += std::max(0, burst.count);
        }
    }
    Spawn(count);
}

// Particles beyond the capacity are dropped, not postponed. Lowering maxParticles below the living
// count removes none of them; it only holds back new ones until enough have died.
void ParticleSystem::Spawn(int count) {
    const auto capacity = static_cast<std::size_t>(std::clamp(main_.maxParticles, 0, kParticleLimit));
    if (particles_.capacity() < capacity) particles_.reserve(capacity);
    const glm::quat shapeRotation(glm::radians(shape_.rotation));
    for (int i = 0; i < count && particles_.size() < capacity; ++i) {
        Vec3 position{0, 0, 0};
        Vec3 direction{0, 1, 0};
        switch (shape_.kind) {
            case ParticleShapeKind::Point: direction = Direction(random_.Range(0.0f, 360.0f)); break;
            case ParticleShapeKind::Circle: {
                const float angle = random_.Range(0.0f, 360.0f);
                direction = Direction(angle);
                // The square root spreads births evenly over the disc's area. Without it they
                // would crowd the centre: a draw of 0.25 gives half the radius, and the inner half
                // of the radius holds a quarter of the area.
                position = direction * (shape_.radius * std::sqrt(random_.Value()));
                break;
            }
            case ParticleShapeKind::Cone:
                position = {random_.RangeInclusive(-shape_.radius, shape_.radius), 0, 0};
                // 90 degrees points along +y, so an angle of 25 gives directions from 65 to 115
                // degrees.
                direction = Direction(90 + random_.RangeInclusive(-shape_.angle, shape_.angle));
                break;
            case ParticleShapeKind::Box:
                position = {random_.RangeInclusive(-0.5f, 0.5f) * shape_.box.x,
                            random_.RangeInclusive(-0.5f, 0.5f) * shape_.box.y,
                            random_.RangeInclusive(-0.5f, 0.5f) * shape_.box.z};
                break;
        }
        Particle particle;
        particle.position = shapeRotation * position;
        particle.velocity = shapeRotation * direction * main_.startSpeed.Pick(random_);
        // World particles take the node's pose once, at birth. The position goes through the full
        // matrix, scale included, while the velocity is only rotated, so a scaled node does not
        // change the speed.
        if (main_.simulationSpace == ParticleSpace::World) {
            particle.position = Vec3(node().localToWorld() * glm::vec4(particle.position, 1));
            particle.velocity = node().rotation() * particle.velocity;
        }
        particle.lifetime = main_.startLifetime.Pick(random_);
        particle.size = main_.startSize.Pick(random_);
        particle.rotation = main_.startRotation.Pick(random_);
        // One draw blends the whole colour, so results lie between the two colours rather than
        // mixing channels independently.
        particle.color = main_.startColorMax ? Lerp(main_.startColor, *main_.startColorMax, random_.ValueInclusive())
                                             : main_.startColor;
        // Braces evaluate from left to right, so the three axes draw in a fixed order and a seed
        // gives the same drift each time.
        particle.drift = {overLifetime_.velocityX.Pick(random_), overLifetime_.velocityY.Pick(random_),
                          overLifetime_.velocityZ.Pick(random_)};
        particles_.push_back(particle);
    }
}

// No keys means the size stays constant over life, a factor of 1.
float ParticleSystem::ShownSize(const Particle& particle) const {
    const auto& size = overLifetime_.size;
    return particle.size * (size.empty() ? 1 : Sample(size, particle.normalizedAge()));
}

Color ParticleSystem::ShownColor(const Particle& particle) const {
    const auto& color = overLifetime_.color;
    return color.empty() ? particle.color : particle.color * Sample(color, particle.normalizedAge());
}

void ParticleRange::Describe(TypeBuilder<ParticleRange>& type) {
    type.Name("ParticleRange").Field("min", &ParticleRange::min).Field("max", &ParticleRange::max);
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Name("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleEmission::Describe(TypeBuilder<ParticleEmission>& type) {
    type.Name("ParticleEmission")
        .Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime)
        .Field("rateMultiplier", &ParticleEmission::rateMultiplier)
        .Field("bursts", &ParticleEmission::bursts);
}

void Describe(TypeBuilder<ParticleShapeKind>& type) {
    type.Name("ParticleShapeKind")
        .Value("Point", ParticleShapeKind::Point)
        .Value("Circle", ParticleShapeKind::Circle)
        .Value("Cone", ParticleShapeKind::Cone)
        .Value("Box", ParticleShapeKind::Box);
}

void ParticleShape::Describe(TypeBuilder<ParticleShape>& type) {
    type.Name("ParticleShape")
        .Field("kind", &ParticleShape::kind)
        .Field("radius", &ParticleShape::radius)
        .Field("angle", &ParticleShape::angle)
        .Field("box", &ParticleShape::box)
        .Field("rotation", &ParticleShape::rotation);
}

void Describe(TypeBuilder<ParticleSpace>& type) {
    type.Name("ParticleSpace").Value("Local", ParticleSpace::Local).Value("World", ParticleSpace::World);
}

void ParticleMain::Describe(TypeBuilder<ParticleMain>& type) {
    type.Name("ParticleMain")
        .Field("duration", &ParticleMain::duration)
        .Field("looping", &ParticleMain::looping)
        .Field("playOnAwake", &ParticleMain::playOnAwake)
        .Field("startDelay", &ParticleMain::startDelay)
        .Field("startLifetime", &ParticleMain::startLifetime)
        .Field("startSpeed", &ParticleMain::startSpeed)
        .Field("startSize", &ParticleMain::startSize)
        .Field("startRotation", &ParticleMain::startRotation)
        .Field("startColor", &ParticleMain::startColor)
        .Field("startColorMax", &ParticleMain::startColorMax)
        .Field("gravity", &ParticleMain::gravity)
        .Field("simulationSpace", &ParticleMain::simulationSpace)
        .Field("simulationSpeed", &ParticleMain::simulationSpeed)
        .Field("maxParticles", &ParticleMain::maxParticles)
        .Field("seed", &ParticleMain::seed);
    // These checks cover described values. Code can still change them through main(), which is why
    // Spawn and Advance clamp the same two settings when they use them.
    type.Rule([](const ParticleMain& main, RuleSink& sink) {
        if (main.maxParticles < 0 || main.maxParticles > ParticleSystem::kParticleLimit) {
            sink.Fail("maxParticles", "must be from 0 to " + std::to_string(ParticleSystem::kParticleLimit));
        }
        if (main.duration < 0) sink.Fail("duration", "cannot be negative");
    });
}

void ParticleLifetime::Describe(TypeBuilder<ParticleLifetime>& type) {
    type.Name("ParticleLifetime")
        .Field("color", &ParticleLifetime::color)
        .Field("size", &ParticleLifetime::size)
        .Field("velocityX", &ParticleLifetime::velocityX)
        .Field("velocityY", &ParticleLifetime::velocityY)
        .Field("velocityZ", &ParticleLifetime::velocityZ);
}

// Only the four groups of settings are described; living particles, cycle time and the random
// state are not fields.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Name("ParticleSystem").Base<Script>();
    type.Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("shape", &ParticleSystem::shape_)
        .Field("overLifetime", &ParticleSystem::overLifetime_);
}

}  // namespace engine
