#include "engine/ecs/ordered_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::ecs {
namespace {

std::vector<int> Keys(const OrderedMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Entries stay in the order their keys first came, whatever the keys' own order: a new value keeps a key's place,
// and an erased key leaves the others where they were.
TEST(OrderedMap, KeepsTheOrderInWhichKeysCame) {
    OrderedMap<int, std::string> map{{7, "seven"}, {2, "two"}};
    map[5] = "five";
    EXPECT_TRUE(map.Set(1, "one"));
    EXPECT_FALSE(map.Set(7, "SEVEN"));
    EXPECT_EQ(Keys(map), (std::vector<int>{7, 2, 5, 1}));
    EXPECT_EQ(map.At(7), "SEVEN");

    EXPECT_TRUE(map.Erase(2));
    EXPECT_FALSE(map.Erase(2));
    EXPECT_EQ(Keys(map), (std::vector<int>{7, 5, 1}));
    map.Set(2, "two again");
    EXPECT_EQ(Keys(map), (std::vector<int>{7, 5, 1, 2}));
}

TEST(OrderedMap, AnAbsentKeyIsNullOrAnError) {
    OrderedMap<int, std::string> map{{1, "one"}};
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_FALSE(map.Contains(3));
    EXPECT_THROW(map.At(3), std::out_of_range);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map[3], "");
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 3}));
}

TEST(OrderedMap, EqualOnlyInTheSameOrder) {
    const OrderedMap<int, std::string> a{{1, "a"}, {2, "b"}};
    EXPECT_EQ(a, (OrderedMap<int, std::string>{{1, "a"}, {2, "b"}}));
    EXPECT_NE(a, (OrderedMap<int, std::string>{{2, "b"}, {1, "a"}}));
}

}  // namespace
}  // namespace engine::ecs
