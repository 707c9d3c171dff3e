#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace engine {
class Node;
}

namespace game {

// Where a car's body is while its view moves it: the root of the body's view, which carries its physics body, and
// the body's world position, which follows its jumps, rolls and tilts.
class IPositionProvider : public engine::Trackable {
public:
    virtual ~IPositionProvider() = default;

    virtual engine::Node& GetRoot() const = 0;
    virtual engine::Vec3 GetPosition() const = 0;
};

}  // namespace game
