/*
 * Checks how a signal keeps its listeners while they come and go, including in the middle of an
 * emission. A Connection owns its listener's place: destroying or disconnecting it ends the
 * listening. The tests record calls in order, since what matters is who is called, how often and
 * when.
 */
#include "engine/base/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace {

TEST(Signal, ScopedConnectionDisconnectsWhenDestroyed) {
    Signal<int> signal;
    std::vector<int> heard;
    {
        auto connection = signal.Connect([&](int value) { heard.push_back(value); });
        signal.Emit(1);
    }
    signal.Emit(2);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_TRUE(signal.empty());
}

TEST(Signal, ListenerMayRemoveItselfAndOthersWhileCalled) {
    Signal<> signal;
    std::vector<char> heard;
    // Optionals let the first listener name both connections before they exist. They are filled in
    // before the first emission.
    std::optional<Connection> first, second;
    first = signal.Connect([&] {
        heard.push_back('a');
        first->Disconnect();
        second->Disconnect();
    });
    second = signal.Connect([&] { heard.push_back('b'); });
    signal.Emit();
    signal.Emit();
    // The second listener is removed before its turn and so is skipped in the same emission, and
    // the second Emit finds nobody left.
    EXPECT_EQ(heard, std::vector<char>{'a'});
}

TEST(Signal, ListenerConnectedDuringEmissionHearsOnlyTheNextOne) {
    Signal<> signal;
    int late = 0;
    std::vector<Connection> connections;
    connections.push_back(signal.Connect([&] {
        // The size check connects one late listener only. Without it the second emission would
        // connect another.
        if (connections.size() == 1) connections.push_back(signal.Connect([&] { ++late; }));
    }));
    signal.Emit();
    EXPECT_EQ(late, 0);
    signal.Emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, NestedEmissionReachesEveryListener) {
    Signal<int> signal;
    std::vector<int> heard;
    auto a = signal.Connect([&](int depth) {
        heard.push_back(depth);
        if (depth == 0) signal.Emit(1);
    });
    auto b = signal.Connect([&](int depth) { heard.push_back(10 + depth); });
    signal.Emit(0);
    // The nested emission runs to its end inside the first listener: 0, then 1 and 11 from depth
    // 1, and only then 10 from the outer emission.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 11, 10}));
}

// A signal that seldom fires (the application coming back to the foreground) is listened to by things that come and
// go with each race: one that has left lets go of what it holds by the next one's coming, not at the next emission.
TEST(Signal, ListenersThatLeftGoByTheNextConnectionThoughNothingFires) {
    Signal<> signal;
    const auto held = std::make_shared<int>(0);
    // Each connection dies at the end of its pass, so no two of these listeners are connected at
    // once.
    for (int race = 0; race < 100; ++race) auto connection = signal.Connect([held] {});
    EXPECT_EQ(held.use_count(), 2) << "only the last listener's copy is held, until the next one connects";
    auto next = signal.Connect([] {});
    // Connecting the next listener swept out the last dead one, captured pointer included, without
    // any Emit.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(signal.size(), 1u);
}

TEST(Connection, DisconnectingTwiceOrAfterTheSignalIsGoneDoesNothing) {
    Connection connection;
    {
        Signal<> signal;
        connection = signal.Connect([] {});
        EXPECT_TRUE(connection.connected());
    }
    // The signal died first, so the connection must find that out without touching it.
    EXPECT_FALSE(connection.connected());
    connection.Disconnect();
    connection.Disconnect();
}

}  // namespace
}  // namespace engine
