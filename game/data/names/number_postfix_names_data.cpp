/*
 * Turns positions into numbered names, for the player from the reserved ranges and for the
 * opponents from the numbers left over. Both sides treat a list of ranges as one continuous row:
 * GetRangesSize gives its length and GetNumberFromRanges maps a position to a number. The
 * opponents' ranges are derived once from low, high and the player's ranges and then kept, so
 * those fields must be final before the first call of Length, Item or BotNamesRanges. The rule in
 * Describe checks the order that this derivation depends on.
 */
#include "game/data/names/number_postfix_names_data.h"

#include <numeric>

#include "engine/base/random.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot playerAccountNameData;

}  // namespace

const NumberPostfixNamesData* Data::PlayerAccountNameData() {
    return Cached<NumberPostfixNamesData>(&Data::playerAccountName, playerAccountNameData);
}

std::string NumberPostfixNamesData::GetName(int number) { return "Player_" + std::to_string(number); }

// Empty ranges add 0, so the empty gaps kept among the opponents' ranges do not change the count.
int NumberPostfixNamesData::GetRangesSize(const std::vector<Range>& ranges) {
    return std::accumulate(ranges.begin(), ranges.end(), 0,
                           [](int sum, const Range& range) { return sum + range.size(); });
}

// Walks the ranges while counting the numbers already passed. For ranges 1..3 and 10..12, index 4
// skips the first three numbers and gives 10 + (4 - 3) = 11. An empty range can never match an
// index that got past the ranges before it. The index must not be negative.
int NumberPostfixNamesData::GetNumberFromRanges(const std::vector<Range>& ranges, int index) {
    int before = 0;
    for (const Range& range : ranges) {
        if (index < before + range.size()) return range.low + (index - before);
        before += range.size();
    }
    return -1;
}

const std::vector<NumberPostfixNamesData::Range>& NumberPostfixNamesData::BotNamesRanges() const {
    if (!botNamesRanges_) {
        std::vector<Range> ranges;
        int start = low;
        for (const Range& player : playerNamesRanges) {
            // Each step adds the gap before a player range. With low 1, high 100 and player ranges
            // 10..19 and 20..29, the result is 1..9, the empty 20..19, and 30..100.
            ranges.push_back({start, player.low - 1});
            start = player.high + 1;
        }
        // The rest after the last player range; it is empty when that range ends at high, and the
        // whole of low .. high when the player has no ranges.
        ranges.push_back({start, high});
        botNamesRanges_ = std::move(ranges);
    }
    return *botNamesRanges_;
}

std::string NumberPostfixNamesData::GeneratePlayerName(engine::Random& random) const {
    // The draw's end is exclusive and one short of the count: the last player number is kept back, unused.
    const int position = random.Range(0, GetRangesSize(playerNamesRanges) - 1);
    // For ranges 1..3 and 10..12 the count is 6, so positions 0 to 4 are drawn and 12 never comes
    // up.
    return GetName(GetNumberFromRanges(playerNamesRanges, position));
}

// Length and Item read the same stored ranges, so each position below Length has a number.
int NumberPostfixNamesData::Length() const { return GetRangesSize(BotNamesRanges()); }

std::string NumberPostfixNamesData::Item(int index) const {
    return GetName(GetNumberFromRanges(BotNamesRanges(), index));
}

void NumberPostfixNamesData::Range::Describe(engine::TypeBuilder<Range>& type) {
    type.Name("NumberPostfixNamesData.Range").Constructor<>().Field("low", &Range::low).Field("high", &Range::high);
}

void NumberPostfixNamesData::Describe(engine::TypeBuilder<NumberPostfixNamesData>& type) {
    type.Name("NumberPostfixNamesData")
        .Constructor<>()
        .Field("low", &NumberPostfixNamesData::low)
        .Field("high", &NumberPostfixNamesData::high)
        .Field("playerNamesRanges", &NumberPostfixNamesData::playerNamesRanges);
    // The opponents' ranges are the complement of the player's, which only holds for ascending, disjoint ranges
    // inside the whole range; without a player number the default name would have none to show.
    type.Rule([](const NumberPostfixNamesData& data, engine::RuleSink& sink) {
        if (data.high < data.low) sink.Fail("high", "must not be below low");
        if (GetRangesSize(data.playerNamesRanges) < 1) sink.Fail("playerNamesRanges", "holds no number");
        int next = data.low;
        for (std::size_t i = 0; i < data.playerNamesRanges.size(); ++i) {
            const Range& range = data.playerNamesRanges[i];
            // A size of 0 is allowed, so a range may be empty, but high may not lie further below
            // low. After a range 5..9 the next must start at 10 or later; one that starts at 9
            // overlaps and fails.
            if (range.size() < 0 || range.low < next || range.high > data.high) {
                sink.Fail("playerNamesRanges",
                          "range " + std::to_string(i) + " must be ascending, disjoint and inside low .. high");
            }
            next = range.high + 1;
        }
    });
}

void RegisterNamesDataTypes(engine::TypeRegistry& types) {
    types.Add<NumberPostfixNamesData::Range>();
    types.Add<NumberPostfixNamesData>();
    Data::RequestSubAsset<NumberPostfixNamesData>("playerAccountName", &Data::playerAccountName);
}

}  // namespace game
