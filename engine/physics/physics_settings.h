#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace engine {

template <class T>
class TypeBuilder;

// A set of physics layers, one bit per layer number: what a query looks for.
struct LayerMask {
    std::uint32_t bits = 0;

    friend bool operator==(const LayerMask&, const LayerMask&) = default;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
};

// The world's physics as the content sets it: gravity, the named layers (a layer's number is its place in the list)
// and the pairs of layers that pass through each other; every other pair collides.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    std::vector<std::string> layers{"Default", "Ignore Raycast"};
    // A layer's name and the layers it passes through; "*" stands for every layer.
    std::vector<std::pair<std::string, std::vector<std::string>>> ignoredCollisions;

    static void Describe(TypeBuilder<PhysicsSettings>& type);
};

// The layer table that a physics world reads its settings into: numbers by name, masks and the collision matrix.
class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;
    // The layer that queries leave out unless their mask names it.
    static constexpr std::string_view kIgnoreRaycast = "Ignore Raycast";

    explicit PhysicsLayers(const PhysicsSettings& settings);

    // The layer's number, or -1 for a name that is not a layer.
    int LayerOf(std::string_view name) const;
    const std::string& NameOf(int layer) const { return names_.at(static_cast<std::size_t>(layer)); }
    // The mask of the named layers; names that are not layers add nothing.
    LayerMask MaskOf(std::initializer_list<std::string_view> names) const;
    // Every layer but "Ignore Raycast".
    LayerMask defaultQueryMask() const { return defaultQueryMask_; }
    // Whether colliders on these two layers touch, trigger overlaps included.
    bool Collides(int layerA, int layerB) const { return (collides_[layerA] >> layerB & 1u) != 0; }

private:
    std::vector<std::string> names_;
    std::array<std::uint32_t, kMaxLayers> collides_{};
    LayerMask defaultQueryMask_;
};

}  // namespace engine
