#include "engine/base/signal.h"

#include <gtest/gtest.h>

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
    std::optional<Connection> first, second;
    first = signal.Connect([&] {
        heard.push_back('a');
        first->Disconnect();
        second->Disconnect();
    });
    second = signal.Connect([&] { heard.push_back('b'); });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(heard, std::vector<char>{'a'});
}

TEST(Signal, ListenerConnectedDuringEmissionHearsOnlyTheNextOne) {
    Signal<> signal;
    int late = 0;
    std::vector<Connection> connections;
    connections.push_back(signal.Connect([&] {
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
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Connection, DisconnectingTwiceOrAfterTheSignalIsGoneDoesNothing) {
    Connection connection;
    {
        Signal<> signal;
        connection = signal.Connect([] {});
        EXPECT_TRUE(connection.connected());
    }
    EXPECT_FALSE(connection.connected());
    connection.Disconnect();
    connection.Disconnect();
}

}  // namespace
}  // namespace engine
