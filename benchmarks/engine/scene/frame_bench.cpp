#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Sways its node a little each frame, as a car's view does while it drives.
class Sway : public Script {
protected:
    void OnUpdate() override {
        const float t = static_cast<float>(time().time);
        node().SetLocalPosition({std::sin(t), std::cos(t), 0});
    }
};

// Has hooks for being created and enabled only, like most UI controls: it costs nothing per frame.
class Still : public Script {
protected:
    void OnEnabled() override {}
};

// 100 cars of 20 nodes each (2,000 nodes); every fourth node has an updating script (500), the others a still one.
void BuildCars(World& world) {
    int index = 0;
    for (int car = 0; car < 100; ++car) {
        Node& root = world.CreateNode("car");
        Node* parent = &root;
        for (int part = 0; part < 20; ++part, ++index) {
            Node& node = part == 0 ? root : parent->AddChild("part");
            if (part % 5 == 4) parent = &node;
            if (index % 4 == 0) {
                node.AddScript<Sway>();
            } else {
                node.AddScript<Still>();
            }
        }
    }
}

void FrameOver2000Nodes(benchmark::State& state) {
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    world.CreateScene("Race");
    BuildCars(world);
    // Reads every node's world position after the late update, as drawing does.
    float sum = 0;
    std::function<void(const Node&)> draw = [&](const Node& node) {
        sum += node.position().x;
        for (std::size_t i = 0; i < node.childCount(); ++i) draw(node.child(i));
    };
    auto drawing = loop.Add(FramePhase::Drawing, [&](const GameTime&) { draw(*world.activeScene()); });
    for (auto _ : state) loop.StepFrame();
    benchmark::DoNotOptimize(sum);
    state.counters["nodes"] = static_cast<double>(world.nodeCount());
}
BENCHMARK(FrameOver2000Nodes);

void CreateAndDestroy2000Nodes(benchmark::State& state) {
    World world;
    world.CreateScene("Race");
    for (auto _ : state) {
        BuildCars(world);
        for (std::size_t i = world.activeScene()->childCount(); i > 0; --i) world.activeScene()->child(i - 1).Destroy();
        world.RunEndOfFrame();
    }
}
BENCHMARK(CreateAndDestroy2000Nodes);

}  // namespace
}  // namespace engine
