/*
 * Keeps one fixed table that ties a card to the matcher of its element and to the way a cast finds
 * it. The table is built on the first call of All() and stays in static storage, so the returned
 * span remains valid for the rest of the run.
 */
#include "game/model/card_elements.h"

#include <array>

#include "game/model/ability.h"

namespace game::CardElements {

std::span<const CardElement> All() {
    using M = AbilityMatcher;
    // Short names for the two ways of finding, to keep the rows below readable.
    constexpr Found onCar = Found::OnCar;
    constexpr Found onItsOwn = Found::OnItsOwn;
    // Row order matters: the twelve riding elements come first, then the fourteen with their own
    // collider. ChainStrike has a row in both parts, so a search by card alone meets
    // ChainStrikeHit before ChainStrikeElement and must also compare `found` to tell them apart.
    static const std::array elements{
        CardElement{CardType::AbsorbingShield, &M::AbsorbingShieldElement(), onCar},
        CardElement{CardType::AbsorbingTurbo, &M::AbsorbingTurboElement(), onCar},
        CardElement{CardType::Shield, &M::ShieldElement(), onCar},
        CardElement{CardType::Regeneration, &M::Regeneration(), onCar},
        CardElement{CardType::Flamethrower, &M::Flamethrower(), onCar},
        CardElement{CardType::HealingShield, &M::HealingShieldElement(), onCar},
        CardElement{CardType::EnergySpeedUp, &M::EnergySpeedUp(), onCar},
        CardElement{CardType::ChainStrike, &M::ChainStrikeHit(), onCar},
        CardElement{CardType::OverchargedShield, &M::OverchargedShieldElement(), onCar},
        CardElement{CardType::Flash, &M::Flash(), onCar},
        CardElement{CardType::TurboSlam, &M::TurboSlamElement(), onCar},
        CardElement{CardType::Overdrive, &M::OverdriveElement(), onCar},
        CardElement{CardType::Rocket, &M::RocketElement(), onItsOwn},
        CardElement{CardType::Shock, &M::ShockShot(), onItsOwn},
        CardElement{CardType::Mine, &M::MineElement(), onItsOwn},
        CardElement{CardType::RocketSwarm, &M::RocketSwarmElement(), onItsOwn},
        CardElement{CardType::Spikes, &M::SpikesElement(), onItsOwn},
        CardElement{CardType::Drone, &M::DroneElement(), onItsOwn},
        CardElement{CardType::SmartRocket, &M::SmartRocketElement(), onItsOwn},
        CardElement{CardType::AtomicRocket, &M::AtomicRocketElement(), onItsOwn},
        CardElement{CardType::FrozenRocket, &M::FrozenRocketElement(), onItsOwn},
        CardElement{CardType::Beacon, &M::BeaconElement(), onItsOwn},
        CardElement{CardType::Grenade, &M::GrenadeElement(), onItsOwn},
        CardElement{CardType::AirStrike, &M::AirStrikeRocket(), onItsOwn},
        CardElement{CardType::ClusterBomb, &M::ClusterBombElement(), onItsOwn},
        CardElement{CardType::ChainStrike, &M::ChainStrikeElement(), onItsOwn},
    };
    return elements;
}

}  // namespace game::CardElements
