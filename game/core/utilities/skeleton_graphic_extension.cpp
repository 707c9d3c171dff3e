/*
 * Hands the reload to the graphic itself; callers need only a forward declaration.
 */
#include "game/core/utilities/skeleton_graphic_extension.h"

#include "engine/animation/skeleton_animation.h"

namespace game {

void SkeletonGraphicExtension::ReloadSkeletonGraphic(engine::SkeletonAnimation& graphic) { graphic.Reload(); }

}  // namespace game
