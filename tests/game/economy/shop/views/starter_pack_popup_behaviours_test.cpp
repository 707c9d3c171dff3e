#include "game/economy/shop/views/starter_pack_popup_behaviours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

TEST(StarterPackOldPrice, IsThreeTimesThePriceRoundedUpLessACentWrittenAsTheStoreWritesIt) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"$7.99", "$23.99"},
        {"7,99 €", "23,99 €"},
        {"7,99€", "23,99€"},
        {"7.99", "23.99"},
        {"99 ₽", "296.99 ₽"},
        // Both separators: the later one is the decimal one, and the old price is written without grouping.
        {"1.234,56 €", "3704,99 €"},
        {"US$ 1,234.50", "US$ 3704.99"},
        {"TRY 129.99", "TRY 389.99"},
        {"free", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [price, old] : cases) EXPECT_EQ(StarterPackOldPrice(price), old) << price;
}

}  // namespace
}  // namespace game
