#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"

namespace engine {

class ParticleSystem;

// Moves the world's particle systems on in the frame's animation phase, drawn or not, and hands each system without
// a seed of its own one from the game's seed, in the order they are made, so that the same run makes the same smoke.
class ParticleRunner : public Trackable {
public:
    explicit ParticleRunner(std::uint64_t seed = 0) : seeds_(seed) {}
    ParticleRunner(const ParticleRunner&) = delete;
    ParticleRunner& operator=(const ParticleRunner&) = delete;

    void Update(float deltaTime);
    // The systems enabled now.
    std::size_t size() const { return systems_.size(); }

private:
    friend class ParticleSystem;
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    std::uint64_t NextSeed() { return seeds_.NextBits(); }

    Random seeds_;
    std::vector<ParticleSystem*> systems_;
    std::vector<Handle<ParticleSystem>> snapshot_;  // reused between frames
};

}  // namespace engine
