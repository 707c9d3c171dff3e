#pragma once

#include <memory>
#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// Anything that carries a weight in a weighted draw.
class IWeight {
public:
    virtual ~IWeight() = default;
    virtual float GetWeight() const = 0;
};

// A value with an integer weight, as content lists the choices of a draw.
template <class T>
struct WeightedValue final : IWeight {
    T value{};
    int weight = 0;

    WeightedValue() = default;
    WeightedValue(T v, int w) : value(std::move(v)), weight(w) {}
    float GetWeight() const override { return static_cast<float>(weight); }
};

// The weights of a draw, read by index over a collection the caller keeps.
class IWeightProvider {
public:
    virtual ~IWeightProvider() = default;
    virtual int Count() const = 0;
    virtual float GetWeightAtIdx(int idx) const = 0;
};

class FloatArrayWeightProvider final : public IWeightProvider {
public:
    explicit FloatArrayWeightProvider(std::span<const float> array) : array_(array) {}
    int Count() const override { return static_cast<int>(array_.size()); }
    float GetWeightAtIdx(int idx) const override { return array_[static_cast<std::size_t>(idx)]; }

private:
    std::span<const float> array_;
};

class IntListWeightProvider final : public IWeightProvider {
public:
    explicit IntListWeightProvider(std::span<const int> list) : list_(list) {}
    int Count() const override { return static_cast<int>(list_.size()); }
    float GetWeightAtIdx(int idx) const override { return static_cast<float>(list_[static_cast<std::size_t>(idx)]); }

private:
    std::span<const int> list_;
};

// Over weighted items held by value or by pointer.
template <class Item>
class WeightListWeightProvider final : public IWeightProvider {
public:
    explicit WeightListWeightProvider(std::span<const Item> list) : list_(list) {}
    int Count() const override { return static_cast<int>(list_.size()); }
    float GetWeightAtIdx(int idx) const override { return Weight(list_[static_cast<std::size_t>(idx)]); }

private:
    template <class T>
    static float Weight(const T& item) {
        if constexpr (requires { item->GetWeight(); }) {
            return item->GetWeight();
        } else {
            return item.GetWeight();
        }
    }

    std::span<const Item> list_;
};

// Weighted random choice of an index: each entry is chosen in proportion to its weight, an entry of weight 0 never
// (unless it is the only one). Every weighted draw of the game's content goes through it.
class ProbabilityCalculator {
public:
    // Throws std::out_of_range naming "weights" when there are none ("Length is zero"); -1 when every weight is 0.
    static int GetChoiceIndexWithWeights(const IWeightProvider& weights, engine::Random& random);
    static int GetChoiceIndexWithWeights(std::span<const float> weights, engine::Random& random);
    static int GetChoiceIndexWithWeights(std::span<const int> weights, engine::Random& random);
    template <class Item>
    static int GetChoiceIndexWithWeights(std::span<const Item> weights,
                                         engine::Random& random) requires(!std::is_arithmetic_v<Item>) {
        return GetChoiceIndexWithWeights(WeightListWeightProvider<Item>(weights), random);
    }
    template <class Item>
    static int GetChoiceIndexWithWeights(const std::vector<Item>& weights, engine::Random& random) {
        return GetChoiceIndexWithWeights(std::span<const Item>(weights), random);
    }
};

}  // namespace game
