/*
 * Pins down the random generator and the GUIDs drawn from it. Every test starts from a fixed seed,
 * so the statistical bounds below give the same result on each run and cannot fail by chance.
 * Draws advance one shared state, so the order of calls is part of what is tested.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameDrawsAndAnotherSeedOtherOnes) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const auto bits = a.NextBits();
        EXPECT_EQ(bits, b.NextBits());
        EXPECT_NE(bits, c.NextBits());
    }
}

TEST(Random, DrawsAreFixedAcrossPlatforms) {
    // The generator is ours, so these numbers are the same on every machine; a change here changes every replay.
    Random random(1);
    // The three draws come from one stream in this order, so adding or swapping a call changes the
    // values after it.
    EXPECT_EQ(random.NextBits(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(random.Range(0, 1000), 522);
    EXPECT_EQ(random.NewGuid().ToString(), "92f89756-082a-4514-a42e-1c7bc266a3a7");
}

TEST(Random, IntegerRangesAreHalfOpenAndCoverEveryValue) {
    Random random(7);
    std::vector<int> counts(5);
    for (int i = 0; i < 5000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        ++counts[value + 2];
    }
    // An even spread gives 1000 of each value, and 850 is more than five standard deviations below
    // that.
    for (int count : counts) EXPECT_GT(count, 850);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
    // This range is 2^32 - 1 values wide, which does not fit in an int, so the width has to be
    // worked out in a wider or unsigned type.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatsStayBelowTheirUpperEnd) {
    Random random(9);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(2.0f, 3.0f);
        ASSERT_GE(ranged, 2.0f);
        ASSERT_LT(ranged, 3.0f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(lowest, 0.01f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(highest, 0.99f);

    for (int i = 0; i < 10000; ++i) {
        const float inclusive = random.RangeInclusive(-1.0f, 1.0f);
        ASSERT_GE(inclusive, -1.0f);
        ASSERT_LE(inclusive, 1.0f);
    }
    EXPECT_EQ(random.RangeInclusive(3.0f, 3.0f), 3.0f);
}

TEST(Random, ShuffleKeepsEveryElement) {
    Random random(3);
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    random.Shuffle(items);
    // Guards against a shuffle that does nothing, which the element check below would let through.
    EXPECT_FALSE(std::is_sorted(items.begin(), items.end()));
    std::sort(items.begin(), items.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(items[i], i);
}

TEST(Guid, IsVersionFourLowerCaseTextThatReadsBack) {
    Random random(5);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid guid = random.NewGuid();
        const std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        // Character 14 opens the third group and holds the version. Character 19 opens the fourth,
        // where the variant bits 10 leave only 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        EXPECT_EQ(text, [&] {
            std::string lower = text;
            for (auto& c : lower) c = char(std::tolower(c));
            return lower;
        }());
        EXPECT_EQ(Guid::Parse(text), guid);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
    // Parsing accepts upper case, but the text written back is lower case.
    EXPECT_EQ(Guid::Parse("4AB8571E-80F6-46C6-986A-A2E32F7C6D8E")->ToString(), "4ab8571e-80f6-46c6-986a-a2e32f7c6d8e");
    // In turn: empty, without dashes, a digit that is not hexadecimal, an underscore in place of a
    // dash, and braces.
    for (const char* bad : {"", "4ab8571e80f646c6986aa2e32f7c6d8e", "4ab8571e-80f6-46c6-986a-a2e32f7c6d8g",
                            "4ab8571e-80f6-46c6-986a_a2e32f7c6d8e", "{4ab8571e-80f6-46c6-986a-a2e32f7c6d8}"}) {
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
