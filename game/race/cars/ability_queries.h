#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/types/card_type.h"

namespace engine::ecs {
class Entity;
}

namespace game {

class AbilityEntity;
class CarEntity;

// One ability that a circle cast found: an element or preparation, or a car for an effect that rides on it (a speed
// or body effector), with the card it belongs to and how it was found.
struct AbilityCastDef {
    enum class Type : int { Independent = 0, OnCar = 1, Preparation = 2 };

    engine::ecs::Ref<engine::ecs::Entity> entity;
    CardType cardType = CardType::None;
    Type type = Type::Independent;

    friend bool operator==(const AbilityCastDef&, const AbilityCastDef&) = default;
};

// What a cast found, each once, in the order it was found: the order of hits, so that what the caller does with them
// is the same in every run of a race (a set keyed by entity addresses would not be).
template <class T>
class CastFinds {
public:
    void Clear() { items_.clear(); }
    void Add(T item) {
        for (const T& held : items_) {
            if (held == item) return;
        }
        items_.push_back(std::move(item));
    }
    bool Contains(const T& item) const {
        for (const T& held : items_) {
            if (held == item) return true;
        }
        return false;
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

using AbilityCasts = CastFinds<AbilityCastDef>;

// What the race asks of the abilities about its cars: what lies around a car (the bots weigh it), and the trails
// that a car leaves (its motion cuts them). The abilities' CarsAbilityService answers; the race reaches it through
// the services as this.
class AbilityQueries {
public:
    virtual ~AbilityQueries() = default;

    // Every ability inside the circle, and every live preparation of the race wherever it is.
    virtual const AbilityCasts& SphereCastAbilities(engine::Vec2 center, float radius, AbilityCasts& outBuffer) = 0;
    // The live trails that the car leaves; the list is shared, to be used before the next call.
    virtual std::vector<engine::ecs::Ref<AbilityEntity>>& GetAbilityTrailsByCarHandler(const CarEntity& handler) = 0;
};

}  // namespace game
