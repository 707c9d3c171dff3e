#pragma once

namespace engine {
class SkeletonAnimation;
}

namespace game {

// Gets a cut-out animation ready to play from its first frame again, perhaps with a skeleton swapped in: the rank
// ribbon, the chest opening and the mission reward do so before each replay.
struct SkeletonGraphicExtension {
    // Throws the graphic's rig and its playing clips away and builds both anew from its skeleton data. The rig's
    // pictures are the shared art pages', drawn again as the new rig shows them, so nothing of them is kept apart
    // to clear.
    static void ReloadSkeletonGraphic(engine::SkeletonAnimation& graphic);
};

}  // namespace game
