#pragma once

#include "engine/ecs/matcher.h"
#include "game/model/ability.h"

// The families of the cards' elements, each named once: the systems, bots and trophies that treat a family alike read
// it here, so a new card joins its family in this one place.
namespace game::AbilityFamily {

// The five rockets a car fires at a rival.
const engine::ecs::Matcher& Rockets();
bool IsRocket(const AbilityEntity& entity);

// The rockets with no conduct of their own once they fly; the smart and the atomic rocket are watched apart.
const engine::ecs::Matcher& PlainRockets();

// The grenade and the cluster bomb: thrown on an arc, they burst where they land.
const engine::ecs::Matcher& Grenades();
bool IsGrenade(const AbilityEntity& entity);

// Every missile that damages by the rockets' rule when it hits: the rockets, the grenades and the air strike's rocket.
const engine::ecs::Matcher& Missiles();

// Every shield that rides on its car and stands between it and a hit.
const engine::ecs::Matcher& Shields();
// The shields that end with their own look and sound; the overcharged shield ends in a blast of its own.
const engine::ecs::Matcher& PlainShields();

}  // namespace game::AbilityFamily
