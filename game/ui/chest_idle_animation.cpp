#include "game/ui/chest_idle_animation.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/base/random.h"

namespace game {

void PlayChestIdle(engine::SkeletonAnimation& animation, const std::map<ChestType, const engine::SkeletonData*>& rigs,
                   const std::vector<std::string>& idleMenuAnimations, ChestType chest) {
    const auto rig = rigs.find(chest);
    if (rig == rigs.end()) return;
    animation.SetSkeletonData(rig->second);
    if (!idleMenuAnimations.empty()) {
        // Looks only: which idle a chest plays leaves the game's draws alone.
        static engine::Random looks{0xc4e57};
        animation.SetStartingAnimation(idleMenuAnimations[looks.Below(idleMenuAnimations.size())], true);
    }
    animation.Reload();
}

}  // namespace game
