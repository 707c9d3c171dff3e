/*
 * Holds the world pointer that on-demand singletons are made in, and finds or makes the one root
 * node they hang under.
 */
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

#include <atomic>

namespace modules::general {
namespace {

std::atomic<engine::World*> singletonWorld{nullptr};

}  // namespace

void SingletonWorld::Set(engine::World* world) { singletonWorld = world; }
engine::World* SingletonWorld::Get() { return singletonWorld; }

engine::Node* detail::FindOrMakeAutoSingletonsRoot(engine::World& world) {
    const char* name = EngineSingleton<SharedBehaviour>::autocreateRooName;
    if (engine::Node* found = world.Find(name)) return found;
    engine::Node& root = world.CreateNode(name);
    // Only a newly made root is marked here; one found by name is returned as it is.
    world.KeepAcrossLoads(root);
    return &root;
}

void SharedBehaviour::Describe(engine::TypeBuilder<SharedBehaviour>& type) {
    type.Name("Modules.General.SharedBehaviour").Base<engine::Script>();
}

}  // namespace modules::general
