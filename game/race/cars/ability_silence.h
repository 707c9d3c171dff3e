#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class CarEntity;

// Whether a car is silenced, and so cannot play its cards: a live silence effect of the abilities is handled by it.
class AbilitySilence {
public:
    explicit AbilitySilence(AbilityContext& abilities);

    bool IsSilenced(const CarEntity& car) const;

private:
    engine::ecs::Group<AbilityEntity>& silences_;
};

}  // namespace game
