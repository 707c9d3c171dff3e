/*
 * Builds the ability families as matchers that other code can share. Each family is a
 * function-local static, made on the first call and handed out by reference from then on. Wider
 * families are composed from narrower ones by calling them, so a marker added to a narrow family
 * reaches the wider one as well.
 */
#include "game/model/ability_families.h"

using engine::ecs::Matcher;

namespace game::AbilityFamily {

const Matcher& Rockets() {
    static const Matcher matcher = Matcher::AnyOf(
        {AbilityMatcher::RocketElement(), AbilityMatcher::RocketSwarmElement(), AbilityMatcher::FrozenRocketElement(),
         AbilityMatcher::SmartRocketElement(), AbilityMatcher::AtomicRocketElement()});
    return matcher;
}

bool IsRocket(const AbilityEntity& entity) { return Rockets().Matches(entity); }

const Matcher& PlainRockets() {
    // Listed by hand and not derived from Rockets(), so a marker added there does not become plain
    // by itself.
    static const Matcher matcher = Matcher::AnyOf(
        {AbilityMatcher::RocketElement(), AbilityMatcher::RocketSwarmElement(), AbilityMatcher::FrozenRocketElement()});
    return matcher;
}

const Matcher& Grenades() {
    static const Matcher matcher =
        Matcher::AnyOf({AbilityMatcher::GrenadeElement(), AbilityMatcher::ClusterBombElement()});
    return matcher;
}

bool IsGrenade(const AbilityEntity& entity) { return Grenades().Matches(entity); }

const Matcher& Missiles() {
    static const Matcher matcher = Matcher::AnyOf({Rockets(), Grenades(), AbilityMatcher::AirStrikeRocket()});
    return matcher;
}

const Matcher& PlainShields() {
    static const Matcher matcher =
        Matcher::AnyOf({AbilityMatcher::ShieldElement(), AbilityMatcher::AbsorbingShieldElement(),
                        AbilityMatcher::HealingShieldElement(), AbilityMatcher::AbsorbingTurboElement()});
    return matcher;
}

const Matcher& Shields() {
    // Adds the overcharged shield to PlainShields(), so a new plain shield needs no entry here.
    static const Matcher matcher = Matcher::AnyOf({PlainShields(), AbilityMatcher::OverchargedShieldElement()});
    return matcher;
}

}  // namespace game::AbilityFamily
