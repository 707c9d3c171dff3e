#pragma once

#include <memory>
#include <optional>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/widget_models.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::devmenu {

// The demo of the widget menu: on its scene's start it switches saving on and fills four tabs with one widget of
// every kind, each logging what it hears, and a transform widget over an object of the scene.
class TestDevContent final : public engine::Script {
public:
    engine::Handle<engine::Node> objectToTransform;

    static void Describe(engine::TypeBuilder<TestDevContent>& type);

protected:
    void OnStarted() override;

private:
    std::shared_ptr<ColorModel> colorModel_;
    std::optional<NullableWidget<ColorModel>> nullableColor_;
    std::optional<NullableWidget<InputModel>> nullableInput_;
    std::vector<engine::Connection> handlers_;
};

// Turns its object at a steady speed, in degrees a second about each axis.
class Rotator final : public engine::Script {
public:
    engine::Vec3 speed{0, 0, 90};

    static void Describe(engine::TypeBuilder<Rotator>& type);

protected:
    void OnUpdate() override;
};

// Moves its object to a random point of a disc round the origin, and again after each delay.
class TrailMover final : public engine::Script {
public:
    float delay = 1;
    float radius = 3;

    static void Describe(engine::TypeBuilder<TrailMover>& type);

protected:
    void OnUpdate() override;

private:
    engine::Random random_{0x7a11};
    float waited_ = 0;
    bool moved_ = false;
};

}  // namespace modules::devmenu
