/*
 * Checks the physics settings and compiles their layer names into bit masks. A layer's index in
 * the list is its bit in each mask, so reordering the list renumbers the layers. The constructor
 * fills the collision matrix and the default query mask once, and later lookups only read them.
 */
#include "engine/physics/physics_settings.h"

#include <algorithm>

#include "engine/types/type_builder.h"

namespace engine {

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& type) {
    type.Name("PhysicsSettings");
    type.Field("gravity", &PhysicsSettings::gravity)
        .Field("layers", &PhysicsSettings::layers)
        .Field("ignoredCollisions", &PhysicsSettings::ignoredCollisions);
    type.Rule([](const PhysicsSettings& settings, RuleSink& sink) {
        if (settings.layers.size() > PhysicsLayers::kMaxLayers) sink.Fail("layers", "at most 32 layers");
        // Both sides of an ignored pair accept the wildcard.
        auto known = [&](const std::string& name) {
            return name == "*" || std::ranges::find(settings.layers, name) != settings.layers.end();
        };
        for (const auto& [layer, others] : settings.ignoredCollisions) {
            if (!known(layer)) sink.Fail("ignoredCollisions", "\"" + layer + "\" is not a layer");
            for (const auto& other : others) {
                if (!known(other)) sink.Fail("ignoredCollisions", "\"" + other + "\" is not a layer");
            }
        }
    });
}

PhysicsLayers::PhysicsLayers(const PhysicsSettings& settings) : names_(settings.layers) {
    // Names past the limit are dropped, which keeps the shifts by a layer number below 32.
    names_.resize(std::min<std::size_t>(names_.size(), kMaxLayers));
    // Three layers give 0b111; 32 need their own case, because shifting a 32-bit value by 32 is
    // undefined.
    const std::uint32_t all = names_.size() == 32 ? ~0u : (1u << names_.size()) - 1;
    collides_.fill(all);
    auto maskOf = [&](const std::string& name) -> std::uint32_t {
        if (name == "*") return all;
        const int layer = LayerOf(name);
        return layer < 0 ? 0u : 1u << layer;
    };
    for (const auto& [name, others] : settings.ignoredCollisions) {
        std::uint32_t ignored = 0;
        for (const auto& other : others) ignored |= maskOf(other);
        const std::uint32_t layers = maskOf(name);
        // The matrix is symmetric: a layer that passes through another is passed through by it.
        for (int a = 0; a < kMaxLayers; ++a) {
            // With three layers, 0 ignoring 2 gives layers = 0b001 and ignored = 0b100, so row 0
            // becomes 0b011 and row 2 becomes 0b110.
            if (layers >> a & 1u) collides_[a] &= ~ignored;
            if (ignored >> a & 1u) collides_[a] &= ~layers;
        }
    }
    // If the list has no such layer, maskOf yields 0 and default queries see every layer.
    defaultQueryMask_ = {all & ~maskOf(std::string(kIgnoreRaycast))};
}

int PhysicsLayers::LayerOf(std::string_view name) const {
    // With duplicate names the first one wins.
    const auto found = std::ranges::find(names_, name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

LayerMask PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (const auto name : names) {
        if (const int layer = LayerOf(name); layer >= 0) mask.bits |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
