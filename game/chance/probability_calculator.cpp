/*
 * Draws an index by weight: the weights are summed, one number is drawn from 0 to the sum, and the
 * entry whose stretch of that range holds it is returned. The span overloads only wrap their data
 * in a provider and hand over to the first.
 */
#include "game/chance/probability_calculator.h"

#include <stdexcept>

#include "engine/base/random.h"

namespace game {

int ProbabilityCalculator::GetChoiceIndexWithWeights(const IWeightProvider& weights, engine::Random& random) {
    const int count = weights.Count();
    if (count == 0) throw std::out_of_range("weights: Length is zero");
    // A lone entry is returned whatever its weight, and without taking a number from `random`.
    if (count == 1) return 0;
    float total = 0;
    for (int i = 0; i < count; ++i) total += weights.GetWeightAtIdx(i);
    const float r = random.RangeInclusive(0.0f, total);
    float a = 0;
    // Weights 2, 0 and 3 give the stretches (0, 2], (2, 2] and (2, 5]: a draw of 2 picks index 0,
    // 2.5 picks index 2, and the empty middle one can't match.
    for (int i = 0; i < count; ++i) {
        const float b = a + weights.GetWeightAtIdx(i);
        if (a < r && r <= b) return i;
        a = b;
    }
    // A draw of exactly 0 with a positive total lies in no interval: it goes to the first entry that can be chosen.
    if (total > 0) {
        for (int i = 0; i < count; ++i) {
            if (weights.GetWeightAtIdx(i) > 0) return i;
        }
    }
    return -1;
}

int ProbabilityCalculator::GetChoiceIndexWithWeights(std::span<const float> weights, engine::Random& random) {
    return GetChoiceIndexWithWeights(FloatArrayWeightProvider(weights), random);
}

int ProbabilityCalculator::GetChoiceIndexWithWeights(std::span<const int> weights, engine::Random& random) {
    return GetChoiceIndexWithWeights(IntListWeightProvider(weights), random);
}

}  // namespace game
