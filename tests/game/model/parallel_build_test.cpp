/*
 * Nine event features are built on nine threads over one shared Contexts, then inspected on the
 * main thread once the workers have joined. Builder i fills slot i, so the order of the builder
 * list also decides which feature the later size checks read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/model/bot.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/model/pursuit.h"
#include "game/model/scenario.h"

namespace game {
namespace {

// The game builds the event features of its contexts at the same time, one worker each; each touches only its own
// context and matchers.
TEST(EventFeatures, CanBeBuiltInParallelOneContextPerThread) {
    Contexts contexts;
    const std::vector<std::function<std::unique_ptr<Feature>()>> builders = {
        [&] { return std::make_unique<BotEventSystems>(contexts); },
        [&] { return std::make_unique<CameraEventSystems>(contexts); },
        [&] { return std::make_unique<EmitterEventSystems>(contexts); },
        [&] { return std::make_unique<GameEventSystems>(contexts); },
        [&] { return std::make_unique<LocationEventSystems>(contexts); },
        [&] { return std::make_unique<PursuitEventSystems>(contexts); },
        [&] { return std::make_unique<ScenarioEventSystems>(contexts); },
        [&] { return std::make_unique<CarEventSystems>(contexts); },
        [&] { return std::make_unique<MotionEventSystems>(contexts); },
    };
    // Sized up front so that workers write to separate, existing elements; growing the vector from
    // several threads would be a data race.
    std::vector<std::unique_ptr<Feature>> features(builders.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < builders.size(); ++i) {
        // The index is copied because the loop variable moves on while the thread runs; the
        // vectors are captured by reference.
        workers.emplace_back([&, i] { features[i] = builders[i](); });
    }
    for (auto& worker : workers) worker.join();
    for (const auto& feature : features) ASSERT_NE(feature, nullptr);
    // Indexes follow the builder list: 3 is game, 5 pursuit, 7 car, 8 motion.
    EXPECT_EQ(features[3]->children().size(), 42u);
    EXPECT_EQ(features[5]->children().size(), 12u);
    EXPECT_EQ(features[7]->children().size(), 55u);
    EXPECT_EQ(features[8]->children().size(), 9u);
}

}  // namespace
}  // namespace game
