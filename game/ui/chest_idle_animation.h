#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/types/chest_type.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

namespace game {

// A chest shown in a menu, breathing in the rig of its kind: one of the menu's idle moves, drawn at random, loops.
// Nothing is shown for a kind that has no rig.
void PlayChestIdle(engine::SkeletonAnimation& animation, const std::map<ChestType, const engine::SkeletonData*>& rigs,
                   const std::vector<std::string>& idleMenuAnimations, ChestType chest);

}  // namespace game
