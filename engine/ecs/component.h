#pragma once

namespace engine::ecs {

// One piece of an entity's state. Component objects are pooled per context and index: a removed or replaced one goes
// back to its pool and is handed out again with every field overwritten. Reset runs when it goes back, so that a
// pooled component lets go of the entities and shared records it named.
class Component {
public:
    virtual ~Component() = default;
    virtual void Reset() {}

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};

}  // namespace engine::ecs
