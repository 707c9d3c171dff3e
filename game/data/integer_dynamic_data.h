#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "game/model/entity_capabilities.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MetaEntity;

// How the animated counters of coins, gems, rank points and gears move: how many particles fly to a counter on an
// increase, which template and sound they use, and how long a decrease takes to count down. Only the player's
// balances have a kind; any other animated number (an offer's amount) sends no particles and drops at once.
class IntegerDynamicData {
public:
    enum class Type { Coin = 0, Gem = 1, Rank = 2, Gear = 4 };

    struct Info {
        std::string particlePath;
        int loIncreaseDelta = 0;
        int hiIncreaseDelta = 0;
        int loIncreaseStars = 0;
        int hiIncreaseStars = 0;
        float loDecreaseDelta = 0;
        float hiDecreaseDelta = 0;
        float loDecreaseTime = 0;
        float hiDecreaseTime = 0;

        static void Describe(engine::TypeBuilder<Info>& type);
    };

    // The sound key of the increase particles; empty when the entity has no kind.
    template <IIntegerDynamic E>
    std::string GetParticleSoundPath(const E& entity) const {
        if constexpr (std::is_same_v<E, MetaEntity>) return SoundPathOf(KindOf(entity));
        return {};
    }
    // The template of one increase particle, its extension dropped; empty when the entity has no kind.
    template <IIntegerDynamic E>
    std::string GetParticlePrefabPath(const E& entity) const {
        if constexpr (std::is_same_v<E, MetaEntity>) return PrefabPathOf(KindOf(entity));
        return {};
    }
    // How many particles to send for the pending increase.
    template <IIntegerDynamic E>
    int GetParticlesCount(const E& entity) const {
        if constexpr (std::is_same_v<E, MetaEntity>) {
            return ParticlesCount(KindOf(entity), entity.longValue().value - entity.actualLong().value);
        }
        return 0;
    }
    // Seconds that the pending decrease takes to count down.
    template <IIntegerDynamic E>
    float GetDecreaseDuration(const E& entity) const {
        if constexpr (std::is_same_v<E, MetaEntity>) {
            return DecreaseDuration(KindOf(entity), entity.actualLong().value - entity.longValue().value);
        }
        return 0;
    }

    // The counter kind of a balance entity: its first set flag of coins, gems, rank and gears; none when unmarked.
    static std::optional<Type> KindOf(const MetaEntity& entity);
    static std::string SoundPathOf(std::optional<Type> kind);
    std::string PrefabPathOf(std::optional<Type> kind) const;
    // An unmarked balance counts as coins here. The increase and decrease are target minus shown and shown minus
    // target.
    int ParticlesCount(std::optional<Type> kind, std::int64_t increase) const;
    float DecreaseDuration(std::optional<Type> kind, std::int64_t decrease) const;

    static void Describe(engine::TypeBuilder<IntegerDynamicData>& type);

    float otherValuesDelay = 0;
    std::map<Type, Info> infos;

private:
    const Info& InfoOf(Type kind) const;
};

void Describe(engine::TypeBuilder<IntegerDynamicData::Type>& type);

}  // namespace game
