/*
 * Keeps a list of registered particle systems and steps each one through Simulate once per Update,
 * with registered_ on the system itself guarding against double entry.
 */
#include "engine/particles/particle_runner.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleRunner::Add(ParticleSystem& system) {
    if (system.registered_) return;
    system.registered_ = true;
    systems_.push_back(&system);
}

void ParticleRunner::Remove(ParticleSystem& system) {
    if (!system.registered_) return;
    system.registered_ = false;
    std::erase(systems_, &system);
}

void ParticleRunner::Update(float deltaTime) {
    // Systems may be added, removed or destroyed while others simulate, so the loop walks handles
    // copied beforehand and checks each again before use.
    snapshot_.assign(systems_.begin(), systems_.end());
    for (const Handle<ParticleSystem>& handle : snapshot_) {
        ParticleSystem* system = handle.get();
        if (!system || !system->registered_) continue;
        Guarded(system->typeName(), [&] { system->Simulate(deltaTime); });
    }
    snapshot_.clear();
}

}  // namespace engine
