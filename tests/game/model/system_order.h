#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace game {

// Checks that an events feature holds exactly these systems, in this order.
template <class Feature>
void ExpectSystemOrder(const Feature& feature, const std::vector<const std::type_info*>& expected) {
    ASSERT_EQ(feature.children().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& child = *feature.children()[i];
        EXPECT_EQ(typeid(child), *expected[i]) << "system " << i;
    }
}

}  // namespace game
