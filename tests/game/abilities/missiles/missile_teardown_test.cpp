#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/abilities/ability_end_systems.h"
#include "game/model/ability.h"
#include "game/model/contexts.h"

namespace game {
namespace {

// What the missiles leave in a race at any moment, each built with the components that mark it, must all go when
// the race does: none of them has a time or an owning ability that would end it later.
TEST(MissileTearDown, EveryMissileMarkAndVolleyGoesWithTheRace) {
    const std::vector<std::pair<const char*, std::function<void(AbilityEntity&)>>> kinds = {
        {"rocket", [](AbilityEntity& e) { e.isRocketElement(true); }},
        {"swarm rocket", [](AbilityEntity& e) { e.isRocketSwarmElement(true); }},
        {"smart rocket", [](AbilityEntity& e) { e.isSmartRocketElement(true); }},
        {"atomic rocket", [](AbilityEntity& e) { e.isAtomicRocketElement(true); }},
        {"frozen rocket", [](AbilityEntity& e) { e.isFrozenRocketElement(true); }},
        {"air-strike rocket", [](AbilityEntity& e) { e.isAirStrikeRocket(true); }},
        {"grenade", [](AbilityEntity& e) { e.isGrenadeElement(true); }},
        {"cluster-bomb grenade", [](AbilityEntity& e) { e.isClusterBombElement(true); }},
        {"grenade volley", [](AbilityEntity& e) { e.AddGrenadeVolley(3); }},
        {"beacon", [](AbilityEntity& e) { e.isBeaconElement(true); }},
        {"trail", [](AbilityEntity& e) { e.isRocketFlame(true); }},
        {"silence", [](AbilityEntity& e) { e.isSilence(true); }},
    };
    Contexts contexts;
    TearDownAbilitySystem tearDown(contexts);
    std::vector<std::pair<const char*, engine::ecs::Ref<AbilityEntity>>> made;
    for (const auto& [what, mark] : kinds) {
        AbilityEntity& entity = contexts.ability->CreateEntity();
        mark(entity);
        made.emplace_back(what, engine::ecs::Ref<AbilityEntity>(entity));
    }
    tearDown.TearDown();
    for (const auto& [what, entity] : made) EXPECT_TRUE(entity->isDestroyed()) << what;
}

}  // namespace
}  // namespace game
