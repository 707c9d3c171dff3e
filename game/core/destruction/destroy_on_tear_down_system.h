#pragma once

#include <vector>

#include "engine/ecs/context.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/ecs/ref.h"
#include "engine/ecs/systems.h"

namespace game {

// Flags every entity of a context's group destroyed when its feature is torn down: how the screens that the game
// leaves take what only they show with them.
template <class E>
class DestroyOnTearDownSystem final : public engine::ecs::System {
public:
    DestroyOnTearDownSystem(engine::ecs::Context<E>& context, const engine::ecs::Matcher& matcher)
        : group_(context.GetGroup(matcher)) {}

    void TearDown() override {
        for (const engine::ecs::Ref<E>& entity : group_.GetEntities(buffer_)) entity->isDestroyed(true);
    }

private:
    engine::ecs::Group<E>& group_;
    std::vector<engine::ecs::Ref<E>> buffer_;
};

}  // namespace game
