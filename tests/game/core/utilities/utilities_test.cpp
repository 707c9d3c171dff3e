/*
 * Pins down the edge cases of the plain helpers: step flows, weighted choice, cyclic supply,
 * noise, time and number formatting, float neighbours and list operations. The tests are
 * independent of one another and build their inputs on the spot. Where chance is involved, a
 * generator with a fixed seed is passed in, which makes a run repeatable. The expected values
 * mostly sit at the borders, such as empty lists, zero weights, negative numbers and the largest
 * integer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/chance/probability_calculator.h"
#include "game/core/utilities/complex_action_flow.h"
#include "game/core/utilities/date_time_extension.h"
#include "game/core/utilities/float_utility.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/utilities/list_extensions.h"
#include "game/core/utilities/noise.h"
#include "game/core/utilities/time_left_text.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using modules::general::DateTime;
using modules::general::DateTimeKind;

// A flow of steps that each succeed or fail at once, writing down that they ran.
class RecordingFlow final : public ComplexActionFlow<std::string> {
public:
    // Builds one step per outcome, numbered from 1, so {true, false, true} gives steps 1, 2 and 3
    // of which the second fails. The vector ran belongs to the caller and must outlive the flow,
    // since the steps keep a reference to it.
    RecordingFlow(std::vector<int>& ran, std::vector<bool> outcomes) {
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            steps_.push_back(std::make_unique<Step>(*this, ran, static_cast<int>(i + 1), outcomes[i]));
        }
    }

private:
    class Step final : public ComplexActionFlowStep<std::string> {
    public:
        Step(IComplexActionFlowHandler<std::string>& handler, std::vector<int>& ran, int number, bool succeeds)
            : ComplexActionFlowStep(handler), ran_(ran), number_(number), succeeds_(succeeds) {}
        // Writes its number down before reporting, because the report goes straight to the flow,
        // which may run the next step or end before this call returns.
        void Run() override {
            ran_.push_back(number_);
            if (succeeds_) {
                flowHandler_.Success();
            } else {
                flowHandler_.Fail("step " + std::to_string(number_));
            }
        }

    private:
        std::vector<int>& ran_;
        int number_;
        bool succeeds_;
    };
};

TEST(ComplexActionFlowTest, AFailingStepEndsTheFlow) {
    std::vector<int> ran;
    RecordingFlow flow(ran, {true, false, true});
    int successes = 0;
    std::vector<std::string> errors;
    flow.SetSuccessCallback([&] { ++successes; });
    flow.SetErrorCallback([&](std::string error) { errors.push_back(error); });
    flow.Run();
    // Step 3 is missing although it would have succeeded: the failure of step 2 stops the chain,
    // and its message reaches the error callback once.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(errors, std::vector<std::string>{"step 2"});
    EXPECT_EQ(successes, 0);
}

TEST(ComplexActionFlowTest, AllStepsOrNoneLeadToSuccess) {
    std::vector<int> ran;
    RecordingFlow flow(ran, {true, true});
    int successes = 0;
    flow.SetSuccessCallback([&] { ++successes; });
    flow.Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(successes, 1);

    // A flow without steps counts as successful at once. The counter is shared with the flow
    // above, so it goes from 1 to 2.
    RecordingFlow empty(ran, {});
    empty.SetSuccessCallback([&] { ++successes; });
    empty.Run();
    EXPECT_EQ(successes, 2);
}

TEST(ProbabilityCalculatorTest, WeightsDecideTheChoice) {
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        // Entries of weight 0 must not be chosen, even at the borders of the range, hence the 200
        // draws. With {0, 5, 0} the index 1 is the one possible answer.
        EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<float>{0, 5, 0}, random), 1);
        EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<float>{2.5f}, random), 0);
        // Weights that sum to zero give -1, whereas an empty list throws. Callers have to handle
        // the two cases differently.
        EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<int>{0, 0}, random), -1);
    }
    EXPECT_THROW(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<int>{}, random), std::out_of_range);

    // Proportions follow the weights, also through weighted values.
    std::vector<WeightedValue<char>> items{{'a', 1}, {'b', 3}};
    int b = 0;
    // The index is 0 for a and 1 for b, so the sum counts the draws of b. The expected share is 3
    // / (1 + 3) = 0.75; over 4000 draws the standard deviation is about 0.007, so 0.03 leaves
    // ample room.
    for (int i = 0; i < 4000; ++i) b += ProbabilityCalculator::GetChoiceIndexWithWeights(items, random);
    EXPECT_NEAR(b / 4000.0, 0.75, 0.03);
}

TEST(CyclicObjectProviderTest, YieldsInTurnAndStartsAgain) {
    CyclicObjectProvider<char> provider(std::vector<char>{'A', 'B', 'C'});
    std::string seen;
    for (int i = 0; i < 5; ++i) seen += provider.Yield();
    EXPECT_EQ(seen, "ABCAB");
    CyclicObjectProvider<char> single('X');
    EXPECT_EQ(single.Yield(), 'X');
    EXPECT_EQ(single.Yield(), 'X');
}

TEST(NoiseTest, PermutationAndValues) {
    // The last entry is left out because it repeats the first. With that repeat, a lookup of the
    // neighbour i + 1 stays inside the table for i = 255 and meets its beginning again.
    EXPECT_EQ(std::set<int>(Noise::PERMUTATION.begin(), Noise::PERMUTATION.end() - 1).size(), 256u);
    EXPECT_EQ(*std::max_element(Noise::PERMUTATION.begin(), Noise::PERMUTATION.end()), 255);
    EXPECT_EQ(Noise::PERMUTATION[256], Noise::PERMUTATION[0]);

    // The noise is zero at whole numbers, on both sides of zero, and takes its other values in
    // between.
    EXPECT_EQ(Noise::Value(3.0f), 0.0f);
    EXPECT_EQ(Noise::Value(-7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Noise::Value(0.5f), -1.0f);
    EXPECT_EQ(Noise::FbmValue(0.5f, 0), 0.0f);
    // Each octave doubles the position and halves the weight: 0.5 * Value(0.5) + 0.25 * Value(1.0)
    // = -0.5 + 0 = -0.5. With no octaves the sum is empty and gives 0.
    EXPECT_FLOAT_EQ(Noise::FbmValue(0.5f, 2), 0.5f * -1.0f + 0.25f * Noise::Value(1.0f));
    for (float x = -20.0f; x < 20.0f; x += 0.37f) {
        EXPECT_LE(std::fabs(Noise::Value(x)), 1.0f) << x;
    }
}

TEST(DateTimeExtensionTest, UnixSecondsAreCutTowardZero) {
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc)), 1);
    // Half a second before the epoch is -0.5 seconds, which is cut to 0. Rounding down would give
    // -1.
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
    const DateTime epoch = DateTimeExtension::FromUnixTimestamp(0);
    EXPECT_EQ(epoch.ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(epoch.kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(DateTimeExtension::FromUnixTimestamp(1'614'834'367)), 1'614'834'367);
}

// A countdown's hours run past a day, its parts are padded, and a time run out shows none.
TEST(TimeLeftTextTest, HoursInFullThenMinutesAndSeconds) {
    // 3725 is 1 * 3600 + 2 * 60 + 5. For 49 hours and 600.9 seconds the fraction is dropped, so
    // the seconds read 00 and not 01. A negative time is held at zero.
    const std::pair<float, const char*> cases[] = {
        {3725, "01h 02m 05s"}, {90000, "25h 00m 00s"}, {49 * 3600 + 600.9f, "49h 10m 00s"}, {-3, "00h 00m 00s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FormatHoursMinutesSeconds("{0:D2}h {1:D2}m {2:D2}s", seconds), text) << seconds;
    }
}

TEST(Int64ExtensionTest, AbbreviatedAmounts) {
    struct Case {
        std::int64_t number;
        int startDigits;
        const char* text;
    };
    // The second number is the count of digits from which a value is shortened: 12'345 has five,
    // so a start of 6 leaves it whole, while 123'456 becomes 123.5K. The unit is picked before
    // rounding, so 999'999 reads 1000K and not 1M. 1'950'000 gives 1.9M, not 2M, and negative
    // amounts are written out in full.
    for (const Case& c : {Case{999, 4, "999"}, Case{1234, 4, "1.2K"}, Case{1'000'000, 4, "1M"},
                          Case{1'950'000, 4, "1.9M"}, Case{999'999, 4, "1000K"}, Case{-5000, 4, "-5000"},
                          Case{-123'456'789, 4, "-123456789"}, Case{12'345, 6, "12345"}, Case{123'456, 6, "123.5K"},
                          Case{1000, 0, "1K"}, Case{std::numeric_limits<std::int64_t>::max(), 4, "9.2bb"}}) {
        EXPECT_EQ(Int64Extension::ToAbbreviatedString(c.number, c.startDigits), c.text) << c.number;
    }
    EXPECT_EQ(Int64Extension::Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Int64Extension::Clamp(30, 0, 10), 10);
    EXPECT_EQ(Int64Extension::Clamp(3, 0, 10), 3);
}

TEST(FloatUtilityTest, NeighboursByBitPattern) {
    // Both zeros have the same upper neighbour, the smallest denormal, although their bit patterns
    // differ in the sign.
    EXPECT_EQ(FloatUtility::GetNextFloat(0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(FloatUtility::GetNextFloat(-0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(FloatUtility::GetPreviousFloat(1.0f), std::nextafter(1.0f, 0.0f));
    EXPECT_TRUE(std::signbit(FloatUtility::GetPreviousFloat(0.0f)));
    // Below zero the bit pattern grows with the magnitude, so the step runs the other way: 1.0f is
    // 0x3F800000 and its predecessor 0x3F7FFFFF, but -1.0f is 0xBF800000 and its predecessor
    // 0xBF800001.
    EXPECT_EQ(FloatUtility::GetPreviousFloat(-1.0f), std::nextafter(-1.0f, -2.0f));
    EXPECT_EQ(FloatUtility::GetNextFloat(-1.0f), std::nextafter(-1.0f, 0.0f));
}

TEST(ListExtensionsTest, InsertExclusiveClampsItsIndex) {
    std::vector<int> list{1, 2, 3};
    // Index -3 is pulled up to 0 and 99 down to the end, giving {0, 1, 2, 3, 4}. The 2 is already
    // in the list, so it is refused and the list stays as it was.
    EXPECT_TRUE(IListExtensions::InsertExclusive(list, -3, 0));
    EXPECT_TRUE(IListExtensions::InsertExclusive(list, 99, 4));
    EXPECT_FALSE(IListExtensions::InsertExclusive(list, 1, 2));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(IListExtensions::LastItem(list), 4);
    EXPECT_THROW(IListExtensions::LastItem(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(IListExtensions::LastItemOrDefault(std::vector<int>{}, 9), 9);

    std::vector<int> filled;
    IListExtensions::InitWith(
        filled, [](int i) { return i * i; }, 3);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 4}));
    // Filling replaces the old contents: three squares become two sevens, not five entries.
    IListExtensions::InitWith(filled, 7, 2);
    EXPECT_EQ(filled, (std::vector<int>{7, 7}));
}

TEST(ListExtensionsTest, RandomElementsAreAllOfThemWhenTooFewAreThere) {
    engine::Random random(3);
    std::vector<int> three{1, 2, 3};
    // Asking for 5 out of 3 returns the three without repeats. Their order is random, so they are
    // sorted before the comparison.
    auto picked = IListExtensions::GetRandomElements(three, 5, random);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, three);
    EXPECT_EQ(IListExtensions::GetRandomElements(three, 2, random).size(), 2u);
}

}  // namespace
}  // namespace game
