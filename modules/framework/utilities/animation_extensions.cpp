/*
 * Applies one command to the clip animations and particle systems found under a node. Two small
 * walkers collect the scripts and hand each one to a lambda, so the public methods hold only the
 * calls and their order. Nothing is kept between calls, and a node with neither kind of script is
 * left as it is.
 */
#include "modules/framework/utilities/animation_extensions.h"

#include "engine/animation/clip_animation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

namespace modules::general {

namespace {

template <class Visit>
void ForEachAnimation(engine::Node& node, Visit visit) {
    for (engine::ClipAnimation* animation : node.GetScriptsInChildren<engine::ClipAnimation>()) visit(*animation);
}

template <class Visit>
void ForEachParticleSystem(engine::Node& node, Visit visit) {
    for (engine::ParticleSystem* system : node.GetScriptsInChildren<engine::ParticleSystem>()) visit(*system);
}

}  // namespace

void GameObjectAnimationExtension::SpeedFX(engine::Node& node, float speed) {
    ForEachAnimation(node, [speed](engine::ClipAnimation& animation) { animation.SetSpeed(speed); });
    ForEachParticleSystem(node, [speed](engine::ParticleSystem& system) { system.main().simulationSpeed = speed; });
}

void GameObjectAnimationExtension::ResetAnimationToStart(engine::Node& node) {
    // Sample sits between Rewind and Stop, so the pose is taken at the start time while the clip
    // is still playing.
    ForEachAnimation(node, [](engine::ClipAnimation& animation) {
        animation.Play();
        animation.Rewind();
        animation.Sample();
        animation.Stop();
    });
}

void GameObjectAnimationExtension::ResetFX(engine::Node& node) {
    ForEachParticleSystem(node, [](engine::ParticleSystem& system) {
        // The walk already reaches the systems of descendants, so passing true here would clear
        // and restart a nested system again for its ancestors.
        system.Clear(/*withChildren=*/false);
        system.Play(/*withChildren=*/false);
    });
    ForEachAnimation(node, [](engine::ClipAnimation& animation) {
        animation.Stop();
        animation.Rewind();
        animation.Play();
    });
}

void GameObjectAnimationExtension::StopFX(engine::Node& node, bool cleanup) {
    ForEachParticleSystem(node, [cleanup](engine::ParticleSystem& system) {
        // Emission stops before the particles are cleared, so none are added after the clearing.
        system.Stop(/*withChildren=*/false);
        if (cleanup) system.Clear(/*withChildren=*/true);
    });
    ForEachAnimation(node, [](engine::ClipAnimation& animation) { animation.Stop(); });
}

// Unlike ResetFX, this neither clears particles nor rewinds clips first.
void GameObjectAnimationExtension::PlayFX(engine::Node& node) {
    ForEachParticleSystem(node, [](engine::ParticleSystem& system) { system.Play(/*withChildren=*/false); });
    ForEachAnimation(node, [](engine::ClipAnimation& animation) { animation.Play(); });
}

}  // namespace modules::general
