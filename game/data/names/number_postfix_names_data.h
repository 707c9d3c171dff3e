#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/names/bot_name_provider.h"

namespace engine {
class Random;
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The numbered names "Player_1204" of the player and of the online opponents. One range of numbers is split in two:
// the designer reserves some stretches for the player's default name, and the opponents get every other number, so
// that no opponent ever carries a name the player could have been given.
class NumberPostfixNamesData : public IBotNameProvider {
public:
    // A stretch of numbers, both ends included; empty when high is low - 1.
    struct Range {
        int low = 0;
        int high = -1;

        int size() const { return high - low + 1; }

        static void Describe(engine::TypeBuilder<Range>& type);
    };

    static std::string GetName(int number);
    static int GetRangesSize(const std::vector<Range>& ranges);
    // The number at a position of the ranges taken one after the other; -1 past their end.
    static int GetNumberFromRanges(const std::vector<Range>& ranges, int index);

    // The complement of the player's ranges within low .. high, in order, built on first use. A gap of no numbers
    // between two player ranges is kept as an empty range.
    const std::vector<Range>& BotNamesRanges() const;

    // The player's default name, drawn from the player's ranges.
    std::string GeneratePlayerName(engine::Random& random) const;

    int Length() const override;
    std::string Item(int index) const override;

    static void Describe(engine::TypeBuilder<NumberPostfixNamesData>& type);

    int low = 0;
    int high = 0;
    std::vector<Range> playerNamesRanges;

private:
    mutable std::optional<std::vector<Range>> botNamesRanges_;
};

// Registers the name-list types that content names.
void RegisterNamesDataTypes(engine::TypeRegistry& types);

}  // namespace game
