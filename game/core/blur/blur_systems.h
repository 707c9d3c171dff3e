#pragma once

#include <functional>
#include <memory>

#include "engine/ecs/reactive_system.h"

namespace engine {
class Node;
}

namespace game {

class Contexts;
class GameEntity;
class Services;
class UiEntity;

// Keeps the stack of blurred elements ordered and the camera's blur on while any element asks for it: an element
// that starts to blur is put on top of the stack.
class BlurSwitchSystem final : public engine::ecs::MultiReactiveSystem {
public:
    explicit BlurSwitchSystem(Contexts& contexts);
    using MultiReactiveSystem::Execute;

protected:
    void Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) override;

private:
    Contexts& contexts_;
};

// Puts the newest blurred element above the blur and every older one under it: the older ones go under the
// interface root, which the blur covers, and the newest under the late root, which draws sharp above it.
class PostEffectParentSystem final : public engine::ecs::MultiReactiveSystem {
public:
    using Root = std::function<engine::Node*()>;

    PostEffectParentSystem(Contexts& contexts, Services& services);
    PostEffectParentSystem(Contexts& contexts, Root uiRoot, Root lateUiRoot);
    using MultiReactiveSystem::Execute;

protected:
    bool Filter(engine::ecs::Entity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) override;

private:
    Contexts& contexts_;
    Root uiRoot_;
    Root lateUiRoot_;
};

}  // namespace game
