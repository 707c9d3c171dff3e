/*
 * Checks how a span of numbers is split between player names and opponent names of the form
 * "Player_" plus a number. The player ranges are reserved in the data, and the opponents' ranges
 * are worked out as what remains of low to high. Sample gives the hand-made data most tests start
 * from, NumberOf turns a name back into its number and InRanges tells whether that number is
 * reserved. The fixture tests then cover the shipped data and the rules that reject bad ranges.
 */
#include "game/data/names/number_postfix_names_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using Range = NumberPostfixNamesData::Range;

int NumberOf(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix has 7 characters, and what follows must start with a number, or stoi throws.
    EXPECT_EQ(name.rfind("Player_", 0), 0u) << name;
    return std::stoi(name.substr(7));
}

// Both ends of a range belong to it.
bool InRanges(const std::vector<Range>& ranges, int number) {
    for (const Range& range : ranges) {
        if (number >= range.low && number <= range.high) return true;
    }
    return false;
}

NumberPostfixNamesData Sample() {
    NumberPostfixNamesData data;
    data.low = 1;
    data.high = 100;
    data.playerNamesRanges = {{1, 10}, {50, 59}};
    return data;
}

// With 1-10 and 50-59 reserved out of 1-100, opponents get 11-49 (39 numbers) and 60-100 (41
// numbers), 80 in all. Items run through the ranges in order, so indices 0 to 38 fall in the first
// of these and index 39 is 60.
TEST(NumberPostfixNamesDataTest, OpponentsGetTheComplementOfThePlayersRanges) {
    const NumberPostfixNamesData data = Sample();
    const auto& bots = data.BotNamesRanges();
    ASSERT_EQ(bots.size(), 3u);
    // The gap before the first player range is kept even though nothing lies between low and 1, so
    // the list has three ranges and this one has size 0.
    EXPECT_EQ(bots[0].size(), 0);
    EXPECT_EQ(bots[1].low, 11);
    EXPECT_EQ(bots[1].high, 49);
    EXPECT_EQ(bots[2].low, 60);
    EXPECT_EQ(bots[2].high, 100);
    EXPECT_EQ(data.Length(), 80);
    EXPECT_EQ(data.Item(0), "Player_11");
    EXPECT_EQ(data.Item(39), "Player_60");
    EXPECT_EQ(data.Item(79), "Player_100");
    // The valid indices are 0 to 79; one past the end gives -1.
    EXPECT_EQ(NumberPostfixNamesData::GetNumberFromRanges(bots, 80), -1);
    for (int i = 0; i < data.Length(); ++i) EXPECT_FALSE(InRanges(data.playerNamesRanges, NumberOf(data.Item(i))));
}

TEST(NumberPostfixNamesDataTest, PlayerNamesStayInTheReservedRangesOverManySeeds) {
    const NumberPostfixNamesData data = Sample();
    bool sawSecondRange = false;
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        engine::Random random(seed);
        const int number = NumberOf(data.GeneratePlayerName(random));
        EXPECT_TRUE((number >= 1 && number <= 10) || (number >= 50 && number <= 58)) << number;
        // Without this, a generator that stayed in the first range would pass as well.
        sawSecondRange = sawSecondRange || number >= 50;
    }
    EXPECT_TRUE(sawSecondRange);

    NumberPostfixNamesData single;
    single.low = 1;
    single.high = 9;
    // A range whose two ends are equal holds a single number, which must still be drawn.
    single.playerNamesRanges = {{5, 5}};
    engine::Random random(7);
    EXPECT_EQ(single.GeneratePlayerName(random), "Player_5");
}

class NumberPostfixNamesContentTest : public testing::Test {
protected:
    NumberPostfixNamesContentTest() {
        RegisterDataTypes(engine::Types());
        RegisterNamesDataTypes(engine::Types());
    }
    ~NumberPostfixNamesContentTest() override { engine::Resources::SetCurrent(nullptr); }
};

TEST_F(NumberPostfixNamesContentTest, ShippedRangesSplitTheNumbers) {
    engine::Resources resources(testsupport::SourceFolder() / "content");
    engine::Resources::SetCurrent(&resources);
    const NumberPostfixNamesData* data = Data::PlayerAccountNameData();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->Length(), 0);
    // Reserved and opponent numbers together fill the whole span, both ends included, as 20 + 80 =
    // 100 do in Sample.
    EXPECT_EQ(data->Length() + NumberPostfixNamesData::GetRangesSize(data->playerNamesRanges),
              data->high - data->low + 1);
    engine::Random random(3);
    EXPECT_TRUE(InRanges(data->playerNamesRanges, NumberOf(data->GeneratePlayerName(random))));
}

// Keeps the name of each failing field and drops the message. The name is copied into a string, as
// a string_view does not own its characters.
struct FieldsSink : engine::RuleSink {
    std::vector<std::string> fields;
    void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
};

TEST_F(NumberPostfixNamesContentTest, ContentCheckRejectsOverlappingOutsideOrEmptyPlayerRanges) {
    // In turn: ranges that share 10-20, a range reaching past high (100), no ranges at all, and a
    // range whose low is above its high.
    const std::vector<Range> cases[] = {{{1, 20}, {10, 30}}, {{90, 120}}, {}, {{30, 20}}};
    for (const auto& ranges : cases) {
        NumberPostfixNamesData data = Sample();
        data.playerNamesRanges = ranges;
        FieldsSink sink;
        engine::TypeOf<NumberPostfixNamesData>().CheckRules(&data, sink);
        ASSERT_FALSE(sink.fields.empty()) << ranges.size();
        // The rest of Sample is valid, so a failure on another field would mean that a rule blames
        // the wrong one.
        for (const std::string& field : sink.fields) EXPECT_EQ(field, "playerNamesRanges");
    }
    const NumberPostfixNamesData good = Sample();
    FieldsSink sink;
    engine::TypeOf<NumberPostfixNamesData>().CheckRules(&good, sink);
    EXPECT_TRUE(sink.fields.empty());
}

}  // namespace
}  // namespace game
