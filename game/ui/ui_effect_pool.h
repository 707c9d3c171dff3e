#pragma once

#include "engine/base/handle.h"
#include "game/types/ui_vfx_type.h"
#include "modules/framework/runtime/scheduler_task.h"

namespace engine {
class Node;
class World;
}  // namespace engine
namespace modules::general::obsolete {
class ObjectPool;
}

namespace game {

// An interface effect that a view plays at one of its nodes: the pool of the effect's template, from which each play
// lends a copy placed at the node's origin.
class UiEffectPool {
public:
    // The effect's pool in the view's world; without its template the view shows no effect.
    void Load(UiVfxType type, engine::World& world);

    // A copy under `parent`, kept until the caller gives it back.
    engine::Node* Take(engine::Node& parent) const;
    // A copy under `parent` that goes back to the pool after `seconds` of scaled time, a call scheduled for `owner`.
    engine::Handle<engine::Node> Play(engine::Node& parent, float seconds,
                                      modules::general::SchedulerTarget owner) const;
    static void Return(engine::Node& copy);

private:
    engine::Handle<modules::general::obsolete::ObjectPool> pool_;
};

}  // namespace game
