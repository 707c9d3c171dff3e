/*
 * Checks that drawers can be subscribed and dropped from several threads while the overlay exists.
 * The threads are joined before a frame is stepped, so drawing itself never overlaps with the
 * changes. The count after one frame shows which drawers are still subscribed.
 */
#include "modules/framework/utilities/custom_gui.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace modules::general {
namespace {

// Drawers come and go from many threads at once; none is lost and none stays behind.
TEST(CustomGUIThreads, DrawersSubscribeAndLeaveFromManyThreads) {
    // Debug mode has to be on before the overlay is created, since otherwise the overlay removes
    // itself.
    engine::log::SetDebugEnabled(true);
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop(world, clock);
    world.CreateNode("Overlay").AddScript<CustomGUI>();
    CustomGUI::SetNeedShowDebugGui(true);

    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::atomic<int> drawn{0};
    // The outer vector gets its full size up front and each thread touches just its own inner one,
    // so no lock is needed here.
    std::vector<std::vector<CustomGUI::Subscription>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // One that leaves at once, one that stays.
                auto passing = CustomGUI::OnDebugGUI([&] { drawn += 1000; });
                kept[static_cast<std::size_t>(t)].push_back(CustomGUI::OnDebugGUI([&] { ++drawn; }));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    loop.StepFrame();
    // The drawers that stay add 4 * 200 = 800. A single passing one left behind would add 1000
    // more.
    EXPECT_EQ(drawn, kThreads * kEach);

    // The joined threads must go before new ones are added, because joining a thread twice throws.
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] { kept[static_cast<std::size_t>(t)].clear(); });
    }
    for (auto& thread : threads) thread.join();
    loop.StepFrame();
    EXPECT_EQ(drawn, kThreads * kEach);
    CustomGUI::SetNeedShowDebugGui(false);
    engine::log::SetDebugEnabled(false);
}

}  // namespace
}  // namespace modules::general
